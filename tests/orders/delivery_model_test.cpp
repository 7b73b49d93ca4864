// The delivery tab: enabled controls by label kind, time tables, rate scheme
// and zone lists, and the shipping and payment-due dates.
#include <gtest/gtest.h>

#include <map>

#include "data/db.h"
#include "lookups/cls_zipdb.h"
#include "lookups/zip_fixture.h"
#include "orders/delivery_dates.h"
#include "orders/delivery_model.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::orders {
namespace {

using data::Params;
using data::Value;
using test::PrompterScope;
using test::TempHome;
using C = DeliveryControl;

// Runs SQL on connection 1, the one SetUp opens. fnExecSql returns an empty string on success and
// error text otherwise, and the failure message pairs that text with the statement.
void exec(const std::string& sql, const Params& p = {}) {
    data::Recordset rs;
    ASSERT_EQ(data::fnExecSql(rs, sql, 1, p), "") << sql;
}

// Each test gets a fresh data home with connection 1 open, six label kinds stored under bunrui
// kubun 3, and two delivery-time tables. The scripted prompter records every message and supplies
// queued answers.
class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        // Label kinds: 1 and 4 share time table 1, cool kind 9 has table 2.
        for (auto [code, name, jun, flag2] :
             std::vector<std::tuple<int, const char*, int, int>>{{1, "ゆうパック", 1, 1},
                                                                 {4, "ゆうパック代引", 2, 1},
                                                                 {9, "クール", 3, 2},
                                                                 {13, "宅急便", 4, 2},
                                                                 {99, "なし", 9, 0},
                                                                 {20, "非表示", 0, 1}})
            exec("insert into bunrui (kubun, code, name, jun, flag2) values (3, ?, ?, ?, ?)",
                 {Value(code), Value(name), Value(jun), Value(flag2)});
        // Time table 1 holds times 1, 2 and 5, and table 2 holds 1 and 3; the gap in table 1 shows
        // that the walk steps through stored codes rather than counting up. Kind 13 also uses
        // table 2 (flag2 2), kind 99 has flag2 0 and no table, and kind 20 has jun 0, which hides
        // it from the list.
        for (auto [code, hk, name] : std::vector<std::tuple<int, int, const char*>>{
                 {1, 1, "午前中"}, {1, 2, "12時～14時"}, {1, 5, "19時～21時"}, {2, 1, "午前中"}, {2, 3, "夜間"}})
            exec("insert into hktime (code, hkcode, hkname) values (?, ?, ?)",
                 {Value(code), Value(hk), Value(name)});
    }
    // Closes connection 1 opened in SetUp.
    void TearDown() override { data::fnCloseDB(1); }

    TempHome home_;
    PrompterScope prompts_;
};

// Each case sets one label kind on a fresh model and checks every group of controls. Kind 19 has
// no bunrui row, yet it enables date, time, tracking and registered mail, so the groups do not
// depend on a stored row. Kinds 0 and 99 enable none of them.
TEST_F(DeliveryTest, LabelKindGroupsDecideTheEnabledControls) {
    struct Case {
        int hcode;
        bool cold, yubin, dateTimeOkuri, kakitome, sokutatu;
    };
    const Case cases[] = {
        {1, false, true, true, false, true},   // parcel post
        {4, false, true, true, true, true},    // parcel post with registered mail
        {19, false, false, true, true, false}, // registered, no temperature group
        {9, true, false, true, false, false},  // cool
        {13, false, false, true, false, false},
        {99, false, false, false, false, false},
        {0, false, false, false, false, false},  // nothing chosen
    };
    for (const Case& c : cases) {
        DeliveryModel m;
        m.chooseLabelKind(c.hcode);
        SCOPED_TRACE(c.hcode);
        EXPECT_EQ(m.enabled(C::ChkCold0), c.cold);
        EXPECT_EQ(m.enabled(C::ChkCold1), c.cold);
        EXPECT_EQ(m.enabled(C::ChkChilledYubin0), c.yubin);
        EXPECT_EQ(m.enabled(C::ChkChilledYubin1), c.yubin);
        EXPECT_EQ(m.enabled(C::DeliveryDate), c.dateTimeOkuri);
        EXPECT_EQ(m.enabled(C::TxtHktime), c.dateTimeOkuri);
        EXPECT_EQ(m.enabled(C::TxtOkuri), c.dateTimeOkuri);
        EXPECT_EQ(m.enabled(C::ChkKakitome), c.kakitome);
        EXPECT_EQ(m.enabled(C::ChkSokutatu), c.sokutatu);
    }
    // Registered mail is never offered on a return, but what the slip holds
    // stays: unticking the return shows it again.
    DeliveryModel m;
    m.chooseLabelKind(4);
    m.setRegistered(true);
    m.setReturnMode(true);
    EXPECT_FALSE(m.enabled(C::ChkKakitome));
    // kakitome stays 1 and kakitomemoney() stays 350000 while the box is disabled.
    EXPECT_EQ(m.values().kakitome, 1);
    EXPECT_EQ(m.values().kakitomemoney(), 350000);
    m.setReturnMode(false);
    EXPECT_TRUE(m.enabled(C::ChkKakitome));
    EXPECT_TRUE(m.ticked(C::ChkKakitome));
    // A label kind without registered mail still clears it.
    m.chooseLabelKind(1);
    EXPECT_EQ(m.values().kakitome, 0);
}

// Values a new kind cannot hold are reset when the kind changes, judged per group: a tick survives
// only a change inside its own group.
TEST_F(DeliveryTest, SwitchingKindsClearsWhatBecomesUnavailable) {
    DeliveryModel m;
    m.chooseLabelKind(9);
    // Cold box 1 stores chilled 2. Switching to kind 13, which has no temperature handling, resets
    // it to 0.
    m.setColdBox(1, true);  // frozen
    EXPECT_EQ(m.values().chilled, 2);
    EXPECT_TRUE(m.ticked(C::ChkCold1));
    m.chooseLabelKind(13);  // no temperature handling
    EXPECT_EQ(m.values().chilled, 0);

    m.chooseLabelKind(1);
    m.setChilledYubinBox(0, true);
    m.chooseLabelKind(4);  // same group: the tick stays
    EXPECT_EQ(m.values().chilled, 1);
    EXPECT_TRUE(m.ticked(C::ChkChilledYubin0));
    m.chooseLabelKind(9);  // other group: its boxes are not the ticked ones
    EXPECT_EQ(m.values().chilled, 0);

    m.chooseLabelKind(4);
    m.setRegistered(true);
    m.setExpress(true);
    // The tracking number is stored without hyphens: 1234-5678-9012 becomes 123456789012.
    m.setTrackingNumber("1234-5678-9012");
    m.setDeliveryDate(20240210);
    EXPECT_EQ(m.values().okurino, "123456789012");
    EXPECT_EQ(m.values().kakitomemoney(), 350000);
    m.chooseLabelKind(1);  // no registered mail for kind 1
    EXPECT_EQ(m.values().kakitome, 0);
    EXPECT_EQ(m.values().kakitomemoney(), 0);
    // Express survives the change to kind 1, which still offers it, while registered mail and its
    // amount are cleared.
    EXPECT_EQ(m.values().sokutatu, 1);
    // Kind 99 enables none of these controls, so the tracking number, delivery date and express
    // are cleared too.
    m.chooseLabelKind(99);
    EXPECT_EQ(m.values().okurino, "");
    EXPECT_EQ(m.values().haiday, 0);
    EXPECT_EQ(m.values().sokutatu, 0);
    // A disabled box cannot be ticked.
    m.setColdBox(0, true);
    m.setRegistered(true);
    EXPECT_EQ(m.values().chilled, 0);
    EXPECT_EQ(m.values().kakitome, 0);
}

// A chosen delivery time survives a kind change only while the time table stays the same. Moving
// to another table clears it silently, with no prompt.
TEST_F(DeliveryTest, DeliveryTimeKeptWithinTheSameTimeTable) {
    DeliveryModel m;
    m.chooseLabelKind(1);
    EXPECT_EQ(m.timeTable(), 1);
    EXPECT_TRUE(m.enterDeliveryTime("2"));
    EXPECT_EQ(m.deliveryTimeName(), "12時～14時");
    m.chooseLabelKind(4);  // table 1 as well
    EXPECT_EQ(m.values().htime, 2);
    EXPECT_EQ(m.deliveryTimeName(), "12時～14時");
    m.chooseLabelKind(13);  // table 2
    EXPECT_EQ(m.values().htime, 0);
    EXPECT_EQ(m.deliveryTimeName(), "");
    EXPECT_EQ(m.deliveryTimeText(), "");
    EXPECT_TRUE(prompts_->shown.empty());
}

// An empty time is accepted silently. Anything else must be a code stored in the current table: 3
// is not in table 1, x1 is not a number, and 1'-- is no code either. Each shows 未登録です once and
// leaves the time cleared.
TEST_F(DeliveryTest, DeliveryTimeLookupAndWalk) {
    DeliveryModel m;
    m.chooseLabelKind(1);
    EXPECT_TRUE(m.enterDeliveryTime(""));
    EXPECT_TRUE(prompts_->shown.empty());
    for (const char* bad : {"3", "x1", "1'--"}) {
        prompts_->shown.clear();
        EXPECT_FALSE(m.enterDeliveryTime(bad)) << bad;
        ASSERT_EQ(prompts_->texts(), std::vector<std::string>{"未登録です"}) << bad;
        EXPECT_EQ(m.values().htime, 0);
        EXPECT_EQ(m.deliveryTimeName(), "");
    }
    // Next from empty gives the first time of the table, then onwards.
    EXPECT_TRUE(m.nextDeliveryTime());
    EXPECT_EQ(m.values().htime, 1);
    EXPECT_TRUE(m.nextDeliveryTime());
    EXPECT_EQ(m.values().htime, 2);
    EXPECT_TRUE(m.nextDeliveryTime());
    EXPECT_EQ(m.values().htime, 5);
    EXPECT_EQ(m.deliveryTimeName(), "19時～21時");
    // At the table's last time, next returns false and keeps 5. previous walks back to 2, then 1,
    // then stops, leaving the text 1.
    EXPECT_FALSE(m.nextDeliveryTime());
    EXPECT_EQ(m.values().htime, 5);
    EXPECT_TRUE(m.previousDeliveryTime());
    EXPECT_EQ(m.values().htime, 2);
    EXPECT_TRUE(m.previousDeliveryTime());
    EXPECT_FALSE(m.previousDeliveryTime());
    EXPECT_EQ(m.deliveryTimeText(), "1");
}

// Label kinds are listed by jun, with kind 20 (jun 0) left out. With no kind stored, loading fails
// and shows 送り状設定がありません.
TEST_F(DeliveryTest, LabelKindListAndEmptyList) {
    DeliveryModel m;
    ASSERT_TRUE(m.loadLabelKinds());
    std::vector<int> codes;
    for (const auto& e : m.labelKinds()) codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<int>{1, 4, 9, 13, 99}));  // jun 0 is hidden
    exec("delete * from bunrui where kubun = 3");
    DeliveryModel empty;
    EXPECT_FALSE(empty.loadLabelKinds());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"送り状設定がありません"});
}

// Each scheme starts from zone 3, so the test sees whether setting the scheme resets it: schemes 1
// to 4 reset the zone to kChcodeNone, while blank and 0 keep it. Schemes 3 and 4 switch to the
// second zone list, hide the first and disable the size controls. Scheme 4 has no caption.
TEST_F(DeliveryTest, RateSchemeChoosesTheZoneListAndSize) {
    struct Case {
        const char* scheme;
        const char* text;
        int list;
        bool size;
        bool resets;
    };
    const Case cases[] = {
        {"", "", 0, true, false},          {"0", "", 0, true, false},
        {"1", "料金別納", 0, true, true},  {"2", "特別料金(2)", 0, true, true},
        {"3", "特別料金(3)", 1, false, true}, {"4", "", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        DeliveryModel m;
        m.setZone(3);
        m.setRateScheme(c.scheme);
        EXPECT_EQ(m.rateSchemeText(), c.text);
        EXPECT_EQ(m.areaListIndex(), c.list);
        EXPECT_EQ(m.visible(C::CboArea0), c.list == 0);
        EXPECT_EQ(m.visible(C::CboArea1), c.list == 1);
        EXPECT_EQ(m.enabled(C::CboSize), c.size);
        EXPECT_EQ(m.enabled(C::LblSize), c.size);
        EXPECT_EQ(m.values().chcode, c.resets ? kChcodeNone : 3);
    }
    // List 0 has nine zones beginning with 県内. List 1 begins with 市内 and ends with the なし entry,
    // whose code is kChcodeNone.
    EXPECT_EQ(DeliveryModel::areaEntries(0).size(), 9u);
    EXPECT_EQ(DeliveryModel::areaEntries(0).front().name, "県内");
    EXPECT_EQ(DeliveryModel::areaEntries(1).front().name, "市内");
    EXPECT_EQ(DeliveryModel::areaEntries(1).back().code, kChcodeNone);
    EXPECT_EQ(DeliveryModel::areaEntries(1).back().name, "なし");
}

// The zone comes from a pluggable lookup given the receiving zip and the rate scheme; until one is
// plugged in, the zone stays なし. The answers -1 for 000-0000 and -2 for a zip the map lacks both
// give なし.
TEST_F(DeliveryTest, ZoneComesFromThePluggedLookup) {
    std::vector<std::pair<std::string, int>> asked;
    std::map<std::string, long> zones = {{"100-0001", 3}, {"900-0001", 6}, {"000-0000", -1}};
    DeliveryModel m;
    // clear takes the rate scheme, which the lookup receives as its second argument: 1 here, 3
    // after clear("3").
    m.clear("1");
    m.setReceivingZip("100-0001");
    EXPECT_EQ(m.values().chcode, kChcodeNone);  // no lookup plugged in: "なし"
    m.setZoneLookup([&](const std::string& zip, int rcode) {
        asked.emplace_back(zip, rcode);
        return zones.count(zip) ? zones[zip] : -2L;
    });
    // Choosing a label kind asks the lookup at once for the current zip.
    m.chooseLabelKind(1);
    EXPECT_EQ(m.values().chcode, 3);
    EXPECT_EQ(asked.back(), (std::pair<std::string, int>{"100-0001", 1}));
    m.setReceivingZip("000-0000");
    EXPECT_EQ(m.values().chcode, kChcodeNone);
    m.setReceivingZip("900-0001");
    EXPECT_EQ(m.values().chcode, 6);
    // The unchanged call count shows that kind 99 sets なし without calling the lookup.
    const size_t calls = asked.size();
    m.chooseLabelKind(99);  // no label: "なし" without asking
    EXPECT_EQ(m.values().chcode, kChcodeNone);
    EXPECT_EQ(asked.size(), calls);
    // Scheme 3 lists only four zones: zone 6 cannot be chosen there.
    m.clear("3");
    m.setReceivingZip("900-0001");
    // Asked with scheme 3, the lookup still answers 6; list 1 cannot hold that zone, so it becomes
    // なし.
    m.chooseLabelKind(1);
    EXPECT_EQ(m.areaListIndex(), 1);
    EXPECT_EQ(m.values().chcode, kChcodeNone);
    EXPECT_EQ(asked.back().second, 3);
}

// zipdbZoneLookup turns the postal dictionary into a zone lookup, and the fixture dictionary and
// shop settings written here decide the zones. 231-0001 is zone 2 and 100-0005 zone 1; 900-0001
// and the unknown 999-9999 give なし.
TEST_F(DeliveryTest, ZoneFromThePostalDictionary) {
    test::writeZipFixture(home_);
    test::setShop(home_, "1000001", 1);
    lookups::clsZipdb zipdb;
    ASSERT_TRUE(zipdb.OpenDb());
    DeliveryModel m;
    m.clear("1");
    m.setZoneLookup(zipdbZoneLookup(zipdb));
    m.chooseLabelKind(1);
    struct Case {
        const char* zip;
        int zone;
    };
    for (const Case& c : {Case{"231-0001", 2}, Case{"100-0005", 1}, Case{"900-0001", kChcodeNone},
                          Case{"999-9999", kChcodeNone}}) {
        m.setReceivingZip(c.zip);
        EXPECT_EQ(m.values().chcode, c.zone) << c.zip;
    }
    // Scheme 3 of a stored slip: two wards of the shop's own prefecture are local.
    DeliveryValues v;
    v.hcode = 1;
    v.rcode = 3;
    // showSlip takes the scheme from the stored values, so rcode 3 switches to list 1, where
    // 106-0032 lands on entry 0, 市内.
    m.showSlip(v);
    m.setReceivingZip("106-0032");
    EXPECT_EQ(m.areaListIndex(), 1);
    EXPECT_EQ(m.values().chcode, 0);
    EXPECT_EQ(DeliveryModel::areaEntries(1)[0].name, "市内");
    zipdb.CloseDb();
}

// showSlip displays stored values as they are. chilled 2 ticks cold box 1, and kind 9 selects time
// table 2, where time 3 is 夜間. chcode 5 stays, although setting scheme 2 by hand resets the zone.
TEST_F(DeliveryTest, StoredSlipIsShownAsStored) {
    DeliveryValues v;
    v.hcode = 9;
    v.chilled = 2;
    v.htime = 3;
    v.okurino = "123456789012";
    v.rcode = 2;
    v.chcode = 5;
    v.hakosaizu = 80;
    v.saizu = 4000;
    v.kakitome = 0;
    DeliveryModel m;
    m.showSlip(v);
    EXPECT_EQ(m.values().chilled, 2);
    EXPECT_TRUE(m.ticked(C::ChkCold1));
    EXPECT_EQ(m.timeTable(), 2);
    EXPECT_EQ(m.deliveryTimeName(), "夜間");
    EXPECT_EQ(m.rateSchemeText(), "特別料金(2)");
    EXPECT_EQ(m.values().chcode, 5);
    EXPECT_EQ(m.values().hakosaizu, 80);
    EXPECT_EQ(m.values().saizu, 4000);
}

// Seven sizes run from 60ｻｲｽﾞ up to code 170. Twelve weight classes run from 2000 to 30000, named
// Nkgまで; entry 9 is 21000, 21kgまで.
TEST_F(DeliveryTest, SizeAndWeightLists) {
    const auto& sizes = DeliveryModel::sizeEntries();
    ASSERT_EQ(sizes.size(), 7u);
    EXPECT_EQ(sizes.front().name, "60ｻｲｽﾞ");
    EXPECT_EQ(sizes.back().code, 170);
    const auto weights = DeliveryModel::weightEntries();
    ASSERT_EQ(weights.size(), 12u);
    EXPECT_EQ(weights.front().code, 2000);
    EXPECT_EQ(weights.front().name, "2kgまで");
    EXPECT_EQ(weights[9].code, 21000);
    EXPECT_EQ(weights[9].name, "21kgまで");
    EXPECT_EQ(weights.back().code, 30000);
    EXPECT_EQ(weights.back().name, "30kgまで");
}

// ---- dates -------------------------------------------------------------------

class DatesTest : public DeliveryTest {
protected:
    // Adds three payment methods under bunrui kubun 1, where flag 1 marks prepaid. It also sets
    // hsite 1, ysite 30, maesite 7 and inmoney 1, the settings loadDateSettings reads.
    void SetUp() override {
        DeliveryTest::SetUp();
        // Payment methods: 1 post-paid (flag 0), 3 prepaid (flag 1), 4 card post-paid.
        for (auto [code, flag] : std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {4, 0}})
            exec("insert into bunrui (kubun, code, name, jun, flag) values (1, ?, 'm', 1, ?)",
                 {Value(code), Value(flag)});
        exec("update sysfile set hsite = 1, ysite = 30, maesite = 7, inmoney = 1 where id = 1");
    }
    // Codes of the post-paid and prepaid methods inserted above.
    static constexpr int kPost = 1, kPre = 3;
};

// derive works from the order date. Post-paid ships hsite days later and is due ysite days after
// shipping: 20240131 gives 20240201, then 20240302, since February 2024 has 29 days. Prepaid has
// no shipping date and is due maesite days after the order, 20240207. An order date of 0 gives no
// dates.
TEST_F(DatesTest, DerivedDatesByPaymentKind) {
    DeliveryDates dates(loadDateSettings());
    EXPECT_EQ(dates.settings().hsite, 1);
    const SlipDates post = dates.derive(20240131, kPost);
    EXPECT_EQ(post.sday, 20240201);
    EXPECT_EQ(post.nday, 20240302);
    const SlipDates pre = dates.derive(20240131, kPre);
    EXPECT_EQ(pre.sday, 0);
    EXPECT_EQ(pre.nday, 20240207);
    const SlipDates none = dates.derive(0, kPost);
    EXPECT_EQ(none.sday, 0);
    EXPECT_EQ(none.nday, 0);
    EXPECT_TRUE(isPostPaidMethod(kPost));
    EXPECT_FALSE(isPostPaidMethod(kPre));
    EXPECT_FALSE(isPostPaidMethod(77));  // unknown methods count as prepaid
}

// orderDateChanged compares the shown dates with those derived from the new order date and asks
// only about the ones that differ. Yes takes the derived values and No keeps the shown ones;
// nothing is asked when both already match.
TEST_F(DatesTest, OrderDateChangeAsksForTheDatesThatWouldChange) {
    DeliveryDates dates(loadDateSettings());
    struct Case {
        int pcode;
        SlipDates shown;  // jday already the new order date
        int answer;
        const char* question;  // nullptr: no question
        SlipDates after;
    };
    // In the fourth case the shown shipping date 20240205 differs from 20240201 while the due date
    // 20240302 already matches, so only the shipping date is asked about. For prepaid the shipping
    // date is never derived, so only the due date, 20240101 against 20240207, is asked about, and
    // 20240205 stays.
    const Case cases[] = {
        {kPost, {20240131, 20240110, 20240209}, kAnsYes, "出荷日(売上日)、入金予定日を再算出しますか？",
         {20240131, 20240201, 20240302}},
        {kPost, {20240131, 20240110, 20240209}, kAnsNo, "出荷日(売上日)、入金予定日を再算出しますか？",
         {20240131, 20240110, 20240209}},
        {kPost, {20240131, 20240201, 20240215}, kAnsYes, "入金予定日を再算出しますか？",
         {20240131, 20240201, 20240302}},
        {kPost, {20240131, 20240205, 20240302}, kAnsYes, "出荷日(売上日)を再算出しますか？",
         {20240131, 20240201, 20240302}},
        {kPre, {20240131, 20240205, 20240101}, kAnsYes, "入金予定日を再算出しますか？",
         {20240131, 20240205, 20240207}},  // the prepaid shipping date is the payment screen's
        {kPost, {20240131, 20240201, 20240302}, kAnsYes, nullptr, {20240131, 20240201, 20240302}},
    };
    for (const Case& c : cases) {
        prompts_->shown.clear();
        prompts_->answers = {c.answer};
        SlipDates d = c.shown;
        dates.orderDateChanged(d, c.pcode);
        if (c.question) {
            ASSERT_EQ(prompts_->shown.size(), 1u);
            EXPECT_EQ(prompts_->shown[0].text, std::string("受注日が変更されました。\n") + c.question);
            EXPECT_EQ(prompts_->shown[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(prompts_->shown[0].icon, MsgIcon::Information);
        } else {
            EXPECT_TRUE(prompts_->shown.empty());
        }
        EXPECT_EQ(d.sday, c.after.sday) << (c.question ? c.question : "-");
        EXPECT_EQ(d.nday, c.after.nday) << (c.question ? c.question : "-");
    }
}

// After the shipping date changes, the due date is offered again as shipping plus ysite: 20240215
// + 30 days is 20240316. Answering No returns false and keeps the due date even though shipping
// moved to 20240220.
TEST_F(DatesTest, ShippingDateChangeOffersTheDueDate) {
    DeliveryDates dates(loadDateSettings());
    SlipDates d{20240131, 20240215, 20240302};
    prompts_->answers = {kAnsYes};
    EXPECT_TRUE(dates.shippingDateChanged(d, kPost));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"出荷日が変更されました。\n入金予定日を再算出しますか？"});
    EXPECT_EQ(d.nday, 20240316);
    prompts_->answers = {kAnsNo};
    d.sday = 20240220;
    EXPECT_FALSE(dates.shippingDateChanged(d, kPost));
    EXPECT_EQ(d.nday, 20240316);
}

// The third argument says whether the slip is new. Only then are the dates derived again from the
// order date for the new method, and no question is asked either way.
TEST_F(DatesTest, PaymentMethodChangeDerivesNewSlipsOnly) {
    DeliveryDates dates(loadDateSettings());
    SlipDates d = dates.derive(20240131, kPost);
    dates.paymentMethodChanged(d, kPre, true);
    EXPECT_EQ(d.sday, 0);
    EXPECT_EQ(d.nday, 20240207);
    dates.paymentMethodChanged(d, kPost, false);  // a stored slip keeps its dates
    EXPECT_EQ(d.sday, 0);
    EXPECT_EQ(d.nday, 20240207);
    dates.paymentMethodChanged(d, kPost, true);
    EXPECT_EQ(d.sday, 20240201);
    EXPECT_EQ(d.nday, 20240302);
    EXPECT_TRUE(prompts_->shown.empty());
}

// With inmoney 1 in sysfile, the stored due date is saved as entered, here 20240401. Settings are
// read by loadDateSettings, so a second DeliveryDates is built after turning inmoney off. That one
// derives the saved due date and gives 0 for a post-paid slip without a shipping date.
TEST_F(DatesTest, WithoutPaymentManagementTheSavedDueDateIsDerived) {
    DeliveryDates managed(loadDateSettings());
    const SlipDates d{20240131, 20240205, 20240401};
    EXPECT_TRUE(managed.dueDateUsed());
    EXPECT_EQ(managed.dueDateForSave(d, kPost), 20240401);
    exec("update sysfile set inmoney = 0 where id = 1");
    DeliveryDates unmanaged(loadDateSettings());
    EXPECT_FALSE(unmanaged.dueDateUsed());
    EXPECT_EQ(unmanaged.dueDateForSave(d, kPost), 20240306);  // shipping + 30
    EXPECT_EQ(unmanaged.dueDateForSave(d, kPre), 20240207);   // order + 7
    EXPECT_EQ(unmanaged.dueDateForSave({20240131, 0, 0}, kPost), 0);
}

// checkCardDataEntry accepts method 4 silently and refuses method 1 with the single message
// 入金予定方法がカードではありません.
TEST_F(DatesTest, CardDataOnlyWithCardPayment) {
    EXPECT_TRUE(checkCardDataEntry(4));
    EXPECT_TRUE(prompts_->shown.empty());
    EXPECT_FALSE(checkCardDataEntry(1));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"入金予定方法がカードではありません"});
}

}  // namespace
}  // namespace momiji::orders
