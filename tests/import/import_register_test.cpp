/*
 * Tests ImportRegistrar, which turns one checked import row into customer, slip, slip-line,
 * ledger, stock and payment rows in the database that ImportTest sets up. Each test builds a
 * record with RecordBuilder and passes it through check(), then registerRow(), using the
 * registerRecord helper. It then reads the tables back with text, scalar and count.
 * ScriptedChooser stands in for the duplicate-customer dialog: it logs each question and answers
 * from a queue, so a test fixes ahead of time which customer the registrar ends up with. The
 * member helper seeds stored customers so that the matching rules and the dialog answers can be
 * traced.
 */
#include <gtest/gtest.h>

#include <deque>

#include "import/import_fixture.h"
#include "import/import_list.h"
#include "import/import_register.h"

namespace momiji::importer::test {
namespace {

using orders::CustomerHit;
using orders::CustomerPanel;

// The duplicate dialog answered from the test.
class ScriptedChooser : public DuplicateChooser {
public:
    // Answers are handed out in order, one per question. Once the queue is empty the chooser
    // answers Stop, so an unexpected extra question halts the registration instead of quietly
    // picking a customer.
    std::deque<DuplicateAnswer> answers;
    // Records what one call was asked: the tab index, the name read from the record, and the
    // candidate codes in the order the registrar offered them.
    struct Asked {
        int tab;
        std::string readName;
        std::vector<std::string> codes;
    };
    std::vector<Asked> asked;
    // The question is logged before it is answered, so a test can check that the dialog was shown
    // and what it offered even when the answer is Stop.
    DuplicateAnswer chooseDuplicate(int tab, const CustomerPanel& read, const std::vector<CustomerHit>& hits) override {
        Asked a{tab, read.name, {}};
        for (const auto& h : hits) a.codes.push_back(h.code);
        asked.push_back(a);
        if (answers.empty()) return {DuplicateChoice::Stop, {}};
        DuplicateAnswer r = answers.front();
        answers.pop_front();
        return r;
    }
};

class RegisterTest : public ImportTest {
protected:
    // Expects the check to pass, so a failure here points at the builder and not at the registrar.
    // A new registrar is made and prepared for each call. takeSingle goes into takeSingleMatches,
    // which decides whether a lone matching customer is used without asking.
    RegisterResult registerRecord(const RecordBuilder& b, bool takeSingle = true) {
        const CheckedRow row = check(b);
        EXPECT_TRUE(row.ok()) << row.errorText();
        ImportRegistrar reg(&chooser_);
        reg.takeSingleMatches = takeSingle;
        EXPECT_TRUE(reg.prepare());
        return reg.registerRow(row);
    }
    // A stored customer: code, name, mail, telephone, postal code.
    void member(const std::string& code, const std::string& name, const std::string& mail, const std::string& tel,
                const std::string& zip) {
        // The fixed old address, the memo and tlevel 2 let later checks show which columns an
        // overwrite replaces and which it keeps. sname and stel are filled by the same orders
        // helpers the registrar uses, so the search columns are in the form registration looks up.
        exec("insert into member (code, name, sname, mail, tel, stel, zip, adr1, memo, tlevel) values "
             "(?, ?, ?, ?, ?, ?, ?, '旧住所', '大事なメモ', 2)",
             {data::Value(orders::padCustomerCode(code)), data::Value(name), data::Value(orders::searchName(name)),
              data::Value(mail), data::Value(tel), data::Value(orders::searchTel(tel)), data::Value(zip)});
    }
    // The table name is pasted into the SQL, so only literal table names from the tests belong
    // here.
    int64_t count(const std::string& table) { return scalar("select count(*) from " + table); }

    ScriptedChooser chooser_;
};

// With no stored customers the valid record creates customer padCustomerCode("1") and gets slip
// number 1. Its name, search columns, totals, lines, ledger, stock and payment rows are then
// checked.
TEST_F(RegisterTest, RowBecomesCustomerSlipLinesLedgerAndStockRows) {
    const RegisterResult r = registerRecord(validRecord());
    ASSERT_EQ(r.status, RegisterStatus::Registered) << r.message;
    EXPECT_EQ(r.denno, 1);
    EXPECT_EQ(r.message, "記録された伝票番号は、1 です");
    const std::string code = orders::padCustomerCode("1");
    EXPECT_EQ(text("select name from member where code = ?", {data::Value(code)}), "山田 太郎");
    EXPECT_EQ(text("select sname from member where code = ?", {data::Value(code)}), "山田太郎");
    EXPECT_EQ(text("select stel from member where code = ?", {data::Value(code)}), "0312345678");
    EXPECT_EQ(text("select mail from member where code = ?", {data::Value(code)}), "taro@example.jp");
    EXPECT_NE(text("select cbar from member where code = ?", {data::Value(code)}), "");
    EXPECT_EQ(text("select mcode from jyuden where denno = 1"), code);
    EXPECT_EQ(text("select omcode from jyuden where denno = 1"), code);
    EXPECT_EQ(text("select otherkbn || '/' || otherno from jyuden where denno = 1"), "raku/123456-20240105-00000001");
    EXPECT_EQ(scalar("select total from jyuden where denno = 1"), 3543);
    EXPECT_EQ(scalar("select hcode from jyuden where denno = 1"), 4);
    EXPECT_EQ(scalar("select sday from jyuden where denno = 1"), 20240106);
    EXPECT_EQ(count("jyumei"), 5);
    EXPECT_EQ(text("select zgname from jyumei where denno = 1 and line = 2"), "ギフトカード");
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 1 and kubun = 0"), 5);
    EXPECT_GE(scalar("select count(*) from gdai where denno = 1 and kubun = 1 and gcode = 'G1' and suu = 2"), 1);
    // Without payment management the order screen's automatic full payment.
    EXPECT_EQ(scalar("select money from inmoney where denno = 1"), 3543);
}

// A second registration of the same order kind and number is refused. The result carries the first
// slip number, and neither a slip nor a customer is added.
TEST_F(RegisterTest, SameOrderReadTwiceIsRefusedWithTheFirstSlipNumber) {
    ASSERT_EQ(registerRecord(validRecord()).status, RegisterStatus::Registered);
    const RegisterResult again = registerRecord(validRecord());
    EXPECT_EQ(again.status, RegisterStatus::AlreadyRead);
    EXPECT_EQ(again.denno, 1);
    EXPECT_EQ(again.message, "読み込み済みです。（伝票番号:1）");
    EXPECT_EQ(count("jyuden"), 1);
    EXPECT_EQ(count("member"), 1);
}

// Each stored customer shares just one key with the record. Their names differ only in spacing
// (full-width, half-width, none), and all of them are still matched. Customer 80 shares every key
// but has another name, so it is never picked, which shows that the name must agree too.
TEST_F(RegisterTest, CustomerIsMatchedByMailThenTelephoneThenPostalCodeWithTheName) {
    member("50", "山田　太郎", "taro@example.jp", "", "");
    member("60", "山田 太郎", "", "03-1234-5678", "");
    member("70", "山田太郎", "", "", "150-0001");
    member("80", "山田 次郎", "taro@example.jp", "03-1234-5678", "150-0001");  // another name
    const struct {
        std::string mail, tel;
        std::string expected;
    } cases[] = {
        {"taro@example.jp", "03-1234-5678", "50"},  // the mail address decides when there is one
        {"", "03-1234-5678", "60"},
        {"", "", "70"},
    };
    // Numbers the cases so each one gets its own order number in field 2 ("R-1", "R-2", ...) and
    // is not refused as already read.
    int order = 0;
    for (const auto& c : cases) {
        RecordBuilder b = validRecord();
        // Case two has no mail, so the telephone finds 60 and 80, and only 60 has the name. Case
        // three has neither mail nor telephone, so the postal code finds 70 and 80, and 70 is
        // taken.
        b.set(2, "R-" + std::to_string(++order)).set(16, c.mail).set(11, c.tel);
        const RegisterResult r = registerRecord(b);
        ASSERT_EQ(r.status, RegisterStatus::Registered) << r.message;
        EXPECT_EQ(text("select mcode from jyuden where denno = ?", {data::Value(r.denno)}),
                  orders::padCustomerCode(c.expected));
    }
    // Every case had exactly one match with the same name, and single matches are taken by
    // default, so the dialog never opened.
    EXPECT_TRUE(chooser_.asked.empty());
    // Only the four seeded customers exist: no case created a new one.
    EXPECT_EQ(count("member"), 4);
}

// Customers 50 and 51 share name and mail, so each registration here asks the chooser, and the
// answers are queued one test step at a time.
TEST_F(RegisterTest, DuplicateDialogAnswersDecideTheCustomer) {
    member("50", "山田 太郎", "taro@example.jp", "", "");
    member("51", "山田 太郎", "taro@example.jp", "", "");
    const std::string c50 = orders::padCustomerCode("50"), c51 = orders::padCustomerCode("51");

    chooser_.answers = {{DuplicateChoice::UseSelected, c51}};
    RegisterResult r = registerRecord(validRecord().set(2, "A"));
    ASSERT_EQ(r.status, RegisterStatus::Registered);
    EXPECT_EQ(text("select mcode from jyuden where denno = ?", {data::Value(r.denno)}), c51);
    ASSERT_EQ(chooser_.asked.size(), 1u);
    EXPECT_EQ(chooser_.asked[0].tab, 0);
    EXPECT_EQ(chooser_.asked[0].readName, "山田 太郎");
    // Both candidates are offered, c50 before c51.
    EXPECT_EQ(chooser_.asked[0].codes, (std::vector<std::string>{c50, c51}));
    // UseSelected links the slip to c51 and leaves its stored data untouched.
    EXPECT_EQ(text("select adr1 from member where code = ?", {data::Value(c51)}), "旧住所");  // unchanged

    // Overwrite: the read data replace the stored ones; what the record lacks stays.
    chooser_.answers = {{DuplicateChoice::Overwrite, c50}};
    r = registerRecord(validRecord().set(2, "B"));
    ASSERT_EQ(r.status, RegisterStatus::Registered);
    EXPECT_EQ(text("select adr1 from member where code = ?", {data::Value(c50)}), "東京都渋谷区神宮前1-2-3");
    EXPECT_EQ(text("select zip from member where code = ?", {data::Value(c50)}), "150-0001");
    EXPECT_EQ(text("select memo from member where code = ?", {data::Value(c50)}), "大事なメモ");
    // The record carries no memo or tlevel, so the stored values survive the overwrite.
    EXPECT_EQ(scalar("select tlevel from member where code = ?", {data::Value(c50)}), 2);

    chooser_.answers = {{DuplicateChoice::CreateNew, {}}};
    r = registerRecord(validRecord().set(2, "C"));
    ASSERT_EQ(r.status, RegisterStatus::Registered);
    // CreateNew gives the next free code, 52, after the stored 50 and 51.
    EXPECT_EQ(text("select mcode from jyuden where denno = ?", {data::Value(r.denno)}), orders::padCustomerCode("52"));

    // 処理中止: nothing is written.
    chooser_.answers = {{DuplicateChoice::Stop, {}}};
    r = registerRecord(validRecord().set(2, "D"));
    EXPECT_EQ(r.status, RegisterStatus::Stopped);
    // The slips are still those of orders A, B and C, and the customers are still 50, 51 and 52.
    EXPECT_EQ(count("jyuden"), 3);
    EXPECT_EQ(count("member"), 3);

    // With single matches not taken, one candidate is asked about too.
    exec("delete from member where code <> ?", {data::Value(c50)});
    chooser_.asked.clear();
    chooser_.answers = {{DuplicateChoice::UseSelected, c50}};
    r = registerRecord(validRecord().set(2, "E"), false);
    EXPECT_EQ(r.status, RegisterStatus::Registered);
    EXPECT_EQ(chooser_.asked.size(), 1u);
}

TEST_F(RegisterTest, GiftOrderBillsTheBuyerAndShipsToTheRecipient) {
    RecordBuilder b = validRecord();
    b.set(58, "1").set(60, "1");  // postal transfer: the bill goes with the buyer
    // Field 28 set to "1" together with a recipient name (30), postal code (32), address (33) and
    // telephone (37) makes a second customer for the delivery.
    b.set(28, "1").set(30, "鈴木 花子").set(32, "530-0001").set(33, "大阪府大阪市北区梅田1-1").set(37, "06-1111-2222");
    const RegisterResult r = registerRecord(b);
    ASSERT_EQ(r.status, RegisterStatus::Registered) << r.message;
    const std::string mcode = text("select mcode from jyuden where denno = 1");
    const std::string omcode = text("select omcode from jyuden where denno = 1");
    // mcode is the buyer and omcode the recipient, and each is stored as its own customer.
    EXPECT_NE(mcode, omcode);
    EXPECT_EQ(text("select name from member where code = ?", {data::Value(mcode)}), "山田 太郎");
    EXPECT_EQ(text("select name from member where code = ?", {data::Value(omcode)}), "鈴木 花子");
    EXPECT_EQ(text("select zip from member where code = ?", {data::Value(omcode)}), "530-0001");
    // The ledger row is booked under the buyer, not the recipient.
    EXPECT_EQ(text("select mcode from cdai where denno = 1 and line = 1"), mcode);  // the buyer's ledger
}

TEST_F(RegisterTest, FaultsFoundAtRegistrationWriteNothing) {
    // gcode1 names a goods code that is not stored, and the fixture's prepare() is run again
    // before the check. The missing shipping goods is then caught at registration.
    settings_.gcode1 = "S-NONE";
    prepare();
    RegisterResult r = registerRecord(validRecord());
    EXPECT_EQ(r.status, RegisterStatus::Failed);
    EXPECT_EQ(r.message, "送料が未登録です「受注読込設定」で確認してください");

    // gcode1 is set to a value the shipping check accepts, so the next fault comes only from the
    // deleted goods G1.
    settings_.gcode1 = "S99999999999";
    prepare();
    const CheckedRow row = check(validRecord());
    // The registrar checks the goods again at write time instead of trusting the earlier check.
    exec("delete from goods where code = 'G1'");  // gone between check and registration
    ImportRegistrar reg(&chooser_);
    ASSERT_TRUE(reg.prepare());
    r = reg.registerRow(row);
    EXPECT_EQ(r.status, RegisterStatus::Failed);
    EXPECT_EQ(r.message, ":商品番号G1が未登録です");
    // Neither fault leaves a slip or a customer behind.
    EXPECT_EQ(count("jyuden"), 0);
    EXPECT_EQ(count("member"), 0);
}

TEST_F(RegisterTest, FailedWriteLeavesNoHalfSlipAndNoOrphanCustomer) {
    // The trigger makes every insert into jyumei fail, so registration breaks partway. The counts
    // then show that none of the tables it writes, member included, keeps a row.
    exec("create trigger no_lines before insert on jyumei begin select raise(abort, 'disk full'); end");
    const RegisterResult r = registerRecord(validRecord());
    EXPECT_EQ(r.status, RegisterStatus::Failed);
    EXPECT_EQ(r.message, "伝票の記録に失敗しました。");
    for (const char* t : {"jyuden", "jyumei", "member", "cdai", "gdai", "inmoney"}) EXPECT_EQ(count(t), 0) << t;
}

}  // namespace
}  // namespace momiji::importer::test
