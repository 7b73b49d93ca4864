#include "import/import_record.h"

#include "common/cp932.h"
#include "common/text_file.h"
#include "common/str_util.h"
#include "common/text.h"
#include "import/mail_text.h"

namespace momiji::importer {

const std::string& ImportRecord::field(int n) const {
    static const std::string none;
    if (n < 1 || n > static_cast<int>(header.size())) return none;
    return header[static_cast<size_t>(n - 1)];
}

ImportRecord readRecordLine(const std::string& line) {
    ImportRecord r;
    std::vector<std::string> f;
    int n = fnSplitCsv(line, f, "\t");
    if (n >= 0 && n < kMinRecordFields) {
        // A comma-separated line; a short tab line stays as it was split, so
        // that its field count is the one shown.
        std::vector<std::string> byComma;
        if (fnSplitCsv(line, byComma, ",") > n) f.swap(byComma);
    }
    if (n < 0) f.clear();
    while (!f.empty() && f.back().empty()) f.pop_back();
    r.fieldCount = static_cast<int>(f.size());

    r.header.assign(kHeaderFields, std::string());
    for (int i = 0; i < kHeaderFields && i < r.fieldCount; ++i) r.header[static_cast<size_t>(i)] = f[static_cast<size_t>(i)];
    if (!f.empty()) r.endFlag = f.back();

    const int count = r.fieldCount;
    bool countOk = count >= kMinRecordFields && count <= kMaxRecordFields;
    // The goods part is whole groups of six between the header and the end flag.
    if (countOk && (count - kMinRecordFields) % kGoodsGroupFields != 0) countOk = false;
    if (!countOk) r.faults.emplace_back("項目数が違います");
    if (r.endFlag != kEndFlag) r.faults.emplace_back("エンドフラグが有りません");
    if (countOk) {
        const int groups = (count - kMinRecordFields) / kGoodsGroupFields;
        if (groups > kMaxGoodsGroups) r.faults.emplace_back("明細数が多すぎます");
        for (int g = 0; g < groups && g < kMaxGoodsGroups; ++g) {
            const size_t b = static_cast<size_t>(kHeaderFields + g * kGoodsGroupFields);
            r.goods.push_back({f[b], f[b + 1], f[b + 2], f[b + 3], f[b + 4], f[b + 5]});
        }
    }
    return r;
}

std::vector<std::string> recordFileLines(const std::string& bytes) {
    std::vector<std::string> out;
    // Read as what the file is (BOM, else ICU's detection with Shift_JIS
    // preferred for short ambiguous text); a file with bad bytes is still read
    // leniently so that its orders are listed with their faults.
    TextFile decoded;
    const std::string text = decodeTextFile(bytes, "", decoded) ? decoded.text : fromCp932OrUtf8(bytes);
    for (auto& line : splitMailLines(fnNfc(text)))
        if (!trimMailText(line).empty()) out.push_back(std::move(line));
    return out;
}

bool isRecordFileName(const std::string& name) {
    const std::string lower = toLowerAscii(name);
    for (const char* ext : {".csv", ".txt", ".dat"})
        if (lower.find(ext) != std::string::npos) return true;
    return false;
}

}  // namespace momiji::importer
