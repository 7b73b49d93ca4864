// The checks before recording: each with its message, and whether it stops.
#include <functional>

#include "orders/slip_fixture.h"

namespace momiji::orders::test {
namespace {

// One row of the parameterised suite: a change applied on top of the valid slip, a prompt text
// that must be among those shown, and whether checkBeforeRecord must end Stopped rather than
// Saved. The defaulted members let most rows give only the first four values.
struct CheckCase {
    const char* name;
    // Receives the fixture as well as the slip, so a setup can store a slip or run SQL first.
    // Setups that need storeAndShow cast the fixture to CheckListTest, which is its real type
    // here.
    std::function<void(SlipTest&, OrderSlip&)> setup;
    // Compared whole against each shown text, so every newline and full-width character must match
    // exactly.
    std::string message;  // a text that must be shown
    bool stops;
    // Pushed onto the prompter's queue after setup has run. A record made inside setup therefore
    // cannot take them, and they answer the questions of checkBeforeRecord in the order asked.
    std::deque<int> answers = {};
    // Optional extra assertion on the model after the check, for rows where the check or the
    // queued answer changes a field, such as sday or cday becoming 0.
    std::function<void(OrderSlip&)> after = nullptr;  // what the check left in the model
};

// Joining the fixture with WithParamInterface gives every row the same freshly seeded database
// from SetUp.
class CheckListTest : public SlipTest, public ::testing::WithParamInterface<CheckCase> {
public:
    // A stored slip on screen, with its messages forgotten.
    void storeAndShow() {
        // recordValidSlip calls fillValidSlip again and records through record(), so the slip gets
        // a denno and stored rows that later checks compare against.
        recordValidSlip();
        // Forgets the prompts raised while recording, so the find in ShowsItsMessage can only
        // match texts produced by the check under test.
        prompts_->shown.clear();
    }
    using SlipTest::exec;
};

TEST_P(CheckListTest, ShowsItsMessage) {
    const CheckCase& c = GetParam();
    // Filled first so that setup changes only one thing on a slip that otherwise passes every
    // check, as ValidSlipPassesEveryCheckSilently shows.
    fillValidSlip();
    c.setup(*this, slip_);
    for (int a : c.answers) prompts_->answers.push_back(a);
    // Only checkBeforeRecord runs here, not record(), so a Saved status means the checks let the
    // slip through.
    const RecordOutcome r = slip_.checkBeforeRecord();
    const auto texts = prompts_->texts();
    // Other prompts may appear too; the row only requires its own text among them. joined() lists
    // every shown text when it fails.
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end())
        << "expected: " << c.message << "\nshown:\n" << joined();
    // Only Stopped or Saved can pass; any other status fails the row whichever way stops is set.
    EXPECT_EQ(r.status, c.stops ? RecordStatus::Stopped : RecordStatus::Saved) << joined();
    if (c.after) c.after(slip_);
}

// todayYmd() is a yyyymmdd number, so dividing by 10000 leaves the year, e.g. 20240517 / 10000 =
// 2024.
const int thisYear = todayYmd() / 10000;
// December 15 of the previous year, e.g. 20231215 when thisYear is 2024. It is a real date in
// every year, and the expected message of OrderDateOfAnotherYear names thisYear - 1.
const int lastYearDay = (thisYear - 1) * 10000 + 1215;

INSTANTIATE_TEST_SUITE_P(
    EveryCheck, CheckListTest,
    ::testing::Values(
        CheckCase{"Wiz", [](SlipTest&, OrderSlip& s) { s.model.header.otherkbn = "wiz"; },
                  "記録は出来ません。", true},
        CheckCase{"ReturnWithoutDate",
                  [](SlipTest& t, OrderSlip& s) {
                      // returnMode is set only after the slip is stored and shown; the expected
                      // result is the unfilled-items stop.
                      static_cast<CheckListTest&>(t).storeAndShow();
                      s.model.returnMode = true;
                  },
                  "未記入項目があります", true},
        CheckCase{"Shipped",
                  [](SlipTest& t, OrderSlip& s) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      // Changes the stored jyuden row directly, without a where clause because the
                      // database holds only this slip. display then reloads the slip by its denno
                      // so the model carries the new okurino.
                      CheckListTest::exec("update jyuden set okurino = '123456789012'");
                      s.display(s.model.header.denno);
                  },
                  "出荷済みになっています。\n\n再度記録する場合、送り状等の印刷物の再印刷が\n\n必要な場合があります。",
                  false},
        CheckCase{"PrepaidShippingDate", [](SlipTest&, OrderSlip& s) { s.model.header.pcode = 3; },
                  "前払い発送の場合、\n\n出荷日は、「入金出荷　出荷日設定」で、記録してください。\n\n"
                  "指定した出荷日は無効になります。",
                  false, {}, [](OrderSlip& s) { EXPECT_EQ(s.model.header.sday, 0); }},
        CheckCase{"DeferredServiceClearsTypedDate",
                  [](SlipTest&, OrderSlip& s) {
                      // deferredPayCodes makes pcode 9 one of the listed codes. The seventh opt
                      // field is 1 here and 0 in DeferredServiceWithoutContract, and that alone
                      // turns a notice that clears the typed sday into a stop.
                      s.settings.deferredPayCodes = {9};
                      s.settings.opt = "0,0,0,0,0,0,1";
                      s.model.header.pcode = 9;
                      // sdayByHand is set so the check treats sday as typed; the after step
                      // expects it cleared to 0.
                      s.model.sdayByHand = true;
                  },
                  "ネットプロテクションズをご使用の場合、\n\n出荷日は、与信結果読込後、自動的に入ります。\n\n"
                  "指定した出荷日は無効になります。",
                  false, {}, [](OrderSlip& s) { EXPECT_EQ(s.model.header.sday, 0); }},
        CheckCase{"DeferredServiceWithoutContract",
                  [](SlipTest&, OrderSlip& s) {
                      s.settings.deferredPayCodes = {9};
                      // Identical to the row above except for the seventh opt field and
                      // sdayByHand, and the check now stops.
                      s.settings.opt = "0,0,0,0,0,0,0";
                      s.model.header.pcode = 9;
                  },
                  "後払いの契約がされいませんので、ご利用できません。\n\n他の入金方法を指定してください。", true},
        CheckCase{"CompletionDateWithChangedLabelKind",
                  [](SlipTest& t, OrderSlip& s) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      // With a stored slip, cday today and hcode differing from chcode, the check
                      // asks; the queued Yes leads the after step to expect cday 0.
                      s.model.header.cday = todayYmd();
                      s.model.header.hcode = 1;
                      s.model.header.chcode = 3;
                  },
                  "送り状種類が変更されました。出荷完了日をクリアしますか？", false, {kAnsYes},
                  [](OrderSlip& s) { EXPECT_EQ(s.model.header.cday, 0); }},
        CheckCase{"CompletionDateWithoutLabel",
                  [](SlipTest& t, OrderSlip& s) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      // hcode 99 is the bunrui row named なし in the fixture's label kinds. The No
                      // answer keeps cday at today and the check does not stop.
                      CheckListTest::exec("update jyuden set hcode = 99");
                      s.display(s.model.header.denno);
                      s.model.header.cday = todayYmd();
                  },
                  "出荷完了日の指定は出来ません。出荷完了日をクリアしますか？", false, {kAnsNo},
                  [](OrderSlip& s) { EXPECT_EQ(s.model.header.cday, todayYmd()); }},
        CheckCase{"Payments",
                  [](SlipTest& t, OrderSlip& s) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      // Adds a payment row for this slip's denno; the check asks whether to go on,
                      // and the queued No stops it.
                      CheckListTest::exec("insert into inmoney (denno, nday, pcode, money) values (?, 20200101, 1, 100)",
                                          {data::Value(static_cast<long long>(s.model.header.denno))});
                  },
                  "入金処理がされています。\n\n続けますか？", true, {kAnsNo}},
        CheckCase{"NoOrderDate", [](SlipTest&, OrderSlip& s) { s.model.header.jday = 0; },
                  "未記入項目があります", true},
        CheckCase{"OrderDateOfAnotherYear",
                  [](SlipTest&, OrderSlip& s) { s.model.header.jday = lastYearDay; },
                  "受注日が、西暦 " + std::to_string(thisYear - 1) + " 年になっています", false},
        CheckCase{"ShippingBeforeOrder",
                  [](SlipTest&, OrderSlip& s) { s.model.header.sday = fnAddMonthDay(todayYmd(), 0, -1, false); },
                  "出荷日が受注日より過去になっています", true},
        CheckCase{"DueBeforeOrder",
                  [](SlipTest&, OrderSlip& s) { s.model.header.nday = fnAddMonthDay(todayYmd(), 0, -1, false); },
                  "入金予定日が受注日より過去になっています", true},
        CheckCase{"DeliveryBeforeShipping",
                  [](SlipTest&, OrderSlip& s) {
                      // jday two steps and haiday one step before today, while sday stays today.
                      // haiday then comes after jday but before sday, so only the sday comparison
                      // can fail.
                      s.model.header.jday = fnAddMonthDay(todayYmd(), 0, -2, false);
                      s.model.header.haiday = fnAddMonthDay(todayYmd(), 0, -1, false);
                  },
                  "配送希望日が出荷日より過去になっています", true},
        CheckCase{"CompletionBeforeShipping",
                  [](SlipTest&, OrderSlip& s) {
                      // Same layout as the row above, with cday taking the place of haiday.
                      s.model.header.jday = fnAddMonthDay(todayYmd(), 0, -2, false);
                      s.model.header.cday = fnAddMonthDay(todayYmd(), 0, -1, false);
                  },
                  "出荷完了日が出荷日より過去になっています", true},
        CheckCase{"DeliveryDateWithoutShipping",
                  [](SlipTest&, OrderSlip& s) {
                      // sday 0 is an unset date; haiday alone is then refused.
                      s.model.header.sday = 0;
                      s.model.header.haiday = todayYmd();
                  },
                  "配送希望日の指定はありますが、出荷日が未記入になっています\n\n出荷日が未記入だと、出荷が出来きません",
                  true},
        CheckCase{"CompletionDateWithoutShipping",
                  [](SlipTest&, OrderSlip& s) {
                      s.model.header.sday = 0;
                      s.model.header.cday = todayYmd();
                  },
                  "出荷完了日の指定はありますが、出荷日が未記入になっています\n\n出荷日が未記入だと、出荷が出来きません",
                  true},
        CheckCase{"NoOrderMethod", [](SlipTest&, OrderSlip& s) { s.model.header.jcode = kNoSelection; },
                  "受注方法を指定してください。", true},
        CheckCase{"NoPaymentMethod", [](SlipTest&, OrderSlip& s) { s.model.header.pcode = kNoSelection; },
                  "入金方法を指定してください。", true},
        CheckCase{"NoLabelKind", [](SlipTest&, OrderSlip& s) { s.model.header.hcode = 0; },
                  "送り状種類を指定してください。", true},
        CheckCase{"PaymentAgainstLabelKind", [](SlipTest&, OrderSlip& s) { s.model.header.pcode = 2; },
                  "入金方法と送り状種類の関係が矛盾しています", true},
        CheckCase{"BulkRemittanceSender",
                  [](SlipTest&, OrderSlip& s) {
                      // pcode 2, hcode 6 (the まとめ送金 row) and chcode 1, with no sender code in
                      // settings. MissingBulkRemittanceCodeStartsTheSettingsProgram shows this
                      // check also starts the settings program.
                      s.model.header.pcode = 2;
                      s.model.header.hcode = 6;
                      s.model.header.chcode = 1;
                  },
                  "まとめ送金差出人コードが設定されていません。\n\n「郵便業務設定１」で設定できます。", true},
        CheckCase{"BulkRemittanceOffice",
                  [](SlipTest&, OrderSlip& s) {
                      // With mdsdcode filled the sender check passes and the next missing code,
                      // the office, stops the slip.
                      s.settings.mdsdcode = "12345";
                      s.model.header.pcode = 2;
                      s.model.header.hcode = 6;
                      s.model.header.chcode = 1;
                  },
                  "まとめ送金局所コードが設定されていません。\n\n「郵便業務設定１」で設定できます。", true},
        CheckCase{"RowWithoutGoodsCode",
                  [](SlipTest&, OrderSlip& s) { s.model.rows[1].memo = "のし"; },
                  "商品コードを指定してください。", true},
        CheckCase{"NoLines", [](SlipTest&, OrderSlip& s) { s.model.rows.clear(); }, "明細がありません", true},
        CheckCase{"OrderingCustomerChanged",
                  [](SlipTest& t, OrderSlip& s) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      CheckListTest::exec("insert into member (code, name) values ('           9', '他人')");
                      s.model.customers[0].code = "           9";
                  },
                  "前回の受注伝票で記録した受注顧客が変更されています。\n\n前回の受注顧客：1:山田　太郎\n\n"
                  "顧客を変更したい場合は、受注伝票を削除し、もう一度受注伝票を作成してください。",
                  true},
        CheckCase{"PostOfficePapersPrinted",
                  [](SlipTest& t, OrderSlip& s) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      // The two stored days appear in the message formatted as 2024/01/05 and
                      // 2024/01/06.
                      CheckListTest::exec("update jyuden set hikiday = 20240105, kouday = 20240106");
                      (void)s;
                  },
                  "引受局控(2024/01/05)が印刷済みです。\n料金後納郵便物差出票(2024/01/06)が印刷済みです。\n\n"
                  "記録した場合は、もう一度「引受局控」、「料金後納郵便物差出票」を印刷してください。",
                  false},
        CheckCase{"BulkDataOutput",
                  [](SlipTest& t, OrderSlip&) {
                      static_cast<CheckListTest&>(t).storeAndShow();
                      CheckListTest::exec("update jyuden set matomeday = 20240105");
                  },
                  "まとめ送金・差出データ出力済みです。", false},
        CheckCase{"UnknownMedium", [](SlipTest&, OrderSlip& s) { s.model.header.baitai = "7"; }, "未登録です",
                  true},
        CheckCase{"RegisteredWithoutCashOnDelivery",
                  [](SlipTest&, OrderSlip& s) { s.model.header.kakitome = true; },
                  "入金方法が代引きになっていないので、書留にする必要はありません。", true},
        CheckCase{"NoZone", [](SlipTest&, OrderSlip& s) { s.model.header.hcode = 1; },
                  "地帯が選択されていません。宜しいですか？\n\n「引受局控」、「料金後納郵便物差出票」の印刷が出来ません。",
                  true, {kAnsNo}},
        CheckCase{"NoZoneAccepted", [](SlipTest&, OrderSlip& s) { s.model.header.hcode = 1; },
                  "地帯が選択されていません。宜しいですか？\n\n「引受局控」、「料金後納郵便物差出票」の印刷が出来ません。",
                  false, {kAnsYes}},
        CheckCase{"FrozenAbove21kg",
                  [](SlipTest&, OrderSlip& s) {
                      // hcode 9 is the クール row; with chilled 2, a saizu of 25000 is over the
                      // limit. RefusalsNameTheFieldToGoTo uses 30000 for the same check.
                      s.model.header.hcode = 9;
                      s.model.header.chilled = 2;
                      s.model.header.saizu = 25000;
                  },
                  "冷凍の場合、２１Ｋｇまでです。", true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The baseline for the suite: the valid slip raises no prompt, so each row's message comes from
// its own setup.
TEST_F(SlipTest, ValidSlipPassesEveryCheckSilently) {
    fillValidSlip();
    EXPECT_EQ(slip_.checkBeforeRecord().status, RecordStatus::Saved);
    EXPECT_TRUE(prompts_->shown.empty()) << joined();
}

// Only the order date used to be checked: an impossible shipping date was
// stored and gave the ledger a day 20240230.
TEST_F(SlipTest, ImpossibleDatesAreRefusedNamingTheField) {
    // One impossible value per case, plus the field name expected in the refusal.
    struct Case {
        const char* field;
        std::function<void(SlipModel&)> set;
    };
    // 20240230 has no February 30, 20241350 has month 13, 20230229 falls in a non-leap year, and
    // 99999999, -1 and 18991231 are refused too.
    const Case cases[] = {
        {"出荷日", [](SlipModel& m) { m.header.sday = 20240230; }},
        {"入金予定日", [](SlipModel& m) { m.header.nday = 20241350; }},
        {"配送希望日", [](SlipModel& m) { m.header.haiday = 20240230; }},
        {"出荷完了日", [](SlipModel& m) { m.header.cday = 99999999; }},
        {"受注先の生年月日", [](SlipModel& m) { m.customers[kOrderingTab].birthday = 99999999; }},
        {"受注先の生年月日", [](SlipModel& m) { m.customers[kOrderingTab].birthday = -1; }},
        {"受注先の生年月日", [](SlipModel& m) { m.customers[kOrderingTab].birthday = 18991231; }},
        {"送り先の生年月日",
         [](SlipModel& m) {
             // The receiving panel copies the ordering one and changes only its name, so it is
             // another valid person whose birthday alone is wrong.
             m.customers[kReceivingTab] = m.customers[kOrderingTab];
             m.customers[kReceivingTab].name = "山田　花子";
             m.customers[kReceivingTab].birthday = 20230229;
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from a cleared slip and no prompts, so one case cannot pass because of
        // another's message.
        slip_.clear();
        prompts_->shown.clear();
        fillValidSlip();
        c.set(slip_.model);
        // Goes through record() rather than checkBeforeRecord, so the counts below prove that a
        // refused date writes nothing to jyuden, cdai or member.
        EXPECT_NE(slip_.record().status, RecordStatus::Saved) << c.field;
        // The message must name the field followed by a full-width colon.
        EXPECT_NE(joined().find(std::string(c.field) + "："), std::string::npos) << c.field << "\n" << joined();
        EXPECT_EQ(scalar("select count(*) from jyuden"), 0) << c.field;
        EXPECT_EQ(scalar("select count(*) from cdai"), 0) << c.field;
        EXPECT_EQ(scalar("select count(*) from member"), 0) << c.field;
    }
}

TEST_F(SlipTest, RefusalsNameTheFieldToGoTo) {
    fillValidSlip();
    // A fourth line with a quantity but no goods code. It sits at index 3 of rows, yet r.row is 4,
    // so the reported row is the index plus one.
    slip_.model.rows.push_back(OrderLine{});
    slip_.model.rows.back().suu = 2;
    const RecordOutcome r = slip_.checkBeforeRecord();
    EXPECT_EQ(r.focus, Focus::GridCode);
    EXPECT_EQ(r.row, 4);

    // fillValidSlip assigns rows anew, which drops the extra line before the weight case.
    fillValidSlip();
    slip_.model.header.hcode = 9;
    slip_.model.header.chilled = 2;
    slip_.model.header.saizu = 30000;
    EXPECT_EQ(slip_.checkBeforeRecord().focus, Focus::Weight);
}

TEST_F(SlipTest, MissingBulkRemittanceCodeStartsTheSettingsProgram) {
    fillValidSlip();
    slip_.model.header.pcode = 2;
    slip_.model.header.hcode = 6;
    // No mdsdcode is set, so this check fails. started records the program name and its arguments
    // joined by spaces.
    slip_.checkBeforeRecord();
    ASSERT_EQ(screen_.started.size(), 1u);
    EXPECT_EQ(screen_.started.front(), "kihonset.exe 13");
}

TEST_F(SlipTest, GiftWithTheSameCustomerIsRefused) {
    fillValidSlip();
    slip_.model.header.gift = true;
    // The receiving panel is never filled here; exactly one prompt is shown and jyuden stays
    // empty.
    EXPECT_EQ(slip_.record().status, RecordStatus::Stopped);
    ASSERT_EQ(prompts_->shown.size(), 1u) << joined();
    EXPECT_EQ(prompts_->shown[0].text,
              "受注顧客と送り先顧客が同じ場合\n\n送り主を受注顧客に出来ません。\n\n「ギフト」のチェックを外してください");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 0);
}

TEST_F(SlipTest, OtherReceiverShowsTheNoticeAndCancelStops) {
    fillValidSlip();
    slip_.model.header.pcode = 2;
    slip_.model.header.hcode = 4;
    slip_.model.header.chcode = 1;
    CustomerPanel& r = slip_.model.customers[kReceivingTab];
    r.name = "佐藤花子";
    r.tel = "06-1111-2222";
    // The notice uses OkCancel buttons with Cancel as its default. Answering Cancel stops the slip
    // before anything reaches jyuden or member.
    prompts_->answers = {kAnsCancel};
    EXPECT_EQ(slip_.record().status, RecordStatus::Stopped);
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown[0].text,
              "受注先と送り先が違います\n\n"
              "入金方法が「代金引換」になっている為、\n送り先に「代金引換」の用紙が発送されます。\n\n"
              "送り状の送り主を受注顧客にしたい場合は\n「ギフト」にチェックを入れてください。\n\n"
              "納品書に金額を印刷したくない場合は、\n「納品書印刷を選択」の「納品書」にチェックを入れてください。\n"
              "また、納品書印刷時に「納品書種類」を「Ａ４縦（納品書）」を選択してください。");
    EXPECT_EQ(prompts_->shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(prompts_->shown[0].defaultAnswer, kAnsCancel);
    EXPECT_EQ(scalar("select count(*) from jyuden"), 0);
    EXPECT_EQ(scalar("select count(*) from member"), 0);
}

TEST_F(SlipTest, StocktakingQuestionTakesThePlaceOfTheConfirmation) {
    exec("update sysfile set zaiko = 1");
    // Settings must be reloaded because SetUp loaded them while zaiko was still 0.
    slip_.loadSettings();
    // A stocktaking slip dated today holding G1, the goods on the valid slip.
    exec("insert into tanaden (denno, day) values (1, ?)", {data::Value(todayYmd())});
    exec("insert into tanamei (denno, gcode, suu) values (1, 'G1', 10)");
    fillValidSlip();
    prompts_->answers = {kAnsNo};
    EXPECT_EQ(slip_.record().status, RecordStatus::Stopped);
    // Exactly one prompt: the stocktaking question is asked instead of any other confirmation, and
    // No stops the record.
    ASSERT_EQ(prompts_->shown.size(), 1u) << joined();
    EXPECT_EQ(prompts_->shown[0].text, "既に同じ日付で棚卸伝票が存在します。記録しますか？\n記録後の在庫は変動しません");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 0);
}

TEST_F(SlipTest, NameChangeOnAStoredSlipIsAsked) {
    recordValidSlip();
    prompts_->shown.clear();
    // No keeps the stored name.
    slip_.model.customers[0].name = "山田　次郎";
    // With No the check still returns Saved, but the model takes back the stored name.
    prompts_->answers = {kAnsNo};
    EXPECT_EQ(slip_.checkBeforeRecord().status, RecordStatus::Saved);
    ASSERT_EQ(prompts_->shown.size(), 1u) << joined();
    EXPECT_EQ(prompts_->shown[0].text, "受注先氏名が変更されています。（前回の記録した氏名：山田　太郎)\n\n氏名を変更しますか？");
    EXPECT_EQ(slip_.model.customers[0].name, "山田　太郎");
    // Yes writes the new name.
    slip_.model.customers[0].name = "山田　次郎";
    // record() asks several questions here, and each is answered Yes.
    prompts_->answers = {kAnsYes, kAnsYes, kAnsYes};
    EXPECT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(text("select name from member"), "山田　次郎");
    // sname holds the name without the full-width space.
    EXPECT_EQ(text("select sname from member"), "山田次郎");
}

TEST_F(SlipTest, ReceivingNameChangedWithEqualCodesAsksWhetherTheyAreTheSame) {
    recordValidSlip();
    // Recording the valid slip leaves the receiving panel with the same code as the ordering one.
    ASSERT_EQ(slip_.model.customers[1].code, slip_.model.customers[0].code);
    prompts_->shown.clear();
    slip_.model.customers[1].name = "佐藤花子";
    // The No answer treats the receiving person as someone else, so the check empties the
    // receiving code.
    prompts_->answers = {kAnsNo};
    EXPECT_EQ(slip_.checkBeforeRecord().status, RecordStatus::Saved);
    ASSERT_EQ(prompts_->shown.size(), 1u) << joined();
    EXPECT_EQ(prompts_->shown[0].text,
              "送り先氏名が変更されていますが、\n受注先の顧客コードと送り先の顧客コードが同じ為、\n"
              "送り先は受注先になります。\n\n受注先と送り先は同じですか？");
    // Another person: the receiving customer becomes a new one.
    EXPECT_TRUE(slip_.model.customers[1].code.empty());
}

}  // namespace
}  // namespace momiji::orders::test
