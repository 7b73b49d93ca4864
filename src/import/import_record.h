#pragma once
// One import record as the import list holds it: the 83 header fields, the
// goods groups and the end flag, read from a record line (a mail record or a
// line of a shop's record file).
#include <string>
#include <vector>

#include "import/cls_analysis.h"

namespace momiji::importer {

struct ImportRecord {
    std::vector<std::string> header;     // fields 1..83 (index 0 is field 1), always 83
    std::vector<GoodsGroupText> goods;   // at most 20 groups
    int fieldCount = 0;                  // 項目数: fields after trailing empty ones were dropped
    std::string endFlag;                 // 明細終わり: the last field
    std::vector<std::string> faults;     // faults of the line itself ("項目数が違います", …)

    // Header field n (1..83); "" outside.
    const std::string& field(int n) const;
    // Field number of goods group g (0-based), part p (0 code … 5 remark).
    static int goodsFieldNumber(int g, int p) { return kHeaderFields + 1 + g * kGoodsGroupFields + p; }
};

// Reads a record line: split by tab, and again by "," when the tab split
// gives fewer than 84 fields (double quotes protect separators and are
// removed); trailing empty fields are dropped; then the field count, the end
// flag and the number of goods groups are checked.
ImportRecord readRecordLine(const std::string& line);

// The text of a record file (Shift_JIS or UTF-8) as its record lines; empty
// lines are skipped.
std::vector<std::string> recordFileLines(const std::string& bytes);

// Whether a file name names a record file (".csv", ".txt", ".dat").
bool isRecordFileName(const std::string& name);

}  // namespace momiji::importer
