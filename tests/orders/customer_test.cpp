// Customers on the order: codes, the search field, filling the panel, the
// member row written with a slip, the duplicate warning and the balance.
#include "orders/slip_fixture.h"

namespace momiji::orders::test {
namespace {

using data::Value;

// padCustomerCode trims blanks from both ends and right-aligns what is left in a twelve-character
// field, so " 45 " becomes ten blanks and 45. A blank or empty code stays empty instead of
// becoming twelve blanks, which keeps "no code" apart from a stored code; a twelve-digit code
// comes back unchanged.
TEST(CustomerCode, IsRightAlignedInTwelveCharacters) {
    EXPECT_EQ(padCustomerCode("123"), "         123");
    EXPECT_EQ(padCustomerCode(" 45 "), "          45");
    EXPECT_EQ(padCustomerCode("999999999999"), "999999999999");
    EXPECT_EQ(padCustomerCode(""), "");
    EXPECT_EQ(padCustomerCode("   "), "");
}

// Every source of a code reaches one stored spelling. Full-width digits and letters become ASCII,
// and full-width blanks are trimmed like half-width ones. Letter case is kept (ｃ becomes c, not
// C), and leading zeros stay, so 0050 and 50 remain different codes.
TEST(CustomerCode, OneSpellingWhateverTypedOrLoadedIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"０１２", "         012"},   // full-width digits (a loaded file, the IME)
        {"　ＡＢｃ ", "         ABc"},  // full-width letters and blanks
        {"0050", "        0050"},    // leading zeros are part of the code
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(padCustomerCode(in), want) << in;
    // fitsCustomerCode counts characters, not bytes: twelve full-width digits pass although they
    // take 36 bytes, while thirteen ASCII digits are one character too many.
    EXPECT_TRUE(fitsCustomerCode("１２３４５６７８９０１２"));  // 12 characters, 36 bytes
    EXPECT_FALSE(fitsCustomerCode("1234567890123"));
}

// New customers are numbered from the highest all-digit code, whatever else
// is stored, and never land on a stored row.
TEST_F(SlipTest, NewCustomerTakesTheHighestNumberPlusOneAndChangesNoRow) {
    // Each case stores its codes through padCustomerCode, plus 1..count, then saves a new slip and
    // expects the new customer's code. ABC alone holds no all-digit code, so numbering starts at
    // 1. 0001, 0050 and 1..100 give 101 because the digits are compared as numbers; as padded
    // text, 0050 would sort above 100. X-9 is not all digits and is skipped.
    struct Case {
        const char* what;
        std::vector<std::string> codes;  // stored before
        int count;                       // 1..count stored as well
        std::string next;
    };
    const Case cases[] = {
        {"letter code only", {"ABC"}, 0, "1"},
        {"loaded zero-padded codes below the screen's", {"0001", "0050"}, 100, "101"},
        {"letter code beside numbers", {"ABC", "0050", "X-9"}, 100, "101"},
        {"zero-padded code highest", {"0200"}, 3, "201"},
        {"twelve digits less one", {"999999999998"}, 0, "999999999999"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty member table so only its own codes decide the next
        // number.
        exec("delete from member");
        std::vector<std::string> all = c.codes;
        for (int i = 1; i <= c.count; ++i) all.push_back(std::to_string(i));
        for (const auto& code : all)
            exec("insert into member (code, name) values (?, ?)", {Value(padCustomerCode(code)), Value("既存" + code)});
        // Snapshot of every stored code=name pair in code order, taken before saving. It is
        // compared below with the new code left out, which shows that no stored row was renamed or
        // overwritten.
        const std::string before = text("select group_concat(code || '=' || name, ';') from "
                                        "(select code, name from member order by code)");
        slip_.clear();
        fillValidSlip();
        ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << c.what << "\n" << joined();
        EXPECT_EQ(slip_.model.customers[0].code, padCustomerCode(c.next)) << c.what;
        // Exactly one row more than were inserted: the save adds the new customer and nothing
        // else.
        EXPECT_EQ(scalar("select count(*) from member"), static_cast<int64_t>(all.size()) + 1) << c.what;
        EXPECT_EQ(text("select group_concat(code || '=' || name, ';') from "
                       "(select code, name from member where code <> ? order by code)",
                       {Value(padCustomerCode(c.next))}),
                  before)
            << c.what;
    }
}

// With 999999999999 stored, the next number would need thirteen digits, more than a code holds. So
// the save fails with a message, adds no member row and leaves the stored row's name as it was.
TEST_F(SlipTest, TheLastCodeIsTheLimit) {
    exec("insert into member (code, name) values (?, '最後')", {Value(padCustomerCode("999999999999"))});
    fillValidSlip();
    EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
    EXPECT_EQ(scalar("select count(*) from member"), 1);
    EXPECT_EQ(text("select name from member"), "最後");
    EXPECT_NE(joined().find("これ以上の顧客を作成できません"), std::string::npos) << joined();
}

// One classification example: the raw text typed, the kind planCustomerSearch should pick, and the
// search text it should produce.
struct PlanCase {
    std::string typed;
    SearchKind kind;
    std::string text;  // after the conversions
};

// From the cases: digits and hyphens starting with 0 are a phone number, cut to 13 characters;
// bare digits are a code; 12-34 does not start with 0 and falls to kana. Full-width katakana
// becomes half-width, and an @ makes a mail search. Anything else is a name, with the full-width
// blank turned into an ASCII one and full-width letters into lower-case ASCII. Full-width digits
// and hyphens are read like ASCII ones.
TEST(CustomerSearchPlan, TheTextDecidesTheKind) {
    const PlanCase cases[] = {
        {"090-1234-5678", SearchKind::Phone, "090-1234-5678"},
        {"０９０－１２３４－５６７８", SearchKind::Phone, "090-1234-5678"},
        {"03-1234-5678-9999", SearchKind::Phone, "03-1234-5678-"},  // cut to 13 characters
        {"123", SearchKind::Code, "123"},
        {"１２３", SearchKind::Code, "123"},
        {"12-34", SearchKind::Kana, "12-34"},  // a phone number starts with 0
        {"ﾔﾏﾀﾞ ﾀﾛｳ", SearchKind::Kana, "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {"ヤマダ", SearchKind::Kana, "ﾔﾏﾀﾞ"},
        {"taro@example.jp", SearchKind::Mail, "taro@example.jp"},
        {"山田　太郎", SearchKind::Name, "山田 太郎"},
        {"ＡＢＣ商店", SearchKind::Name, "abc商店"},
    };
    for (const auto& c : cases) {
        const SearchPlan p = planCustomerSearch(c.typed);
        EXPECT_EQ(p.kind, c.kind) << c.typed;
        EXPECT_EQ(p.text, c.text) << c.typed;
    }
    EXPECT_STREQ(searchKindCaption(SearchKind::Phone), "電話");
    EXPECT_STREQ(searchKindCaption(SearchKind::Code), "ｺｰﾄﾞ");
    EXPECT_STREQ(searchKindCaption(SearchKind::Kana), "カナ");
    EXPECT_STREQ(searchKindCaption(SearchKind::Mail), "mail");
    EXPECT_STREQ(searchKindCaption(SearchKind::Name), "氏名");
}

// likePrefix puts a backslash before %, _ and the backslash itself, then appends one %. The typed
// text therefore matches only as a literal prefix: 100% becomes 100\%% and finds rows starting
// with 100%, not every row starting with 100.
TEST(CustomerSearchPlan, TypedWildcardsMatchThemselves) {
    EXPECT_EQ(likePrefix("100%"), "100\\%%");
    EXPECT_EQ(likePrefix("a_b\\c"), "a\\_b\\\\c%");
}

// Fixture with seven stored customers. Codes 1 to 6 cover phone, mail, an apostrophe, a literal %
// and full-width letters. 90123 is the highest code, so the next new customer gets 90124.
class CustomerTest : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        addMember("1", "山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", "03-1234-5678", "090-1234-5678", "taro@example.jp");
        addMember("2", "山田　花子", "ﾔﾏﾀﾞ ﾊﾅｺ", "", "", "hana@docomo.ne.jp");
        addMember("3", "O'Brien", "ｵﾌﾞﾗｲｴﾝ", "06-0000-1111", "", "");
        addMember("4", "100%果汁店", "ｶｼﾞｭｳﾃﾝ", "", "", "");
        addMember("5", "1000円ショップ", "ｾﾝｴﾝ", "", "", "");
        addMember("6", "ＡＢＣ商店", "ｴｰﾋﾞｰｼｰ", "", "", "");
        addMember("90123", "九万", "ｷｭｳﾏﾝ", "", "", "");
    }
    // Inserts one member with the search columns stel, sktel, sname and skana computed by
    // searchTel, searchName and searchKana, so phone, name and kana searches have something to
    // match. The fixed zip, address, sex, tlevel and last-order columns are the values the fill
    // test expects on the panel and header.
    void addMember(const std::string& code, const std::string& name, const std::string& kana,
                   const std::string& tel, const std::string& keitai, const std::string& mail) {
        exec("insert into member (code, name, kana, tel, keitai, mail, stel, sktel, sname, skana, "
             "zip, adr1, sex, tlevel, lastjcode, lastpcode, lastbaitai, lasthcode) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '100-0005', '東京都', 1, 2, 8, 2, 5, 4)",
             {Value(padCustomerCode(code)), Value(name), Value(kana), Value(tel), Value(keitai), Value(mail),
              Value(searchTel(tel)), Value(searchTel(keitai)), Value(searchName(name)), Value(searchKana(kana))});
    }
    // Searches and answers "この人で宜しいですか？" with Yes.
    SearchOutcome search(const std::string& text, int tab = kOrderingTab) {
        // The Yes is appended, so answers a test has already queued are used first.
        prompts_->answers.push_back(kAnsYes);
        return slip_.searchCustomer(tab, text);
    }
};

// Each case searches on the ordering tab with chosenCode preset to the expected customer, so when
// several rows match the screen picks it from the list. 09012345678 has no hyphen and is classed
// as a code, yet it fills customer 1 through its mobile number. ﾔﾏﾀﾞ matches customers 1 and 2 and
// lists both. 100% finds only customer 4 because the % is escaped.
TEST_F(CustomerTest, SearchKindsFindTheirCustomers) {
    struct Case {
        std::string typed;
        SearchKind kind;
        std::vector<std::string> listed;  // codes listed when several match
        std::string filled;               // code filled
    } cases[] = {
        {"090-1234-5678", SearchKind::Phone, {}, "1"},
        {"０３－１２３４－５６７８", SearchKind::Phone, {}, "1"},
        {"09012345678", SearchKind::Code, {}, "1"},  // the digits of a mobile number
        {"90123", SearchKind::Code, {}, "90123"},
        {"９０１２３", SearchKind::Code, {}, "90123"},
        {"０９０１２３４５６７８", SearchKind::Code, {}, "1"},  // full-width digits of a mobile number
        {"ﾔﾏﾀﾞ", SearchKind::Kana, {"1", "2"}, "2"},
        {"ヤマダハナ", SearchKind::Kana, {}, "2"},
        {"hana@", SearchKind::Mail, {}, "2"},
        {"山田 太郎", SearchKind::Name, {}, "1"},
        {"o'brien", SearchKind::Name, {}, "3"},
        {"100%", SearchKind::Name, {}, "4"},  // not 1000円ショップ
        {"ＡＢＣ", SearchKind::Name, {}, "6"},
    };
    for (const auto& c : cases) {
        slip_.clear();
        screen_.listedHits.clear();
        screen_.chosenCode = padCustomerCode(c.filled);
        prompts_->shown.clear();
        const SearchOutcome out = search(c.typed);
        EXPECT_EQ(out.kind, c.kind) << c.typed;
        ASSERT_EQ(out.status, SearchStatus::Filled) << c.typed << "\n" << joined();
        EXPECT_EQ(slip_.model.customers[0].code, padCustomerCode(c.filled)) << c.typed;
        if (c.listed.empty()) {
            EXPECT_TRUE(screen_.listedHits.empty()) << c.typed;
        } else {
            // Several matches show exactly one list, in the order the search gives, and the kind
            // recorded with it is the one the search used.
            ASSERT_EQ(screen_.listedHits.size(), 1u) << c.typed;
            std::vector<std::string> codes;
            for (const auto& h : screen_.listedHits[0]) codes.push_back(h.code);
            std::vector<std::string> want;
            for (const auto& w : c.listed) want.push_back(padCustomerCode(w));
            EXPECT_EQ(codes, want) << c.typed;
            EXPECT_EQ(screen_.listedKinds.back(), c.kind);
        }
        // Whether listed or not, the last prompt is the confirmation that the search helper
        // answered with Yes.
        EXPECT_EQ(prompts_->texts().back(), "この人で宜しいですか？") << c.typed;
    }
}

// Each step reuses the fixture's slip, so order matters: the panel stays empty until the Filled
// search near the end, and the last step relies on tab 0 holding customer 3.
TEST_F(CustomerTest, SearchMessages) {
    // A lone full-width blank counts as empty input and is refused before any search.
    EXPECT_EQ(slip_.searchCustomer(0, "　").status, SearchStatus::Empty);
    EXPECT_EQ(prompts_->texts().back(), "未記入項目があります");

    EXPECT_EQ(slip_.searchCustomer(0, "ｽｽﾞｷ").status, SearchStatus::NotFound);
    EXPECT_EQ(prompts_->texts().back(), "未登録です");
    // A typed wildcard does not widen the search.
    EXPECT_EQ(slip_.searchCustomer(0, "%").status, SearchStatus::NotFound);
    EXPECT_EQ(slip_.searchCustomer(0, "_").status, SearchStatus::NotFound);

    // Several rows and nothing chosen: back to the search field.
    screen_.chosenCode.clear();
    EXPECT_EQ(slip_.searchCustomer(0, "ﾔﾏﾀﾞ").status, SearchStatus::Cancelled);
    EXPECT_TRUE(slip_.model.customers[0].code.empty());

    // No to "この人で宜しいですか？".
    prompts_->answers = {kAnsNo};
    EXPECT_EQ(slip_.searchCustomer(0, "ｵﾌﾞﾗｲｴﾝ").status, SearchStatus::Cancelled);
    // The confirmation is asked with the information icon; answering No leaves the panel empty.
    EXPECT_EQ(prompts_->shown.back().icon, MsgIcon::Information);
    EXPECT_TRUE(slip_.model.customers[0].code.empty());

    // A panel that holds a customer asks before searching again; No keeps it.
    ASSERT_EQ(search("ｵﾌﾞﾗｲｴﾝ").status, SearchStatus::Filled);
    prompts_->answers = {kAnsNo};
    // With a customer on the panel, 再検索しますか？ comes first and defaults to No. Answering No returns
    // Kept without searching, and customer 3 stays.
    EXPECT_EQ(slip_.searchCustomer(0, "ｷｭｳﾏﾝ").status, SearchStatus::Kept);
    EXPECT_EQ(prompts_->shown.back().text, "再検索しますか？");
    EXPECT_EQ(prompts_->shown.back().defaultAnswer, kAnsNo);
    EXPECT_EQ(slip_.model.customers[0].code, padCustomerCode("3"));

    // The other tab's customer of a new slip is refused.
    prompts_->shown.clear();
    // The new slip's tab 0 already holds customer 3, so the same customer on tab 1 is refused. It
    // gets one message and no confirmation, and that panel stays empty.
    EXPECT_EQ(slip_.searchCustomer(1, "ｵﾌﾞﾗｲｴﾝ").status, SearchStatus::AlreadyOther);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"既に受注先で登録済みです"});
    EXPECT_TRUE(slip_.model.customers[1].code.empty());
}

// Filling the ordering panel copies the member row (name, phone, zip, sex, tlevel). It also sets
// the slip header from the member's last-order columns written by addMember: jcode 8, pcode 2,
// hcode 4 and baitai 5, whose name 新聞 appears on the view.
TEST_F(CustomerTest, FillingTheOrderingCustomerOfANewSlipTakesTheLastOrderDefaults) {
    ASSERT_EQ(search("ｵﾌﾞﾗｲｴﾝ").status, SearchStatus::Filled);
    const CustomerPanel& p = slip_.model.customers[0];
    EXPECT_EQ(p.name, "O'Brien");
    EXPECT_EQ(p.tel, "06-0000-1111");
    EXPECT_EQ(p.zip, "100-0005");
    EXPECT_EQ(p.sex, 1);
    EXPECT_EQ(p.tlevel, 2);
    EXPECT_EQ(slip_.model.header.jcode, 8);
    EXPECT_EQ(slip_.model.header.pcode, 2);
    EXPECT_EQ(slip_.model.header.hcode, 4);
    EXPECT_EQ(slip_.model.header.baitai, "5");
    EXPECT_EQ(slip_.view.baitaiName, "新聞");

    // Defaults the lists do not hold leave the choices alone; the receiving
    // customer carries none.
    exec("update member set lastjcode = 77, lastpcode = 5, lastbaitai = 0 where code = ?",
         {Value(padCustomerCode("90123"))});
    slip_.clear();
    slip_.model.header.jcode = 1;
    slip_.model.header.pcode = 1;
    // Entering a code directly fills the panel like a confirmed search. hcode still takes the
    // member's lasthcode 4, a lastbaitai of 0 leaves baitai empty, and jcode and pcode keep the
    // preset 1.
    ASSERT_TRUE(slip_.enterCustomerCode(0, "90123"));
    EXPECT_EQ(slip_.model.header.jcode, 1);
    EXPECT_EQ(slip_.model.header.pcode, 1);
    EXPECT_EQ(slip_.model.header.hcode, 4);
    EXPECT_EQ(slip_.model.header.baitai, "");
    slip_.clear();
    // After clear, filling the receiving tab (1) leaves jcode at kNoSelection.
    ASSERT_TRUE(slip_.enterCustomerCode(1, "3"));
    EXPECT_EQ(slip_.model.header.jcode, kNoSelection);

    // An unknown code returns false and shows 未登録です.
    EXPECT_FALSE(slip_.enterCustomerCode(0, "777"));
    EXPECT_EQ(prompts_->texts().back(), "未登録です");
}

// hasCustomerChanged compares the panel with the member row of its code; with no code there is no
// row, so the panel counts as changed.
TEST_F(CustomerTest, HasCustomerChangedComparesWithTheStoredRow) {
    EXPECT_TRUE(slip_.hasCustomerChanged(0));  // no code: a new customer
    ASSERT_TRUE(slip_.enterCustomerCode(0, "1"));
    EXPECT_FALSE(slip_.hasCustomerChanged(0));
    slip_.model.customers[0].adr4 = "101号室";
    EXPECT_TRUE(slip_.hasCustomerChanged(0));
    // Entering the code again reloads the panel from the row and drops the adr4 edit, so the next
    // check sees only the birthday change.
    ASSERT_TRUE(slip_.enterCustomerCode(0, "1"));
    slip_.model.customers[0].birthday = 19800101;
    EXPECT_TRUE(slip_.hasCustomerChanged(0));
}

// A new customer's row carries columns derived from the panel: phone numbers without hyphens, and
// name and kana with every blank removed, full- and half-width. It also has dmflg, mlflg and
// mlkflg set to 1, inmoney 0 and a filled sdate.
TEST_F(CustomerTest, NewCustomerRowWithDerivedColumns) {
    fillValidSlip();
    CustomerPanel& c = slip_.model.customers[0];
    c.kana = "ﾔﾏﾀﾞ　ﾀﾛｳ ";
    c.birthday = 19800101;
    c.memo = "常連";
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    // 90123 is the highest all-digit code in the fixture, so the new one is 90124.
    const std::string code = padCustomerCode("90124");  // highest code + 1
    EXPECT_EQ(slip_.model.customers[0].code, code);
    auto col = [&](const char* name) { return text(std::string("select ") + name + " from member where code = ?", {Value(code)}); };
    EXPECT_EQ(col("stel"), "0312345678");
    EXPECT_EQ(col("sktel"), "09011112222");
    EXPECT_EQ(col("sname"), "山田太郎");
    EXPECT_EQ(col("skana"), "ﾔﾏﾀﾞﾀﾛｳ");
    EXPECT_EQ(col("birthday"), "19800101");
    EXPECT_EQ(col("memo"), "常連");
    EXPECT_EQ(col("dmflg"), "1");
    EXPECT_EQ(col("mlflg"), "1");
    EXPECT_EQ(col("mlkflg"), "1");
    EXPECT_EQ(col("inmoney"), "0");
    EXPECT_FALSE(col("sdate").empty());
    EXPECT_EQ(col("cbar"), "10000051-2-3");
    // The barcode written to the row is the one left on the panel after saving.
    EXPECT_EQ(col("cbar"), slip_.model.customers[0].cbar);
}

// Saving over an existing customer updates its row instead of adding one.
TEST_F(CustomerTest, ChangedCustomerIsRewrittenAndItsBarcodeRebuilt) {
    ASSERT_TRUE(slip_.enterCustomerCode(0, "1"));
    const std::string code = slip_.model.customers[0].code;
    // cbar is set to a marker and dmflg to 1 so the test can see both rewritten: the barcode
    // rebuilt after the zip change, and the unticked dm stored as 0.
    exec("update member set cbar = 'old', dmflg = 1 where code = ?", {Value(code)});
    fillValidSlip();
    // fillValidSlip fills the panel afresh, so customer 1's code is put back to make the save
    // update that row.
    slip_.model.customers[0].code = code;
    slip_.model.customers[0].zip = "060-0001";
    slip_.model.customers[0].dm = false;
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(text("select zip from member where code = ?", {Value(code)}), "060-0001");
    EXPECT_NE(text("select cbar from member where code = ?", {Value(code)}), "old");
    EXPECT_EQ(scalar("select dmflg from member where code = ?", {Value(code)}), 0);
    // Seven rows are the fixture's own customers.
    EXPECT_EQ(scalar("select count(*) from member"), 7);  // no new row
}

TEST_F(CustomerTest, DuplicateCustomersAreListedBeforeANewOneIsSaved) {
    fillValidSlip();
    CustomerPanel& c = slip_.model.customers[0];
    c.name = "山田 太郎";  // blanks do not hide the same name
    c.tel = "";
    c.keitai = "090-1234-5678";
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    const auto texts = prompts_->texts();
    // Exactly two messages: the duplicate warning and the save notice.
    ASSERT_EQ(texts.size(), 2u) << joined();
    EXPECT_EQ(texts[0],
              "受注顧客が重複している可能性があります。 \n\n"
              "顧客ｺｰﾄﾞ：1\n氏名　　：山田　太郎\n〒　　　：100-0005\n住所１　：東京都\n住所２　：\n"
              "住所３　：\n住所４　：\n電話番号：03-1234-5678\n携帯　　：090-1234-5678\n"
              "ＰＣﾒｰﾙ ：taro@example.jp\n携帯ﾒｰﾙ ：");
    EXPECT_EQ(texts[1], "記録します");

    // Mail orders compare the mail addresses.
    const auto byMail = findDuplicateCustomers(
        [] {
            CustomerPanel p;
            p.name = "山田　花子";
            p.mail = "hana@docomo.ne.jp";
            return p;
        }(),
        true);
    // Only customer 2 matches: its name and mail are the ones given.
    ASSERT_EQ(byMail.size(), 1u);
    EXPECT_EQ(byMail[0].code, padCustomerCode("2"));
    // The receiving tab's message starts with 送り先 where the ordering tab's above starts with 受注.
    EXPECT_TRUE(duplicateMessage(kReceivingTab, byMail).rfind("送り先顧客が重複している可能性があります。 ", 0) == 0);
}

// Three slips of customer 1 total 8,700. Slip 1 has two kubun 0 ledger lines, yet its total counts
// once; otherwise the balance would come out 5,000 higher.
TEST_F(CustomerTest, BalanceIsSalesLessPaymentsAndReturns) {
    const std::string code = padCustomerCode("1");
    exec("insert into jyuden (denno, mcode, total) values (1, ?, 5000), (2, ?, 3000), (3, ?, 700)",
         {Value(code), Value(code), Value(code)});
    exec("insert into cdai (mcode, day, kubun, denno, line) values "
         "(?, 20240101, 0, 1, 1), (?, 20240101, 0, 1, 2), (?, 20240102, 0, 2, 1), (?, 20240103, 0, 3, 1),"
         "(?, 20240110, 3, 1, 1), (?, 20240120, 2, 3, 1)",
         {Value(code), Value(code), Value(code), Value(code), Value(code), Value(code)});
    exec("insert into inmoney (denno, nday, pcode, money) values (1, 20240110, 1, 4000), (1, 20240111, 1, 999)");
    // 5000 + 3000 + 700 − 4000 − 700: the second payment has no ledger row.
    EXPECT_EQ(customerBalance(code), 4000);
    ASSERT_TRUE(slip_.enterCustomerCode(0, "1"));
    // refreshBalance puts on the view the same figure customerBalance gives for the panel's
    // customer.
    slip_.refreshBalance();
    EXPECT_EQ(slip_.view.balance, 4000);
}

}  // namespace
}  // namespace momiji::orders::test
