// The customer-code entry: padding and the refusal of a code in use.
#include <gtest/gtest.h>

#include "data/db.h"
#include "orders/mcode_input.h"
#include "support/temp_home.h"

namespace momiji::orders {
namespace {

// Two members are stored with codes right-aligned to twelve characters by leading spaces. The
// second code holds an apostrophe, which is doubled inside the SQL literal.
class McodeInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        data::Recordset rs;
        ASSERT_EQ(data::fnExecSql(rs,
                                  "insert into member (code, name) values ('         A12', '山田 太郎'),"
                                  " ('        O''B1', 'オブライエン')",
                                  1),
                  "");
    }
    void TearDown() override { data::fnCloseDB(1); }
    test::TempHome home_;
};

// The typed code is trimmed and then padded on the left to twelve characters: "A12" gets nine
// spaces and "B7" gets ten. Lowercase "a12" keeps its case in the result but still finds "A12".
// Empty input stays empty rather than becoming twelve spaces, and a lone apostrophe is padded and
// not found.
TEST_F(McodeInputTest, CodeInUseIsFoundByItsPaddedForm) {
    const struct {
        const char* typed;
        const char* code;
        bool exists;
        const char* name;
    } cases[] = {
        {"A12", "         A12", true, "山田 太郎"},
        {"  a12 ", "         a12", true, "山田 太郎"},  // codes compare without regard to case
        {"O'B1", "        O'B1", true, "オブライエン"},
        {"B7", "          B7", false, ""},
        {"", "", false, ""},
        {"'", "           '", false, ""},
    };
    for (const auto& c : cases) {
        const McodeCheck r = checkNewCustomerCode(c.typed);
        EXPECT_EQ(r.code, c.code) << c.typed;
        EXPECT_EQ(r.exists, c.exists) << c.typed;
        EXPECT_EQ(r.name, c.name) << c.typed;
    }
    // The message puts the member's name in full-width-spaced parentheses after the fixed text.
    EXPECT_EQ(mcodeExistsText("山田 太郎"), "既に登録済みです （山田 太郎）");
}

}  // namespace
}  // namespace momiji::orders
