#include <gtest/gtest.h>

#include "import/cls_analysis.h"
#include "import/import_record.h"

namespace momiji::importer {
namespace {

std::string fields(int n, const std::string& value = "x") {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += '\t';
        s += value;
    }
    return s;
}

std::string header() { return fields(kHeaderFields); }
std::string group(const std::string& code = "G1") { return code + "\tりんご\t1,000\t2\t0\t"; }

TEST(ImportRecordLine, FieldCountEndFlagAndGoodsGroupsAreChecked) {
    const std::string end = kEndFlag;
    const struct {
        std::string line;
        std::vector<std::string> faults;
        int count;
        size_t groups;
    } cases[] = {
        {header() + "\t" + end, {}, 84, 0},
        {header() + "\t" + group() + "\t" + end, {}, 90, 1},
        // 83 fields: the end flag is missing and so is one field
        {header(), {"項目数が違います", "エンドフラグが有りません"}, 83, 0},
        {fields(82) + "\t" + end, {"項目数が違います"}, 83, 0},
        // a field after the end flag
        {header() + "\t" + end + "\tX", {"項目数が違います", "エンドフラグが有りません"}, 85, 0},
        {header() + "\t" + group() + "\t" + end + "\tX", {"項目数が違います", "エンドフラグが有りません"}, 91, 0},
        // empty fields at the end are dropped before counting
        {header() + "\t" + end + "\t\t\t", {}, 84, 0},
        // half a group
        {header() + "\tG1\tりんご\t" + end, {"項目数が違います"}, 86, 0},
        {fields(232), {"項目数が違います", "エンドフラグが有りません"}, 232, 0},
        {"", {"項目数が違います", "エンドフラグが有りません"}, 0, 0},
    };
    for (const auto& c : cases) {
        const ImportRecord r = readRecordLine(c.line);
        EXPECT_EQ(r.faults, c.faults) << c.line.substr(0, 40);
        EXPECT_EQ(r.fieldCount, c.count);
        EXPECT_EQ(r.goods.size(), c.groups);
        EXPECT_EQ(r.header.size(), static_cast<size_t>(kHeaderFields));
    }
}

TEST(ImportRecordLine, TwentyGoodsGroupsAtMost) {
    std::string twenty = header(), twentyOne;
    for (int i = 0; i < 20; ++i) twenty += "\t" + group("G" + std::to_string(i));
    twentyOne = twenty + "\t" + group("G20");
    const ImportRecord ok = readRecordLine(twenty + "\t" + kEndFlag);
    EXPECT_TRUE(ok.faults.empty());
    ASSERT_EQ(ok.goods.size(), 20u);
    EXPECT_EQ(ok.goods[19].code, "G19");
    EXPECT_EQ(ok.goods[19].price, "1,000");
    const ImportRecord over = readRecordLine(twentyOne + "\t" + kEndFlag);
    EXPECT_EQ(over.faults, std::vector<std::string>{"明細数が多すぎます"});
    EXPECT_EQ(over.fieldCount, 83 + 21 * 6 + 1);
}

TEST(ImportRecordLine, CommaLineIsSplitAgainAndQuotesKeepTabsAndCommas) {
    // A comma-separated line whose quoted fields hold tabs and commas: the tab
    // split gives far fewer than 84 fields, so the line is read by commas.
    std::string line = "\"tpro\",\"T-1\",\"\",\"山田\t太郎\"";
    for (int i = 5; i <= 83; ++i) line += i == 74 ? ",\"1,234\"" : ",";
    line += ",\"G1\",\"りんご\",\"1,000\",\"2\",\"0\",\"\"," + std::string(kEndFlag);
    const ImportRecord r = readRecordLine(line);
    EXPECT_TRUE(r.faults.empty());
    EXPECT_EQ(r.fieldCount, 90);
    EXPECT_EQ(r.field(1), "tpro");
    EXPECT_EQ(r.field(4), "山田\t太郎");
    EXPECT_EQ(r.field(74), "1,234");
    ASSERT_EQ(r.goods.size(), 1u);
    EXPECT_EQ(r.goods[0].price, "1,000");

    // A tab line with commas inside its amounts is read by tabs.
    std::string tabs = fields(73, "") + "\t1,234" + std::string(9, '\t') + "\t" + kEndFlag;
    const ImportRecord t = readRecordLine(tabs);
    EXPECT_TRUE(t.faults.empty());
    EXPECT_EQ(t.field(74), "1,234");
}

TEST(ImportRecordFile, LinesOfShiftJisAndUtf8FilesAndTheRecordFileNames) {
    const std::string sjis = "\x8e\x52\x93\x63\r\n\r\nabc\n";  // 山田 in Shift_JIS, an empty line, LF end
    EXPECT_EQ(recordFileLines(sjis), (std::vector<std::string>{"山田", "abc"}));
    EXPECT_EQ(recordFileLines("\xEF\xBB\xBF山田\r\nx"), (std::vector<std::string>{"山田", "x"}));
    // Half-width kana in Shift_JIS that happen to be valid UTF-8 bytes as well.
    EXPECT_EQ(recordFileLines("\xC3\xBD \xC4\xB3\r\n\xD0\xB6\r"), (std::vector<std::string>{"ﾃｽ ﾄｳ", "ﾐｶ"}));
    for (const char* name : {"order.csv", "ORDER.TXT", "a.dat", "x.csv.bak"}) EXPECT_TRUE(isRecordFileName(name)) << name;
    for (const char* name : {"mail.eml", "csv", "order"}) EXPECT_FALSE(isRecordFileName(name)) << name;
}

}  // namespace
}  // namespace momiji::importer
