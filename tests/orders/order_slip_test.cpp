// Number entry, save, display, delete and return of order slips on a real
// data1.dat.
#include "orders/slip_fixture.h"

#include <functional>

namespace momiji::orders::test {
namespace {

using data::Value;

// Casting to long long makes the call pick Value's long long constructor for an int64_t argument,
// whatever integer type int64_t maps to on the platform.
Value v(int64_t n) { return Value(static_cast<long long>(n)); }

// ---- number entry ------------------------------------------------------------

struct NumberCase {
    // Also used as the generated test name by the lambda at the end of INSTANTIATE_TEST_SUITE_P,
    // so it must stay a valid googletest name: letters, digits and underscores only.
    const char* name;
    std::string typed;
    // Replies the fake prompt hands out in order, one per question shown; it stays empty for cases
    // that must raise no question.
    std::deque<int> answers;
    NumberEntry expected;
    std::string message;  // "" = nothing shown
    int64_t numberAfter;  // txtDenno afterwards (0 = empty)
};

// Adds the NumberCase parameter to SlipTest, so each case gets a fresh fixture and a fresh
// data1.dat.
class NumberEntryTest : public SlipTest, public ::testing::WithParamInterface<NumberCase> {};

// Every case starts from the same seeded tables and checks four things: the NumberEntry result,
// the single message shown (if any), the number left in the header, and whether the screen holds a
// stored slip or an empty new one.
TEST_P(NumberEntryTest, DecidesWhatTheNumberMeans) {
    const NumberCase& c = GetParam();
    // Slips 1, 2 and 6 exist; 3 is a gap used by a card payment, 4 and 5 are free gaps.
    for (int n : {1, 2, 6}) exec("insert into jyuden (denno, mcode, jday) values (?, '           1', 20240101)", {v(n)});
    // This jyucard row is the only difference between gap 3 and gaps 4 and 5. It turns the
    // question into a refusal.
    exec("insert into jyucard (denno, jday, renban) values (3, 20240101, 1)");
    // A leftover remark from the previous slip shows whether enterNumber cleared the screen. Every
    // outcome except Displayed must reset it to "".
    slip_.model.header.memo = "前の伝票";
    prompts_->answers = c.answers;
    EXPECT_EQ(slip_.enterNumber(c.typed), c.expected);
    // An empty expected message means the prompt log must stay empty. Otherwise exactly one
    // message must appear, checked by its full text.
    if (c.message.empty()) {
        EXPECT_TRUE(prompts_->shown.empty()) << joined();
    } else {
        ASSERT_EQ(prompts_->shown.size(), 1u) << joined();
        EXPECT_EQ(prompts_->shown[0].text, c.message);
    }
    // Only Displayed (2) and NewWithNumber (5) leave a number in the header. Every rejected or
    // declined entry leaves 0.
    EXPECT_EQ(slip_.model.header.denno, c.numberAfter);
    // Every outcome but a displayed slip leaves an empty screen.
    if (c.expected != NumberEntry::Displayed) {
        EXPECT_EQ(slip_.model.header.memo, "");
        EXPECT_EQ(slip_.view.mode, "新規");
        EXPECT_FALSE(slip_.model.stored);
    } else {
        EXPECT_EQ(slip_.view.mode, "修正");
        EXPECT_FALSE(slip_.view.dennoEnabled);
        EXPECT_TRUE(slip_.model.stored);
    }
}

// Worked cases: "7" is above the highest slip 6, so NoData. "4" is a free gap, and No gives
// Declined with number 0. "5" is a free gap, and Yes gives NewWithNumber and keeps 5.
INSTANTIATE_TEST_SUITE_P(
    SixCases, NumberEntryTest,
    ::testing::Values(
        NumberCase{"Empty", "", {}, NumberEntry::NewSlip, "", 0},
        NumberCase{"NotANumber", "1a", {}, NumberEntry::NewSlip, "", 0},
        NumberCase{"Zero", "0", {}, NumberEntry::NewSlip, "", 0},
        NumberCase{"Stored", "2", {}, NumberEntry::Displayed, "", 2},
        NumberCase{"AboveTheHighest", "7", {}, NumberEntry::NoData, "該当データがありません", 0},
        NumberCase{"GapWithCardRow", "3", {}, NumberEntry::Refused, "3番は空き受注番号ですが、使用できません。", 0},
        NumberCase{"GapDeclined", "4", {kAnsNo}, NumberEntry::Declined,
                   "4番は空き受注番号です。この番号で新規受注伝票を作成しますか？", 0},
        NumberCase{"GapTaken", "5", {kAnsYes}, NumberEntry::NewWithNumber,
                   "5番は空き受注番号です。この番号で新規受注伝票を作成しますか？", 5}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// Slip 9 exists, so 4 lies below the highest number and counts as a gap. After Yes, recording must
// keep 4 instead of taking 10.
TEST_F(SlipTest, GapNumberIsUsedAndLogged) {
    exec("insert into jyuden (denno, mcode) values (9, '           1')");
    prompts_->answers = {kAnsYes};
    ASSERT_EQ(slip_.enterNumber("4"), NumberEntry::NewWithNumber);
    fillValidSlip();
    EXPECT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(slip_.model.header.denno, 4);
    EXPECT_EQ(scalar("select count(*) from jyuden where denno = 4"), 1);
    // The log line for a gap number carries the trailing gap marker. The plain first-slip log
    // checked in the next test has no such suffix.
    EXPECT_EQ(text("select memo from operatlog where kubun = 1"), "受注番号:4　受注顧客:1　金額:4180 空き番号");
}

// ---- save and display -------------------------------------------------------------

TEST_F(SlipTest, EmptyDatabaseGivesSlipNumberOneAndCustomerOne) {
    // On empty tables both counters start at 1. Customer codes are stored right-aligned in a
    // 12-character, space-padded field, which gives eleven spaces then "1".
    const int64_t n = recordValidSlip();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(text("select code from member"), "           1");
    EXPECT_EQ(slip_.model.customers[0].code, "           1");
    EXPECT_EQ(slip_.view.mode, "修正");
    // A first save of a new slip raises only the record confirmation.
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"記録します"});
    EXPECT_EQ(text("select memo from operatlog where kubun = 1"), "受注番号:1　受注顧客:1　金額:4180");
}

TEST_F(SlipTest, SaveThenDisplayGivesBackTheSlip) {
    // Settings are read by loadSettings, so the sysfile update only takes effect after that call.
    // A ysite of 30 is what makes the due date fall at shipping + 30 days below.
    exec("update sysfile set ysite = 30");
    slip_.loadSettings();
    // New numbers follow the highest slip and the highest customer code.
    exec("insert into jyuden (denno, mcode) values (7, '           5')");
    exec("insert into member (code, name) values ('           5', '鈴木')");
    fillValidSlip();
    SlipHeader& h = slip_.model.header;
    h.baitai = "5";
    h.hcode = 9;
    h.htime = 2;
    h.chilled = 1;
    // Entered with hyphens. It must come back as "123456789012", so the separators are dropped on
    // save.
    h.okurino = "1234-5678-9012";
    h.flnama = true;
    h.sout = true;
    h.otherkbn = "raku";
    h.otherno = "R-100";
    // A blank grid row, so it is skipped when lines are numbered. The stored lines close up to
    // 1..4.
    slip_.model.rows.push_back(OrderLine{});
    slip_.model.rows.push_back(line("G2", 2, 500));
    slip_.model.rows.back().memo = "のし付き";
    // A fractional unit price must survive as the text "123.45".
    slip_.model.rows.back().stanka = 123.45;
    OrderLine free = line(kFreeTextGoodsCode, 1, 300);
    free.zgname = "手書きの品";
    slip_.model.rows.push_back(free);
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    const int64_t n = slip_.model.header.denno;
    ASSERT_EQ(n, 8);

    // Header as stored.
    EXPECT_EQ(text("select okurino from jyuden where denno = 8"), "123456789012");
    EXPECT_EQ(scalar("select total from jyuden where denno = 8"), 4180);
    EXPECT_EQ(scalar("select hcode from jyuden where denno = 8"), 9);
    EXPECT_EQ(scalar("select denku from jyuden where denno = 8"), 0);
    EXPECT_EQ(scalar("select kakitomemoney from jyuden where denno = 8"), 0);
    // Both the ordering code and the receiving code get the single newly created customer, code 6.
    EXPECT_EQ(text("select mcode from jyuden where denno = 8"), "           6");
    EXPECT_EQ(text("select omcode from jyuden where denno = 8"), "           6");
    // Grid rows 1, 3, 5, 6 become lines 1..4.
    EXPECT_EQ(scalar("select count(*) from jyumei where denno = 8"), 4);
    EXPECT_EQ(text("select gcode from jyumei where denno = 8 and line = 3"), "G2");
    EXPECT_EQ(text("select zgname from jyumei where denno = 8 and line = 4"), "手書きの品");
    EXPECT_EQ(text("select zgname from jyumei where denno = 8 and line = 1"), "");
    EXPECT_EQ(text("select stanka from jyumei where denno = 8 and line = 3"), "123.45");
    // Ledger rows: one per line, dated with the shipping date; stock rows with the quantities.
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 8 and kubun = 0 and mcode = '           6' and day = ?",
                     {Value(todayYmd())}),
              4);
    EXPECT_EQ(scalar("select count(*) from gdai where denno = 8 and kubun = 1 and day = ?", {Value(todayYmd())}), 4);
    EXPECT_EQ(scalar("select suu from gdai where denno = 8 and line = 1"), 3);
    // Automatic full payment, dated with the derived payment-due date (shipping + 30 days).
    const int due = fnAddMonthDay(todayYmd(), 0, 30, false);
    EXPECT_EQ(scalar("select nday from jyuden where denno = 8"), due);
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = 8"), 1);
    // The automatic payment covers the whole 4180 total in one inmoney row, and a single kubun 3
    // ledger row mirrors it.
    EXPECT_EQ(scalar("select money from inmoney where denno = 8 and nday = ? and pcode = 7", {Value(due)}), 4180);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 8 and kubun = 3 and line = 1 and day = ?", {Value(due)}),
              1);
    // The customer's last-order defaults.
    EXPECT_EQ(scalar("select lastbaitai from member where code = '           6'"), 5);
    EXPECT_EQ(scalar("select lasthcode from member where code = '           6'"), 9);

    // Displayed again from the database.
    OrderSlip other(&screen_);
    other.loadSettings();
    ASSERT_TRUE(other.display(8));
    const SlipModel& m = other.model;
    EXPECT_EQ(m.header.jday, todayYmd());
    EXPECT_EQ(m.header.baitai, "5");
    EXPECT_EQ(m.header.okurino, "123456789012");
    EXPECT_EQ(m.header.chilled, 1);
    EXPECT_TRUE(m.header.flnama);
    EXPECT_TRUE(m.header.sout);
    EXPECT_EQ(m.header.memo3, "お急ぎ");
    // These totals are consistent with each other: total 4180 = ttotal 3800 + stax 380, and ttotal
    // 3800 = gtotalzn 3000 + souryouzn 800.
    EXPECT_EQ(m.totals.total, 4180);
    EXPECT_EQ(m.totals.stax, 380);
    EXPECT_EQ(m.totals.ttotal, 3800);
    EXPECT_EQ(m.totals.gtotalzn, 3000);
    EXPECT_EQ(m.totals.souryouzn, 800);
    EXPECT_EQ(m.totals.taxtotal, 380);
    // Four rows come back; the blank grid row is not restored.
    ASSERT_EQ(m.rows.size(), 4u);
    EXPECT_EQ(m.rows[0].gname, "りんご");
    EXPECT_EQ(m.rows[0].unit, "箱");
    EXPECT_EQ(m.rows[1].gkubun, GoodsKind::Shipping);
    EXPECT_EQ(m.rows[2].memo, "のし付き");
    EXPECT_EQ(m.rows[3].gname, "手書きの品");
    EXPECT_EQ(m.rows[0].toutmoney, 3300);
    EXPECT_EQ(m.customers[0].name, "山田　太郎");
    EXPECT_EQ(m.customers[0].tel, "03-1234-5678");
    // With no separate receiver entered, the second panel holds the same customer code as the
    // first.
    EXPECT_EQ(m.customers[1].code, m.customers[0].code);
    EXPECT_EQ(other.view.mode, "修正");
    // The source text joins the otherkbn label with otherno. Unknown kinds get the fallback shown
    // in the next test.
    EXPECT_EQ(other.view.source, "楽天：R-100");
    EXPECT_EQ(other.view.timeName, "14-16時");
    EXPECT_EQ(other.view.baitaiName, "新聞");
    // A slip just loaded from the database must not count as edited.
    EXPECT_FALSE(other.hasChanged());
}

// The slip is recorded once, then each case rewrites its columns and mailsend rows and displays it
// again to read the marks.
TEST_F(SlipTest, DisplayShowsPrintAndMailMarks) {
    const int64_t n = recordValidSlip();
    struct Case {
        const char* update;
        std::vector<int> mails;
        bool okuri, yufuri;
        const char* nouhin;
        const char* mail;
        const char* source;
    } cases[] = {
        {"oflag = 1, uflag = 1, nflag = 1, otherkbn = 'yahoo', otherno = 'Y1'", {0}, true, true, "納請印",
         "受/送信済", "ヤフー：Y1"},
        {"oflag = 1, hcode = 99, n2flag = 1, otherkbn = 'tpro', otherno = 'T1'", {1}, false, false, "納品印",
         "出/送信済", "通販プロ：T1"},
        {"nflag = 1, n2flag = 1, otherkbn = 'user', otherno = 'U1'", {0, 1}, false, false, "請/納印",
         "受/出送信済", "ユーザデータ：U1"},
        {"otherkbn = 'abc', otherno = 'Z9'", {}, false, false, "", "", "不明データ：abc：Z9"},
    };
    for (const auto& c : cases) {
        // Each case sets only some columns, so every flag is reset first; otherwise earlier cases
        // would leak into later ones. hcode goes back to 13 because the second case changes it.
        exec("update jyuden set oflag = 0, uflag = 0, nflag = 0, n2flag = 0, hcode = 13");
        exec(std::string("update jyuden set ") + c.update);
        // mailsend kubun 0 and 1 select the two halves of the mail mark. Clearing first keeps each
        // case's set exact.
        exec("delete from mailsend");
        for (int k : c.mails) exec("insert into mailsend (denno, kubun) values (?, ?)", {v(n), Value(k)});
        ASSERT_TRUE(slip_.display(n));
        // The second case shows that oflag = 1 alone does not light okuriMark when hcode is 99.
        EXPECT_EQ(slip_.view.okuriMark, c.okuri) << c.update;
        EXPECT_EQ(slip_.view.yufuriMark, c.yufuri) << c.update;
        EXPECT_EQ(slip_.view.nouhinMark, c.nouhin) << c.update;
        EXPECT_EQ(slip_.view.mailMark, c.mail) << c.update;
        EXPECT_EQ(slip_.view.source, c.source) << c.update;
    }
}

TEST_F(SlipTest, SlipWithoutShippingDateWritesNoStockRowsUntilItGetsOne) {
    fillValidSlip();
    // A shipping date of 0 suppresses the gdai stock rows, but the cdai rows are still written,
    // dated today.
    slip_.model.header.sday = 0;
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select count(*) from gdai"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0 and day = ?", {Value(todayYmd())}), 2);

    // The shipping date is two days ahead. On the second save the gdai rows appear with that date,
    // and the cdai rows are rewritten rather than doubled.
    const int ship = fnAddMonthDay(todayYmd(), 0, 2, false);
    slip_.model.header.sday = ship;
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select count(*) from gdai where kubun = 1 and day = ?", {Value(ship)}), 2);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0"), 2);
    // The automatic payment is replaced, not added.
    EXPECT_EQ(scalar("select count(*) from inmoney"), 1);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 3"), 1);
}

TEST_F(SlipTest, ManagedCustomerGetsNoAutomaticPayment) {
    // sysfile inmoney = 1 makes new customers managed. For them the save writes no automatic
    // payment and keeps the typed due date.
    exec("update sysfile set inmoney = 1");
    slip_.loadSettings();
    fillValidSlip();
    // Ten days is deliberately different from any derived due date, so the check below proves the
    // typed value was stored.
    slip_.model.header.nday = fnAddMonthDay(todayYmd(), 0, 10, false);
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select inmoney from member"), 1);
    EXPECT_EQ(scalar("select count(*) from inmoney"), 0);
    // The typed due date is kept when payments are managed.
    EXPECT_EQ(scalar("select nday from jyuden"), slip_.model.header.nday);
    EXPECT_TRUE(slip_.model.customers[0].inmoneyMember);
}

TEST_F(SlipTest, ChangedParcelFieldsResetThePostOfficeDates) {
    const int64_t n = recordValidSlip();
    // Printed dates and output flags are set directly in the table to stand for work already done
    // on the parcel.
    exec("update jyuden set hikiday = 20240105, kouday = 20240106, matomeday = 20240107, oflag = 1, "
         "nflag = 1, cflag = 1, npcsv = 1");
    // A change outside the parcel fields keeps every flag.
    ASSERT_TRUE(slip_.display(n));
    slip_.model.header.memo3 = "変更";
    // Two OK acknowledgements are queued ahead of the Yes that confirms the save.
    prompts_->answers = {kAnsOk, kAnsOk, kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select hikiday from jyuden"), 20240105);
    EXPECT_EQ(scalar("select kouday from jyuden"), 20240106);
    EXPECT_EQ(scalar("select oflag + nflag + cflag + npcsv from jyuden"), 4);
    // A handling mark is a parcel field.
    slip_.model.header.flkoware = true;
    prompts_->answers = {kAnsOk, kAnsOk, kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select hikiday from jyuden"), 0);
    EXPECT_EQ(scalar("select kouday from jyuden"), 0);
    EXPECT_EQ(scalar("select matomeday from jyuden"), 20240107);
    EXPECT_EQ(scalar("select oflag + nflag + cflag + npcsv from jyuden"), 4);
    // Updates log with kubun 2. Ordering by rowid descending picks the most recent of the two
    // saves.
    EXPECT_EQ(text("select memo from operatlog where kubun = 2 order by rowid desc"), "受注番号:1　受注顧客:1　金額:4180");
}

// hasChanged compares the model with what was last displayed. Each edit therefore starts from a
// fresh display, which also throws away the previous edit.
TEST_F(SlipTest, HasChangedFollowsHeaderLinesAndAddresses) {
    const int64_t n = recordValidSlip();
    EXPECT_FALSE(slip_.hasChanged());
    struct Edit {
        const char* what;
        std::function<void(SlipModel&)> apply;
    } edits[] = {
        {"remark", [](SlipModel& m) { m.header.memo = "x"; }},
        {"quantity", [](SlipModel& m) { m.rows[0].suu = 4; }},
        {"new line", [](SlipModel& m) { m.rows.push_back(SlipTest::line("G2", 1, 500)); }},
        {"address", [](SlipModel& m) { m.customers[0].adr3 = "ビル"; }},
        {"mail", [](SlipModel& m) { m.customers[0].mail = "a@example.jp"; }},
        {"label kind", [](SlipModel& m) { m.header.hcode = 99; }},
    };
    for (const auto& e : edits) {
        ASSERT_TRUE(slip_.display(n));
        EXPECT_FALSE(slip_.hasChanged()) << e.what;
        e.apply(slip_.model);
        EXPECT_TRUE(slip_.hasChanged()) << e.what;
    }
    // A new slip always counts as changed.
    slip_.clear();
    EXPECT_TRUE(slip_.hasChanged());
}

// ---- failures -------------------------------------------------------------------

TEST_F(SlipTest, FailureMidwayWritesNothingAndKeepsTheScreen) {
    // Stock rows are written after the customer, the number, the header and the lines.
    exec("create trigger refuse_gdai before insert on gdai begin select raise(abort, 'gdai refused'); end");
    fillValidSlip();
    // A different receiver creates a second new customer, so a rollback has to undo two customer
    // codes.
    slip_.model.customers[kReceivingTab].name = "佐藤花子";
    slip_.model.customers[kReceivingTab].tel = "06-1111-2222";
    const SlipModel before = slip_.model;
    prompts_->answers = {kAnsOk, kAnsYes};
    EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
    const auto texts = prompts_->texts();
    ASSERT_FALSE(texts.empty());
    // rfind with position 0 is a starts-with test: the failure text must begin with the failure
    // line and then include the database error.
    EXPECT_EQ(texts.back().rfind("記録に失敗しました！\n", 0), 0u) << texts.back();
    EXPECT_NE(texts.back().find("gdai refused"), std::string::npos);
    // The model, including number and customer codes, must be exactly as before, so a retry starts
    // clean.
    EXPECT_TRUE(slip_.model == before);
    for (const char* table : {"jyuden", "jyumei", "member", "cdai", "gdai", "inmoney"})
        EXPECT_EQ(scalar(std::string("select count(*) from ") + table), 0) << table;
    // Nothing was consumed: the retry gets number 1 and customer codes 1 and 2.
    exec("drop trigger refuse_gdai");
    prompts_->answers = {kAnsOk, kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(slip_.model.header.denno, 1);
    // The retry gives the receiver code 2, and mlflg is 1 only on the ordering customer.
    EXPECT_EQ(text("select omcode from jyuden"), "           2");
    EXPECT_EQ(scalar("select mlflg from member where code = '           2'"), 0);
    EXPECT_EQ(scalar("select mlflg from member where code = '           1'"), 1);
}

TEST_F(SlipTest, FailedSaveOfAStoredSlipLeavesTheStoredRows) {
    const int64_t n = recordValidSlip();
    // Updating a stored slip fails at its payment rows. The checks below require the old header,
    // line, stock rows and old payment to survive.
    exec("create trigger refuse_inmoney before insert on inmoney begin select raise(abort, 'no'); end");
    slip_.model.header.memo3 = "変更後";
    slip_.model.rows[0].suu = 9;
    const SlipModel before = slip_.model;
    EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
    EXPECT_TRUE(slip_.model == before);
    EXPECT_EQ(text("select memo3 from jyuden where denno = ?", {v(n)}), "お急ぎ");
    EXPECT_EQ(scalar("select suu from jyumei where line = 1"), 3);
    EXPECT_EQ(scalar("select count(*) from gdai"), 2);
    EXPECT_EQ(scalar("select count(*) from inmoney"), 1);
}

TEST_F(SlipTest, SlipNumberRangeEnds) {
    // With 99999999 already taken no next slip number exists. The save fails before any customer
    // is added and leaves the model untouched.
    exec("insert into jyuden (denno, mcode) values (99999999, 'x')");
    fillValidSlip();
    const SlipModel before = slip_.model;
    EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
    EXPECT_EQ(prompts_->texts().back(), "これ以上の伝票を作成できません");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 1);
    EXPECT_EQ(scalar("select count(*) from member"), 0);
    EXPECT_TRUE(slip_.model == before);
}

TEST_F(SlipTest, NumberTakenMeanwhileAsksToOverwrite) {
    struct Case {
        int answer;
        int64_t expectedNumber;
        int64_t slipsAfter;
    } cases[] = {{kAnsYes, 11, 3}, {kAnsNo, 4, 2}};
    for (const auto& c : cases) {
        exec("delete from jyuden");
        exec("delete from member");
        // Slip 10 makes 4 a gap, so enterNumber accepts it after the Yes.
        exec("insert into jyuden (denno, mcode, memo3) values (10, 'x', '他の伝票')");
        prompts_->answers = {kAnsYes};
        ASSERT_EQ(slip_.enterNumber("4"), NumberEntry::NewWithNumber);
        fillValidSlip();
        // Another workstation takes number 4 before this one records.
        exec("insert into jyuden (denno, mcode, memo3, oflag) values (4, 'y', '先に記録', 1)");
        // The log is cleared so shown[1] is the second message of record(): the overwrite
        // question, answered with c.answer.
        prompts_->shown.clear();
        prompts_->answers = {kAnsYes, c.answer};
        ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
        ASSERT_GE(prompts_->shown.size(), 2u);
        EXPECT_EQ(prompts_->shown[1].text,
                  "受注番号 4 は既に存在します。\n\n新規の受注番号で、伝票を作成しますか？\n\n"
                  "はい　：新規で受注番号\nいいえ：伝票番号 4 番で上書き");
        EXPECT_EQ(slip_.model.header.denno, c.expectedNumber);
        EXPECT_EQ(scalar("select count(*) from jyuden"), c.slipsAfter);
        EXPECT_EQ(text("select memo3 from jyuden where denno = ?", {v(c.expectedNumber)}), "お急ぎ");
        // An overwritten number is a new slip: no flags of the other one stay.
        EXPECT_EQ(scalar("select oflag from jyuden where denno = ?", {v(c.expectedNumber)}), 0);
    }
}

TEST_F(SlipTest, NumberTakenWhileReservingIsReadAgain) {
    // Another workstation takes number 1 just as this one writes its stub row.
    exec("create table taken (n integer)");
    // The taken table lets the trigger fire once only. It inserts the competing row 1 and then
    // uses RAISE(FAIL), which ends the insert with an error but keeps the row the trigger wrote,
    // so the save must read again and settle on 2.
    exec("create trigger take_first before insert on jyuden when new.denno = 1 and "
         "not exists (select 1 from taken) begin "
         "insert into taken values (1); "
         "insert into jyuden (denno, mcode, memo3) values (1, 'other', '他の端末'); "
         "select raise(fail, 'taken'); end");
    fillValidSlip();
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(slip_.model.header.denno, 2);
    EXPECT_EQ(text("select memo3 from jyuden where denno = 1"), "他の端末");
    EXPECT_EQ(text("select memo3 from jyuden where denno = 2"), "お急ぎ");
}

TEST_F(SlipTest, CustomerCodeRangeEnds) {
    // 999999999999 fills all 12 code positions, so no next customer code exists. Nothing is
    // written and the model is unchanged.
    exec("insert into member (code, name) values ('999999999999', '最後')");
    fillValidSlip();
    const SlipModel before = slip_.model;
    EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
    EXPECT_EQ(prompts_->texts().back(), "これ以上の顧客を作成できません");
    EXPECT_EQ(scalar("select count(*) from member"), 1);
    EXPECT_EQ(scalar("select count(*) from jyuden"), 0);
    EXPECT_TRUE(slip_.model == before);
}

TEST_F(SlipTest, LetterCodesAreAskedForAndACancelStops) {
    // With mno = 0 codes are not numbered automatically. A save with no typed code fails, and the
    // typed "abc" is stored right-aligned with nine spaces.
    exec("update sysfile set mno = 0");
    slip_.loadSettings();
    fillValidSlip();
    EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
    EXPECT_EQ(scalar("select count(*) from member"), 0);
    screen_.typedCodes = {"abc"};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(text("select code from member"), "         abc");
}

// ---- delete and return ------------------------------------------------------------

TEST_F(SlipTest, DeleteRemovesTheSlipAndItsRows) {
    const int64_t n = recordValidSlip();
    // A mailsend row is added so the delete can be checked to remove it along with the slip's
    // other rows.
    exec("insert into mailsend (denno, kubun) values (?, 0)", {v(n)});
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    ASSERT_TRUE(slip_.deleteSlip()) << joined();
    EXPECT_EQ(prompts_->shown.back().text, "削除します");
    // The confirmation defaults to No, so an unanswered prompt keeps the slip.
    EXPECT_EQ(prompts_->shown.back().defaultAnswer, kAnsNo);
    for (const char* table : {"jyuden", "jyumei", "cdai", "gdai", "inmoney", "mailsend"})
        EXPECT_EQ(scalar(std::string("select count(*) from ") + table), 0) << table;
    EXPECT_EQ(scalar("select count(*) from member"), 1);  // slips never delete customers
    EXPECT_EQ(text("select memo from operatlog where kubun = 3"), "受注番号:1　受注顧客:1　金額:4180");
    EXPECT_EQ(slip_.view.mode, "新規");
    EXPECT_EQ(slip_.model.header.denno, 0);
}

TEST_F(SlipTest, DeleteChecksAndAnnouncements) {
    const int64_t n = recordValidSlip();
    // Default answer of the confirmation is No: nothing is deleted.
    prompts_->shown.clear();
    EXPECT_FALSE(slip_.deleteSlip());
    EXPECT_EQ(scalar("select count(*) from jyuden"), 1);

    // The printed dates produce two notices before the confirmation. The date 20240105 is shown as
    // 2024/01/05.
    exec("update jyuden set hikiday = 20240105, matomeday = 20240110");
    ASSERT_TRUE(slip_.display(n));
    prompts_->shown.clear();
    prompts_->answers = {kAnsOk, kAnsOk, kAnsNo};
    EXPECT_FALSE(slip_.deleteSlip());
    ASSERT_EQ(prompts_->shown.size(), 3u);
    EXPECT_EQ(prompts_->shown[0].text,
              "引受局控(2024/01/05)が印刷済みです。\n\n削除した場合は、もう一度「引受局控」を印刷してください。");
    EXPECT_EQ(prompts_->shown[1].text, "まとめ送金・差出データ出力済みです。");

    // A slip with otherkbn 'wiz' is refused with a single message and no confirmation.
    exec("update jyuden set otherkbn = 'wiz'");
    ASSERT_TRUE(slip_.display(n));
    prompts_->shown.clear();
    EXPECT_FALSE(slip_.deleteSlip());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"削除は出来ません。"});

    // Payments of a managed customer keep the slip.
    exec("update jyuden set otherkbn = ''");
    // Both settings must be on for the customer to count as managed; loadSettings then display
    // turns the stored payment into model.paid.
    exec("update sysfile set inmoney = 1");
    exec("update member set inmoney = 1");
    slip_.loadSettings();
    ASSERT_TRUE(slip_.display(n));
    EXPECT_TRUE(slip_.model.paid);
    prompts_->shown.clear();
    EXPECT_FALSE(slip_.deleteSlip());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"入金処理がされています。\n\n削除出来ません。"});
    EXPECT_EQ(scalar("select count(*) from jyuden"), 1);
}

TEST_F(SlipTest, ReturnCopiesTheLedgerRowsAndDeletingItRestoresTheOrder) {
    // zaiko = 1 adds the stock notes to the return's confirmations and makes the stocktaking check
    // apply.
    exec("update sysfile set zaiko = 1");
    slip_.loadSettings();
    const int64_t n = recordValidSlip();
    const int returnDay = fnAddMonthDay(todayYmd(), 0, 3, false);
    ASSERT_TRUE(slip_.display(n));
    // Return mode plus a return date turns the next save into a return: denku 2, hday stored, and
    // kubun 2 copies of each line's ledger and stock rows dated on the return day.
    slip_.model.returnMode = true;
    slip_.model.header.hday = returnDay;
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(prompts_->texts().back(), "記録します\n注意）返品後は、在庫が増えます。");
    EXPECT_EQ(scalar("select denku from jyuden"), 2);
    EXPECT_EQ(scalar("select hday from jyuden"), returnDay);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 2 and day = ? and mcode = '           1'",
                     {Value(returnDay)}),
              2);
    // Summing suu over both return stock rows gives 4, so the return copies the original line
    // quantities.
    EXPECT_EQ(scalar("select sum(suu) from gdai where kubun = 2 and day = ?", {Value(returnDay)}), 4);
    // The original kubun 0 and kubun 1 rows stay alongside the return rows.
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0"), 2);
    EXPECT_EQ(scalar("select count(*) from gdai where kubun = 1"), 2);
    EXPECT_EQ(slip_.view.mode, "返品");
    EXPECT_TRUE(slip_.model.returnMode);
    // Recording the return again replaces its rows.
    prompts_->answers = {kAnsYes};
    // A second save in return mode replaces the kubun 2 rows, so both counts stay at 2.
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 2"), 2);
    EXPECT_EQ(scalar("select count(*) from gdai where kubun = 2"), 2);

    // A returned slip cannot be deleted as an order slip.
    slip_.model.returnMode = false;
    prompts_->shown.clear();
    EXPECT_FALSE(slip_.deleteSlip());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"返品処理がされています。\n\n削除出来ません。"});

    // Deleting in return mode undoes the return alone.
    slip_.model.returnMode = true;
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    ASSERT_TRUE(slip_.deleteSlip()) << joined();
    EXPECT_EQ(prompts_->texts().back(), "削除します\n注意）返品伝票削除後は、在庫が減ります。");
    EXPECT_EQ(scalar("select denku from jyuden"), 0);
    EXPECT_EQ(scalar("select hday from jyuden"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from gdai where kubun = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0"), 2);
    EXPECT_EQ(scalar("select count(*) from gdai where kubun = 1"), 2);
    EXPECT_EQ(scalar("select count(*) from jyumei"), 2);
}

// ---- both tabs naming one customer -------------------------------------------------

TEST_F(SlipTest, BothTabsOfOneCustomerWriteItsRowOnceWithWhatTheOperatorChanged) {
    struct Case {
        const char* name;
        std::function<void(CustomerPanel& ordering, CustomerPanel& receiving)> edit;
        // name, tel and adr3 joined with "/"; an empty adr3 leaves a trailing slash.
        std::string stored;  // name/tel/adr3 of the member row afterwards
        // True only where both tabs set the same field to different values. The ordering tab's
        // value is stored and a message names the field.
        bool told;           // the operator is told that the ordering tab wins
    };
    const Case cases[] = {
        {"受注先で氏名を変更（確認済み）", [](CustomerPanel& o, CustomerPanel&) { o.name = "山田　次郎"; },
         "山田　次郎/03-1234-5678/", false},
        {"送り先で住所を変更", [](CustomerPanel&, CustomerPanel& r) { r.adr3 = "２階"; },
         "山田　太郎/03-1234-5678/２階", false},
        {"それぞれ別の項目を変更",
         [](CustomerPanel& o, CustomerPanel& r) {
             o.tel = "03-9999-0000";
             r.adr3 = "３階";
         },
         "山田　太郎/03-9999-0000/３階", false},
        {"同じ項目を違う内容に変更",
         [](CustomerPanel& o, CustomerPanel& r) {
             o.tel = "03-1111-0000";
             r.tel = "03-2222-0000";
         },
         "山田　太郎/03-1111-0000/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both tables and the screen makes each case start again from slip 1 and customer
        // 1.
        exec("delete from member");
        exec("delete from jyuden");
        slip_.clear();
        const int64_t n = recordValidSlip();
        ASSERT_TRUE(slip_.display(n));
        // Precondition for every case: both tabs name the one customer the save created.
        ASSERT_EQ(slip_.model.customers[kOrderingTab].code, slip_.model.customers[kReceivingTab].code);
        c.edit(slip_.model.customers[kOrderingTab], slip_.model.customers[kReceivingTab]);
        prompts_->shown.clear();
        // Replaces the queued answers: every Yes/No question gets Yes and every notice gets OK,
        // whatever their number or order.
        prompts_->answerFor = [](const momiji::test::ShownMessage& m) {
            return m.buttons == MsgButtons::YesNo ? kAnsYes : kAnsOk;
        };
        ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
        EXPECT_EQ(text("select name || '/' || tel || '/' || adr3 from member"), c.stored);
        // The stored sname must match searchName applied to the stored name, so it follows a
        // changed name.
        EXPECT_EQ(text("select sname from member"), searchName(text("select name from member")));
        bool told = false;
        for (const auto& t : prompts_->texts())
            if (t.rfind("受注先と送り先は同じ顧客ですが", 0) == 0) {
                told = true;
                EXPECT_NE(t.find("電話番号"), std::string::npos) << t;
            }
        EXPECT_EQ(told, c.told) << joined();
        // The screen shows the row as stored, on both tabs.
        EXPECT_EQ(slip_.model.customers[kReceivingTab].tel, slip_.model.customers[kOrderingTab].tel);
        EXPECT_EQ(slip_.model.customers[kReceivingTab].name, slip_.model.customers[kOrderingTab].name);
    }
}

// ---- messages as the check list names them --------------------------------------------

TEST_F(SlipTest, BothMissingBulkRemittanceCodesAreNamed) {
    fillValidSlip();
    // With these header codes both missing remittance settings are reported in one pass rather
    // than stopping at the first. The check then returns Stopped and launches the settings program
    // recorded in screen_.started.
    slip_.model.header.pcode = 2;
    slip_.model.header.hcode = 6;
    slip_.model.header.chcode = 1;
    EXPECT_EQ(slip_.checkBeforeRecord().status, RecordStatus::Stopped);
    EXPECT_EQ(prompts_->texts(),
              (std::vector<std::string>{"まとめ送金差出人コードが設定されていません。\n\n「郵便業務設定１」で設定できます。",
                                        "まとめ送金局所コードが設定されていません。\n\n「郵便業務設定１」で設定できます。"}));
    EXPECT_EQ(screen_.started, std::vector<std::string>{"kihonset.exe 13"});
}

TEST_F(SlipTest, StocktakingQuestionIsAskedForAReturnToo) {
    exec("update sysfile set zaiko = 1");
    slip_.loadSettings();
    const int64_t n = recordValidSlip();
    // A stocktaking slip on today's date makes a return dated today raise the question. No stops
    // the save and leaves denku at 0.
    exec("insert into tanaden (denno, day) values (1, ?)", {Value(todayYmd())});
    exec("insert into tanamei (denno, gcode, suu) values (1, 'G1', 10)");
    ASSERT_TRUE(slip_.display(n));
    slip_.model.returnMode = true;
    slip_.model.header.hday = todayYmd();
    prompts_->shown.clear();
    prompts_->answers = {kAnsNo};
    EXPECT_EQ(slip_.record().status, RecordStatus::Stopped);
    EXPECT_EQ(prompts_->texts(),
              std::vector<std::string>{"既に同じ日付で棚卸伝票が存在します。記録しますか？\n記録後の在庫は変動しません"});
    EXPECT_EQ(scalar("select denku from jyuden"), 0);
}

TEST_F(SlipTest, AReturnDateIsStoredOnlyWithTheReturn) {
    const int64_t n = recordValidSlip();
    ASSERT_TRUE(slip_.display(n));
    // The return box was ticked and unticked: its date stays in the field.
    slip_.model.header.hday = todayYmd();
    EXPECT_FALSE(slip_.hasChanged());
    slip_.model.header.memo3 = "返品取りやめ";
    prompts_->answers = {kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(text("select denku || '/' || hday || '/' || memo3 from jyuden"), "0/0/返品取りやめ");
}

}  // namespace
}  // namespace momiji::orders::test
