// Order mails of the shopping malls: the body goes through the mail parser
// as a Rakuten mail and as a Yahoo mail, and the record it gives is read by
// the import's record reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text.h"
#include "fuzz_support.h"
#include "import/cls_analysis.h"
#include "import/import_record.h"
#include "import/mail_text.h"

using namespace momiji::importer;
using momiji::fuzz::check;

namespace {

void checkRecord(const std::string& record) {
    check(!record.empty(), "a matching mail gave no record");
    check(record.find_first_of("\r\n") == std::string::npos, "a record holds a line end");
    std::vector<std::string> fields;
    momiji::fnSplitCsv(record, fields, "\t");
    check(fields.size() >= static_cast<size_t>(kHeaderFields), "a record is shorter than its header");
    const ImportRecord r = readRecordLine(record);
    // With goods or an end flag the line is read back field for field.
    if (fields.size() > static_cast<size_t>(kHeaderFields))
        for (int n = 1; n <= kHeaderFields; ++n)
            check(r.field(n) == fields[static_cast<size_t>(n - 1)], "record field read back differently",
                  std::to_string(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Mails are converted to UTF-8 before they reach the parser; take the
    // bytes as the lenient mail conversion gives them.
    const std::string body = momiji::fromCp932OrUtf8(std::string(reinterpret_cast<const char*>(data), size));

    MailTexts rakuten;
    rakuten.subject = kRakutenMarker;
    rakuten.to = clsAnalysis::GetStr(body, "To:");
    rakuten.body = body;
    checkRecord(recordFromMail(rakuten, receivedMailRule()));

    MailTexts yahoo;
    yahoo.from = std::string("Shop <shop@example.jp> ") + kYahooMarker;
    yahoo.subject = "ご注文確認:" + clsAnalysis::GetStr(body, "注文ID");
    yahoo.body = body;
    checkRecord(recordFromMail(yahoo, droppedMailRule("order.eml")));

    std::string text;
    int code = 0;
    clsAnalysis::fnGetHtime_forStr(body, text, code);
    (void)clsAnalysis::fnGetJyuchuBikou(body);
    return 0;
}
