// A shop's order record file, read as the import list reads it: the bytes
// as text, the text as record lines, each line as one record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/cp932.h"
#include "fuzz_support.h"
#include "import/import_record.h"

using namespace momiji::importer;
using momiji::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Each line recordFileLines yields must be UTF-8 and hold no CR or LF; any failing check
    // aborts, and libFuzzer keeps that input.
    for (const std::string& line : recordFileLines(bytes)) {
        check(momiji::looksLikeUtf8(line), "a record line is no UTF-8");
        check(line.find_first_of("\r\n") == std::string::npos, "a record line holds a line end");
        const ImportRecord r = readRecordLine(line);
        // The header must come out at exactly kHeaderFields entries, however short the line is.
        check(r.header.size() == static_cast<size_t>(kHeaderFields), "header is not 83 fields");
        check(r.goods.size() <= static_cast<size_t>(kMaxGoodsGroups), "too many goods groups");
        // A line of n bytes has at most n separators, so at most n + 1 fields.
        check(r.fieldCount >= 0 && r.fieldCount <= static_cast<int>(line.size()) + 1, "field count out of range");
        const bool whole = r.faults.empty();
        check(!whole || r.endFlag == kEndFlag, "a record without end flag has no fault");
        // In a record without faults the goods groups account for every field past the minimum,
        // e.g. 2 groups give kMinRecordFields + 2 * kGoodsGroupFields.
        if (whole)
            check(r.fieldCount == kMinRecordFields + static_cast<int>(r.goods.size()) * kGoodsGroupFields,
                  "goods groups do not fill the record");
        // Indexes from -1 to kHeaderFields + 1 include some outside the header; the results are
        // discarded, so only the calls themselves are exercised.
        for (int n = -1; n <= kHeaderFields + 1; ++n) (void)r.field(n);
    }
    return 0;
}
