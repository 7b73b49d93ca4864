/*
 * Checks the operation log and the Yu-Pack scheme reader against a real data file opened in a
 * temporary home. fnOpLog adds one operatlog row with host, user, subject, kind, time and detail.
 * It trims the subject and detail and cuts both in place by code page 932 bytes. A failed insert
 * is dropped without a message, and the scheme reader gives an empty text whenever it cannot read
 * row 1.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>

#include "common/cp932.h"
#include "common/oplog.h"
#include "common/yupack_rcode.h"
#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji {
namespace {

// The columns come back in a fixed order that the tests below read by index. A failed query marks
// the test failed but still returns the empty result.
data::QueryResult logRows() {
    data::QueryResult r;
    std::string err;
    EXPECT_TRUE(data::gcnData->execute("select cname, uname, fname, kubun, sdate, memo from operatlog",
                                       {}, r, err))
        << err;
    return r;
}

// The apostrophes in the detail must come back unchanged. The record kind is stored as 2, the load
// kind as 0, and a missing detail as an empty text.
TEST(FnOpLog, WritesOneRowWithEveryTextBound) {
    test::TempHome home;
    home.initData();
    ASSERT_TRUE(data::fnOpenDB(1));
    test::PrompterScope prompts;
    std::string subject = "受注入力";
    std::string detail = "受注番号:12　受注顧客:O'Brien's 商店　金額:1000";
    fnOpLog(subject, kOpRecord, detail);
    fnOpLog("入金入力", kOpLoad);

    const auto r = logRows();
    ASSERT_EQ(r.rows.size(), 2u);
    // The buffer starts zeroed and one byte is kept free, so the name stays terminated even if
    // gethostname has to cut it.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // The stored host is the first 40 characters of the machine name.
    EXPECT_EQ(r.rows[0][0].toText(), std::string(host).substr(0, 40));
    EXPECT_FALSE(r.rows[0][1].toText().empty());
    EXPECT_EQ(r.rows[0][1].toText(), opLogUserName());
    EXPECT_EQ(r.rows[0][2].toText(), "受注入力");
    EXPECT_EQ(r.rows[0][3].toInt(), 2);
    EXPECT_TRUE(std::regex_match(r.rows[0][4].toText(),
                                 std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})")))
        << r.rows[0][4].toText();
    EXPECT_EQ(r.rows[0][5].toText(), "受注番号:12　受注顧客:O'Brien's 商店　金額:1000");
    EXPECT_EQ(r.rows[1][2].toText(), "入金入力");
    EXPECT_EQ(r.rows[1][3].toInt(), 0);
    EXPECT_EQ(r.rows[1][5].toText(), "");
    EXPECT_TRUE(prompts->shown.empty());
}

// The subject is cut to 80 bytes: 78 plus "あい" makes 82, so dropping "い" leaves 80. The detail is
// cut to 50: 30 one-byte kana plus twelve kanji makes 54, so the last two kanji go. Only whole
// characters are removed, and the cut texts are what is stored.
TEST(FnOpLog, CutsSubjectAndDetailByBytes) {
    test::TempHome home;
    home.initData();
    ASSERT_TRUE(data::fnOpenDB(1));
    std::string kana30;
    for (int i = 0; i < 30; ++i) kana30 += "ｶ";           // one byte each
    std::string subject = std::string(78, 'a') + "あい";    // 82 bytes
    std::string detail = kana30 + "漢字漢字漢字漢字漢字漢字";  // 54 bytes
    fnOpLog(subject, kOpPrint, detail);
    EXPECT_EQ(subject, std::string(78, 'a') + "あ");
    EXPECT_EQ(detail, kana30 + "漢字漢字漢字漢字漢字");
    const auto r = logRows();
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][2].toText(), subject);
    EXPECT_EQ(r.rows[0][5].toText(), detail);

    // Blanks around the subject are trimmed in the caller's string before it is stored.
    std::string padded = "  支払  ", none;
    fnOpLog(padded, kOpWeb, none);
    EXPECT_EQ(padded, "支払");
}

// Neither a missing connection nor a missing table shows a message or stops the caller.
TEST(FnOpLog, AFailingInsertIsIgnored) {
    test::TempHome home;
    home.initData();
    test::PrompterScope prompts;
    fnOpLog("受注入力", kOpLoad);  // no connection open
    ASSERT_TRUE(data::fnOpenDB(1));
    ASSERT_TRUE(data::execSimple(*data::gcnData, "drop table operatlog"));
    fnOpLog("受注入力", kOpUnload);
    EXPECT_TRUE(prompts->shown.empty());
}

// The scheme is read from rcode_now of the row whose ID is 1 and returned as text. No connection,
// no such row or no table all give an empty text without a message.
TEST(FnGetYuPackRcode, ReadsTheSchemeOrNothing) {
    test::TempHome home;
    home.initData();
    test::PrompterScope prompts;
    EXPECT_EQ(fnGetYuPackRcode(), "");  // not connected
    ASSERT_TRUE(data::fnOpenDB(1));
    ASSERT_TRUE(data::execSimple(*data::gcnData, "delete from yupackfile"));
    EXPECT_EQ(fnGetYuPackRcode(), "");
    ASSERT_TRUE(data::execSimple(*data::gcnData, "insert into yupackfile (ID, rcode_now) values (2, 3)"));
    EXPECT_EQ(fnGetYuPackRcode(), "");  // only row 1 counts
    ASSERT_TRUE(data::execSimple(*data::gcnData, "insert into yupackfile (ID, rcode_now) values (1, 2)"));
    EXPECT_EQ(fnGetYuPackRcode(), "2");
    ASSERT_TRUE(data::execSimple(*data::gcnData, "drop table yupackfile"));
    EXPECT_EQ(fnGetYuPackRcode(), "");
    EXPECT_TRUE(prompts->shown.empty());
}

}  // namespace
}  // namespace momiji
