// The customer search: each search field against stored customers, typed
// signs that match themselves, the row cap and the empty list.
#include <gtest/gtest.h>

#include "lookups/lookup_fixture.h"
#include "lookups/popup_member.h"

namespace momiji::lookups {
namespace {

// Checks the customer search without a window. searchMembers runs a MemberSearch against the
// customers that SetUp adds through addMember, and codes reduces each result row to its first cell
// so tests compare lists of codes. planMemberSearch exposes the statement and its bound
// parameters, memberColumns and memberHitRow give the shape of the rows, and readMemberSettings
// gives the sysfile values. Failed statements and the row-cap message both go through prompts_,
// which tests read to tell a quiet result from a shown message.
class PopupMemberTest : public test::LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // Customers 1 and 2 store one telephone with and without hyphens, and names split by a
        // half-width and a full-width blank, so the search must treat both spellings alike.
        addMember({.code = "1", .name = "山田 太郎", .kana = "ﾔﾏﾀﾞ ﾀﾛｳ", .tel = "03-1111-2222",
                   .keitai = "090-1234-5678", .zip = "100-0005", .adr1 = "東京都千代田区",
                   .adr2 = "丸の内１－２－３", .mail = "taro@example.jp", .memo = "贈答用の熨斗"});
        addMember({.code = "2", .name = "山田　花子", .kana = "ﾔﾏﾀﾞ ﾊﾅｺ", .tel = "0311112222",
                   .zip = "530-0001", .adr1 = "大阪府大阪市北区", .adr2 = "梅田２－４－９",
                   .kmail = "hanako@docomo.ne.jp", .dmflg = 0});
        addMember({.code = "3", .name = "佐藤 次郎", .kana = "ｻﾄｳ ｼﾞﾛｳ", .tel = "082-222-3333",
                   .zip = "730-0011", .adr1 = "広島県広島市中区", .adr2 = "基町６－７８"});
        // Codes 4 to 8 carry %, _ and a single quote, each beside a near twin such as 50円 or AxB
        // that would also match if the sign acted as a wildcard.
        addMember({.code = "4", .name = "50%オフ会", .kana = "ｵﾌｶｲ"});
        addMember({.code = "5", .name = "50円オフ会", .kana = "ｵﾌｶｲ"});
        addMember({.code = "6", .name = "A_B商店", .kana = "ｴｰﾋﾞｰ"});
        addMember({.code = "7", .name = "AxB商店", .kana = "ｴｰｴｯｸｽﾋﾞｰ"});
        addMember({.code = "8", .name = "O'Brien", .kana = "ｵﾌﾞﾗｲｴﾝ"});
    }

    // maxLine is passed on unchanged, and the returned codes keep the row order of the result.
    std::vector<std::string> codes(const MemberSearch& s, int maxLine = 0) {
        std::vector<std::string> out;
        for (const auto& row : searchMembers(s, maxLine).rows) out.push_back(row.cells[0]);
        return out;
    }
};

using Codes = std::vector<std::string>;

// Every case runs against the same eight customers. An empty MemberSearch lists all of them, and a
// code lists that code and those after it, as code 6 giving 6, 7 and 8 shows.
TEST_F(PopupMemberTest, EachSearchFieldFindsTheCustomersItNames) {
    const struct {
        const char* what;
        MemberSearch search;
        Codes expected;
    } cases[] = {
        {"empty form: everyone", {}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"code: from this code on", {.code = "6"}, {"6", "7", "8"}},
        {"tel with hyphens finds both forms", {.tel = "03-1111-2222"}, {"1", "2"}},
        {"tel without hyphens finds both forms", {.tel = "0311112222"}, {"1", "2"}},
        {"tel fragment", {.tel = "222-3333"}, {"3"}},
        {"mobile number", {.tel = "090-1234-5678"}, {"1"}},
        {"name typed with a half-width blank", {.name = "山田 花子"}, {"2"}},
        {"name typed with a full-width blank", {.name = "山田　太郎"}, {"1"}},
        {"name fragment", {.name = "山田"}, {"1", "2"}},
        {"reading with a blank", {.kana = "ﾔﾏﾀﾞ ﾀ"}, {"1"}},
        {"address across two lines", {.adr = "千代田区丸の内"}, {"1"}},
        {"postal code fragment", {.zip = "530-"}, {"2"}},
        {"PC mail", {.mail = "taro@"}, {"1"}},
        {"mobile mail", {.mail = "docomo"}, {"2"}},
        {"remarks", {.memo = "熨斗"}, {"1"}},
        {"fields combine", {.code = "2", .name = "山田"}, {"2"}},
        {"blanks around a field are trimmed", {.name = "  佐藤  "}, {"3"}},
    };
    // The case text is streamed into the failure message, so a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(codes(c.search), c.expected) << c.what;
}

TEST_F(PopupMemberTest, TypedSignsMatchThemselves) {
    // Each name with a sign finds only its own row: 50% does not reach 50円, and A_B does not reach
    // AxB.
    EXPECT_EQ(codes({.name = "50%"}), Codes({"4"}));
    EXPECT_EQ(codes({.name = "A_B"}), Codes({"6"}));
    EXPECT_EQ(codes({.name = "O'Brien"}), Codes({"8"}));
    // Text shaped like a statement fragment finds nothing, and the prompts_ check below shows that
    // no statement failed.
    EXPECT_EQ(codes({.name = "' or ''='"}), Codes());
    EXPECT_EQ(codes({.adr = "%"}), Codes());
    EXPECT_EQ(codes({.tel = "%"}), Codes());
    EXPECT_TRUE(prompts_->shown.empty());  // no statement failed

    // The typed text is bound, never part of the statement.
    const StatementPlan plan = planMemberSearch({.code = "x'", .tel = "1'", .kana = "ｱ'", .name = "b'",
                                                 .adr = "c'", .zip = "1'", .mail = "d'", .memo = "e'"});
    EXPECT_EQ(plan.sql.find("x'"), std::string::npos);
    EXPECT_EQ(plan.sql.find("e'"), std::string::npos);
    EXPECT_EQ(plan.params.size(), 10u);
}

TEST_F(PopupMemberTest, ContainsSearchesFollowChangedAndRemovedCustomers) {
    // Code 9 is added after SetUp, so contains searches must see rows written later. Its name
    // holds double quotes and is matched in either letter case.
    addMember({.code = "9", .name = "\"ABC\"商会", .kana = "ｴｰﾋﾞｰｼｰ"});
    EXPECT_EQ(codes({.name = "\"abc\""}), Codes({"9"}));  // a quote inside, letters in either case
    EXPECT_EQ(codes({.name = "o'brien"}), Codes({"8"}));

    // The update also writes sname, the name without its blank, and stel. The checks below find
    // customer 1 by the new name, address and telephone, and no longer by the old name.
    exec("update member set name = '鈴木 一郎', sname = '鈴木一郎', adr2 = '梅田８－８', stel = '0799998888' "
         "where code = ?",
         {data::Value(code12("1"))});
    EXPECT_EQ(codes({.name = "鈴木一郎"}), Codes({"1"}));
    EXPECT_EQ(codes({.name = "山田太郎"}), Codes());
    EXPECT_EQ(codes({.adr = "千代田区梅田８"}), Codes({"1"}));
    EXPECT_EQ(codes({.tel = "9999-888"}), Codes({"1"}));
    EXPECT_EQ(codes({.tel = "090-1234"}), Codes({"1"}));  // the mobile number stayed
    // After the delete, neither the address nor the reading of customer 3 is found.
    exec("delete from member where code = ?", {data::Value(code12("3"))});
    EXPECT_EQ(codes({.adr = "広島市中区"}), Codes());
    EXPECT_EQ(codes({.kana = "ｻﾄｳｼﾞ"}), Codes());
}

TEST_F(PopupMemberTest, RowsShowTheJoinedAddressAndTheMailingMark) {
    // Code 1 matches from customer 1 on, and the cap of 2 keeps customers 1 and 2. The second row
    // is used only for its mailing mark.
    const LookupResult r = searchMembers({.code = "1"}, 2);
    ASSERT_EQ(r.rows.size(), 2u);
    const auto& yamada = r.rows[0];
    // The address cell joins adr1 and adr2 with no separator. The last cell is the mailing mark,
    // empty here and 対象外 for customer 2.
    EXPECT_EQ(yamada.cells,
              (std::vector<std::string>{"1", "ﾔﾏﾀﾞ ﾀﾛｳ", "山田 太郎", "03-1111-2222", "090-1234-5678",
                                        "100-0005", "東京都千代田区丸の内１－２－３", "taro@example.jp", "",
                                        ""}));
    EXPECT_EQ(yamada.keys[0], code12("1"));  // the code as stored
    EXPECT_EQ(r.rows[1].cells[9], "対象外");  // dmflg 0
    // The header list and each row have the same count, ten here.
    EXPECT_EQ(memberColumns().size(), yamada.cells.size());
}

TEST_F(PopupMemberTest, MaxlineCutsTheListWithAMessage) {
    // setMaxLine stores the cap that readMemberSettings reads back. searchMembers still takes its
    // cap as an argument.
    setMaxLine(3);
    EXPECT_EQ(readMemberSettings().maxline, 3);
    // Eight customers against a cap of 3: three rows are kept, overflow is set, and exactly one
    // exclamation message is shown.
    LookupResult r = searchMembers({}, 3);
    EXPECT_EQ(r.rows.size(), 3u);
    EXPECT_TRUE(r.overflow);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, "最大表示行数を超えました");
    EXPECT_EQ(prompts_->shown[0].icon, MsgIcon::Exclamation);

    // Exactly maxline rows is no overflow.
    prompts_->shown.clear();
    // Code 6 matches exactly customers 6, 7 and 8, so the cap is reached but not passed.
    r = searchMembers({.code = "6"}, 3);
    EXPECT_EQ(r.rows.size(), 3u);
    EXPECT_FALSE(r.overflow);
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(PopupMemberTest, NothingFoundIsAnEmptyResultWithoutMessage) {
    // No match gives an empty result that noData reports, with no overflow and no message.
    const LookupResult r = searchMembers({.name = "存在しない"}, 10);
    EXPECT_TRUE(r.noData());
    EXPECT_FALSE(r.overflow);
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(PopupMemberTest, SettingsGiveTheCodeFieldItsKind) {
    // mno 1 and mno 0 give different kinds through codeInputKind. maxline comes from the same
    // sysfile row, id 1.
    exec("update sysfile set mno = 1, maxline = 50 where id = 1");
    MemberSettings s = readMemberSettings();
    EXPECT_EQ(s.codeInputKind(), 6);
    EXPECT_EQ(s.maxline, 50);
    exec("update sysfile set mno = 0 where id = 1");
    EXPECT_EQ(readMemberSettings().codeInputKind(), 4);
}

// memberHitColumns and memberHitRow build the two-column list for the order screen's hits. The
// first column follows the search kind, and keys[0] stays the stored code.
TEST(PopupMemberHits, KeyColumnFollowsTheSearchKind) {
    orders::CustomerHit hit;
    // The code has leading blanks. Code and Name kinds show it as 12, while keys[0] keeps it as
    // stored.
    hit.code = "          12";
    hit.name = "山田 太郎";
    hit.kana = "ﾔﾏﾀﾞ ﾀﾛｳ";
    hit.keitai = "090-1234-5678";
    hit.kmail = "t@docomo.ne.jp";
    const struct {
        orders::SearchKind kind;
        const char* caption;
        const char* key;
    } cases[] = {
        {orders::SearchKind::Phone, "電話", "090-1234-5678"},  // no telephone: the mobile
        {orders::SearchKind::Code, "ｺｰﾄﾞ", "12"},
        {orders::SearchKind::Kana, "カナ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {orders::SearchKind::Mail, "mail", "t@docomo.ne.jp"},
        {orders::SearchKind::Name, "ｺｰﾄﾞ", "12"},
    };
    // Name shows the code under the ｺｰﾄﾞ caption, as Code does. Mail shows kmail when no PC mail
    // is set.
    for (const auto& c : cases) {
        EXPECT_EQ(memberHitColumns(c.kind), (std::vector<std::string>{c.caption, "氏名"}));
        const LookupRow row = memberHitRow(c.kind, hit);
        EXPECT_EQ(row.cells, (std::vector<std::string>{c.key, "山田 太郎"}));
        EXPECT_EQ(row.keys[0], hit.code);
    }
}

}  // namespace
}  // namespace momiji::lookups
