// The order screen's key masks per field and mode, the master screens of F9,
// the checks of the follow-up actions and a customer's order history.
#include <gtest/gtest.h>

#include "orders/follow_up.h"
#include "orders/jyuden_keys.h"
#include "slip_fixture.h"

namespace momiji::orders {
namespace {

// One row of the mask table: the field that has the focus, the screen mode, the parcelPost flag
// and the expected mask. A mask has one '1' or '0' per key from F1 to F12, in groups of four
// joined by '-'.
struct MaskCase {
    JyudenField field;
    JyudenMode mode;
    bool parcelPost;
    const char* mask;
};

// Runs the same check once for each MaskCase listed in the instantiation below.
class KeyMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(KeyMaskTest, FieldAndModeGiveTheTabledMask) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(jyudenKeyMask(c.field, c.mode, c.parcelPost), c.mask);
}

using F = JyudenField;
using M = JyudenMode;
// Across the table, Stored mostly differs from New by enabling F8 ("1100" becomes "1101"), while
// Return turns F5 off for Remark, FollowUp and Rireki. The grid fields give the same mask in every
// mode. The only row where parcelPost matters is Okuri in Stored mode, where it adds F9.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyMaskTest,
    ::testing::Values(
        MaskCase{F::Denno, M::New, false, "1111-0000-0001"}, MaskCase{F::Denno, M::Stored, false, "1111-0000-0001"},
        MaskCase{F::Search, M::New, false, "1111-1100-1001"}, MaskCase{F::Search, M::Stored, false, "1111-1101-1001"},
        MaskCase{F::Baitai, M::New, false, "1111-1100-1001"}, MaskCase{F::Baitai, M::Stored, false, "1111-1101-1001"},
        MaskCase{F::Plain, M::New, false, "1000-1100-0001"}, MaskCase{F::Plain, M::Stored, false, "1000-1101-0001"},
        // the return date of a returned slip: recorded and deleted like a stored slip
        MaskCase{F::Plain, M::Return, false, "1000-1101-0001"},
        MaskCase{F::Zip, M::New, false, "1001-1100-0001"}, MaskCase{F::Zip, M::Stored, false, "1001-1101-0001"},
        MaskCase{F::Hktime, M::New, false, "1111-1100-0001"}, MaskCase{F::Hktime, M::Stored, false, "1111-1101-0001"},
        MaskCase{F::Remark, M::New, false, "1001-1100-1001"}, MaskCase{F::Remark, M::Stored, false, "1001-1101-1001"},
        MaskCase{F::Remark, M::Return, false, "1000-0100-0001"},
        MaskCase{F::Okuri, M::New, false, "1000-1100-0001"}, MaskCase{F::Okuri, M::New, true, "1000-1100-0001"},
        MaskCase{F::Okuri, M::Stored, false, "1000-1101-0001"}, MaskCase{F::Okuri, M::Stored, true, "1000-1101-1001"},
        MaskCase{F::FollowUp, M::New, false, "1000-1100-0001"},
        MaskCase{F::FollowUp, M::Stored, false, "1000-1101-0001"},
        MaskCase{F::FollowUp, M::Return, false, "1000-0100-0001"},
        MaskCase{F::Rireki, M::New, false, "1000-1100-0001"}, MaskCase{F::Rireki, M::Stored, false, "1000-1101-0001"},
        MaskCase{F::Rireki, M::Return, false, "1000-0101-0001"},
        MaskCase{F::GridCode, M::New, false, "1111-0000-1001"}, MaskCase{F::GridCode, M::Stored, false, "1111-0000-1001"},
        MaskCase{F::GridName, M::Stored, false, "1001-0000-0001"},
        MaskCase{F::GridOther, M::New, false, "1000-0000-0001"}));

// Each field maps to the code of its master screen as a string, and Plain has none, which gives an
// empty string. The three remark kinds give "7", "7 1" and "7 2", and Note's list kind is 2.
TEST(JyudenKeys, F9OpensTheMasterScreenOfTheField) {
    EXPECT_EQ(masterScreenFor(F::Search), "1");
    EXPECT_EQ(masterScreenFor(F::GridCode), "2");
    EXPECT_EQ(masterScreenFor(F::Baitai), "3");
    EXPECT_EQ(masterScreenFor(F::Plain), "");
    EXPECT_EQ(remarkMasterScreen(RemarkKind::Order), "7");
    EXPECT_EQ(remarkMasterScreen(RemarkKind::Label), "7 1");
    EXPECT_EQ(remarkMasterScreen(RemarkKind::Note), "7 2");
    EXPECT_EQ(remarkListKind(RemarkKind::Note), 2);
}

// The load mask has to be a superset of every mask. Each position that is '1' in any field and
// mode must also be '1' in kJyudenLoadMask. parcelPost is true here so that Okuri's extra F9 is
// covered. The '-' positions are never '1' and so are never checked.
TEST(JyudenKeys, TheLoadMaskOffersEveryKeyAnyFieldUses) {
    const std::string load = kJyudenLoadMask;
    for (F f : {F::Denno, F::Search, F::Baitai, F::Plain, F::Zip, F::Hktime, F::Remark, F::Okuri, F::FollowUp,
                F::Rireki, F::GridCode, F::GridName, F::GridOther})
        for (M m : {M::New, M::Stored, M::Return}) {
            const std::string mask = jyudenKeyMask(f, m, true);
            for (size_t i = 0; i < mask.size(); ++i)
                if (mask[i] == '1') EXPECT_EQ(load[i], '1') << mask;
        }
}

// One check of a follow-up action. sday is the shipping date (0 for none), hcode is the label
// kind, pcode is the payment method and mail is the ordering customer's address. refusal is the
// expected message, and an empty one means the action is allowed.
struct RefusalCase {
    FollowUp action;
    int sday, hcode, pcode;
    std::string mail;
    const char* refusal;
};

// Okuri refuses hcode 99 and hcode 0 even when a date is set, and refuses a missing date when
// hcode is 11. Yufuri refuses pcode 2. Mail refuses only an empty address. Inmoney is allowed even
// with every field zero.
TEST(FollowUpChecks, EachActionRefusesWhatItCannotPrint) {
    const RefusalCase cases[] = {
        {FollowUp::Nouhin, 0, 11, 1, "", "出荷日が無いので、納品書の印刷が出来ません。"},
        {FollowUp::Nouhin, 20240101, 11, 1, "", ""},
        {FollowUp::Okuri, 20240101, 99, 1, "", "送り状種類が「なし」になっているので、送り状を印刷出来ません"},
        {FollowUp::Okuri, 20240101, 0, 1, "", "送り状種類が選択されていないで、送り状を印刷出来ません"},
        {FollowUp::Okuri, 0, 11, 1, "", "出荷日が無いので、送り状の印刷が出来ません。"},
        {FollowUp::Okuri, 20240101, 11, 1, "", ""},
        {FollowUp::Yufuri, 20240101, 11, 2, "", "入金方法が郵便振替になっていないので、払込取扱票を印刷出来ません"},
        {FollowUp::Yufuri, 0, 11, 1, "", "出荷日が無いので、払込取扱票の印刷が出来ません。"},
        {FollowUp::Yufuri, 20240101, 11, 1, "", ""},
        {FollowUp::Mail, 0, 0, 0, "", "メールアドレスが未記入の為、メール送信は出来ません"},
        {FollowUp::Mail, 0, 0, 0, "a@example.jp", ""},
        {FollowUp::Inmoney, 0, 0, 0, "", ""},
    };
    // Each case starts from a default SlipModel, so only the four fields set here differ between
    // cases.
    for (const auto& c : cases) {
        SlipModel m;
        m.header.sday = c.sday;
        m.header.hcode = c.hcode;
        m.header.pcode = c.pcode;
        m.customers[kOrderingTab].mail = c.mail;
        EXPECT_EQ(followUpRefusal(c.action, m), c.refusal) << static_cast<int>(c.action);
    }
    // With mail empty but kmail set, Mail is allowed, so either address is enough.
    SlipModel mobileOnly;
    mobileOnly.customers[kOrderingTab].kmail = "x@docomo.ne.jp";
    EXPECT_EQ(followUpRefusal(FollowUp::Mail, mobileOnly), "");
}

// The notice names the action for the actions that record a new slip first. Inmoney has no notice
// and gives an empty string.
TEST(FollowUpChecks, RecordFirstNoticesNameTheAction) {
    EXPECT_EQ(recordFirstNotice(FollowUp::Okuri), "新規の場合は、記録してから送り状を印刷をします。\n\n記録処理を実行します。");
    EXPECT_EQ(recordFirstNotice(FollowUp::Mail), "新規の場合は、記録してからメール送信をします。\n\n記録処理を実行します。");
    EXPECT_EQ(recordFirstNotice(FollowUp::Inmoney), "");
}

using OrderHistoryTest = test::SlipTest;

// Two slips are recorded for one customer. The first takes label kind 99, shown as "なし". The
// second's total, 3 × 1100 + 880, comes from the fixture's valid slip. orderHistory(code, false)
// lists the newest slip first and true lists the oldest first.
TEST_F(OrderHistoryTest, ListsTheCustomersSlipsWithTheirLabelKind) {
    const int64_t first = recordValidSlip();
    const std::string code = slip_.model.customers[kOrderingTab].code;
    // The slip is cleared and filled again, then the first slip's customer code is put back, so
    // both slips belong to the same customer.
    slip_.clear();
    fillValidSlip();
    slip_.model.customers[kOrderingTab].code = code;
    slip_.model.header.hcode = 99;
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    // The slip number is read only after record has saved the slip, because that is when it is
    // known.
    const int64_t second = slip_.model.header.denno;

    EXPECT_EQ(orderHistoryCount(code), 2);
    // padCustomerCode gives "999" the stored padded form, so the count of 0 means no slips rather
    // than a mismatch of form.
    EXPECT_EQ(orderHistoryCount(padCustomerCode("999")), 0);
    const auto newest = orderHistory(code, false);
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].denno, second);
    EXPECT_EQ(newest[0].label, "なし");
    EXPECT_EQ(newest[1].denno, first);
    EXPECT_EQ(newest[1].label, "メール便");
    EXPECT_EQ(newest[1].total, 3 * 1100 + 880);
    const auto oldest = orderHistory(code, true);
    ASSERT_EQ(oldest.size(), 2u);
    EXPECT_EQ(oldest[0].denno, first);
}

}  // namespace
}  // namespace momiji::orders
