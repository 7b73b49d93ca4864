// Carrier labels: the shared value rules, the helper values, the sender
// rule, and every label layout filled from a fixture slip by its report.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/cp932.h"
#include "lookups/customer_bar.h"
#include "okuri_fixture.h"
#include "printing/okuri_rows.h"
#include "printing/print_shared.h"
#include "printing/rpt_okuri.h"
#include "printing/report/layout_file.h"

namespace momiji::printing::test {
namespace {

using V = std::vector<std::string>;

V boxes(const OkuriRow& r, const std::string& prefix, int first, int last) {
    V v;
    for (int i = first; i <= last; ++i) {
        const auto it = r.find(prefix + std::to_string(i));
        v.push_back(it == r.end() ? "<none>" : it->second);
    }
    return v;
}

// Blanks and hyphens, full-width ones too, are dropped and the digits dealt one per box from the
// left; fewer than seven digits leave the trailing boxes empty.
TEST(OkuriValues, PostalCodeBoxes) {
    struct Case {
        const char* zip;
        V want;
    };
    const Case cases[] = {
        {"123-4567", {"1", "2", "3", "4", "5", "6", "7"}},
        {"1234567", {"1", "2", "3", "4", "5", "6", "7"}},
        {" 100－0005 ", {"1", "0", "0", "0", "0", "0", "5"}},
        {"123", {"1", "2", "3", "", "", "", ""}},
        {"", {"", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(fnZipBoxes(c.zip), c.want) << c.zip;
}

// Like fnFormatOkurino, digits group in fours from the right; a number already hyphenated comes
// back unchanged.
TEST(OkuriValues, TrackingNumberMask) {
    const std::pair<const char*, const char*> cases[] = {
        {"400123456736", "4001-2345-6736"},
        {"000000000070", "0000-0000-0070"},
        {"1000000005", "10-0000-0005"},  // Kangaroo: ten digits
        {"4001-2345-6736", "4001-2345-6736"},
        {"12345", "1-2345"},
        {"", ""},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(fnOkuriNoText(in), want) << in;
}

// Weights are grams, shown as whole kilograms right-aligned to two characters, so 2000 gives "
// 2kg"; the listed 0, 10000 and 80 give no text. Postage kind 1 is 料金別納, 2 and 3 are 料金後納, and
// other kinds give nothing.
TEST(OkuriValues, WeightAndPostageTexts) {
    const std::pair<int, const char*> weights[] = {{2000, " 2kg"}, {8000, " 8kg"}, {11000, "11kg"},
                                                   {25000, "25kg"}, {30000, "30kg"}, {0, ""},
                                                   {10000, ""},     {80, ""}};
    for (const auto& [g, want] : weights) EXPECT_EQ(fnWeightText(g), want) << g;
    const std::pair<int, const char*> postage[] = {{1, "料金別納"}, {2, "料金後納"}, {3, "料金後納"}, {0, ""}, {4, ""}};
    for (const auto& [r, want] : postage) EXPECT_EQ(fnRyoukinKbnName(r), want) << r;
}

// chilled 2 reads 冷凍. Which other flags print depends on the carrier: 1, 16 and 18 print them all,
// 11 and 9 only the temperature, and 13, 17 and 22 nothing.
TEST(OkuriValues, MarksFollowTheCarrier) {
    OkuriSlip s;
    s.chilled = 2;
    s.flnama = s.flbin = s.sokutatu = 1;
    const std::pair<int, const char*> cases[] = {
        {1, "冷凍 なまもの ﾋﾞﾝ類 速達 "}, {16, "冷凍 なまもの ﾋﾞﾝ類 速達 "}, {18, "冷凍 なまもの ﾋﾞﾝ類 速達 "},
        {11, "冷凍 "},  {9, "冷凍 "},     {13, ""},  {17, ""},  {22, ""},
    };
    for (const auto& [code, want] : cases) {
        s.hcode = code;
        EXPECT_EQ(fnOkuriMarkText(s), want) << code;
    }
    s.hcode = 7;
    s.chilled = 1;
    s.flnama = s.flbin = s.sokutatu = 0;
    s.flkoware = s.flsakasama = s.flmoti = s.fldou = 1;
    // The same chilled 1 reads チルド for carrier 7 but 冷蔵 for carrier 12; each mark is followed by
    // one space.
    EXPECT_EQ(fnOkuriMarkText(s), "チルド こわれもの 逆さま厳禁 持込 同一 ");
    s.hcode = 12;
    EXPECT_EQ(fnOkuriMarkText(s), "冷蔵 ");
}

// An underscore separates the position from a name that already ends in a digit.
TEST(OkuriValues, SheetControlNamesCarryThePosition) {
    EXPECT_EQ(fnSheetControl("txtName", 3), "txtName3");
    EXPECT_EQ(fnSheetControl("txtAdr1", 2), "txtAdr1_2");
    EXPECT_EQ(fnSheetControl("BarCode", 1), "BarCode1");
}

class OkuriRows : public OkuriData {
protected:
    // Fails the test when the slip cannot be loaded, so the checks that follow never run against
    // an empty slip.
    OkuriSlip slip(int64_t denno) {
        OkuriSlip s;
        EXPECT_TRUE(fnLoadOkuriSlip(denno, s)) << denno;
        return s;
    }
    // The shop is read from sysfile each time, so a sysfile update made within a test shows in the
    // next context.
    OkuriContext ctx(bool printSender) {
        OkuriContext c;
        c.printSender = printSender;
        c.shop = fnLoadOkuriShop();
        return c;
    }
};

// The goods name comes from the first line with goods of kind 0. Cut at 40 bytes, "X" plus 19
// characters is 39 bytes, because the 20th would fill bytes 40 and 41.
TEST_F(OkuriRows, HelperValuesReadTheDatabase) {
    addLabelSlips(17);
    EXPECT_EQ(fnOkuriGname(501), kLongGoods);
    EXPECT_EQ(fnOkuriGname(501, 40), goodsCut());
    exec("delete from jyumei where denno=501 and line=1");
    EXPECT_EQ(fnOkuriGname(501), "手書きの品");  // the free-text line
    // GX has gkubun 1, so slip 502 falls back to its free-text line as well.
    exec("update jyumei set gcode='GX' where denno=502 and line=1");
    EXPECT_EQ(fnOkuriGname(502), "手書きの品");  // goods of another kind are passed over
    // The first argument is hktime's hkcode and the second its code: hkcode 2 with code 1 is
    // '12時～14時'. A code of 0 or an hkcode with no rows gives nothing.
    EXPECT_EQ(fnHaisouTimeName(2, 1), "12時～14時");
    EXPECT_EQ(fnHaisouTimeName(2, 2), "午後");
    EXPECT_EQ(fnHaisouTimeName(0, 1), "");
    EXPECT_EQ(fnHaisouTimeName(5, 1), "");
    EXPECT_EQ(fnOkuriMark(501), "");  // carrier 17 prints no marks
    exec("update jyuden set hcode=16 where denno=501");
    // As carrier 16 the fixture's chilled 1, flnama and flkoware all print.
    EXPECT_EQ(fnOkuriMark(501), "チルド なまもの こわれもの ");
}

// A slip whose ordering customer has no member row, and a number with no slip, both make the load
// return false.
TEST_F(OkuriRows, SlipWithoutItsCustomerIsNotLoaded) {
    addLabelSlips(11);
    exec("update jyuden set omcode='nobody' where denno=502");
    OkuriSlip s;
    EXPECT_TRUE(fnLoadOkuriSlip(501, s));
    EXPECT_FALSE(fnLoadOkuriSlip(502, s));
    EXPECT_FALSE(fnLoadOkuriSlip(999, s));
}

// sday 20241203 becomes year, month and day; haiday 20241205 becomes month and day; htime 2 ticks
// the second of six time boxes.
TEST_F(OkuriRows, YamatoRowShapesEveryValue) {
    addLabelSlips(11);
    const OkuriRow r = fnOkuriRow(11, slip(501), ctx(true));
    EXPECT_EQ(boxes(r, "txtZip", 1, 7), (V{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(r.at("txtTel"), "090-9999-0000");  // no phone: the mobile one
    EXPECT_EQ(r.at("txtAdr4"), "３０１号");
    EXPECT_EQ(r.at("txtName"), "佐藤　一郎");
    EXPECT_EQ((V{r.at("lblNen"), r.at("lblTuki"), r.at("lblHi")}), (V{"2024", "12", "03"}));
    EXPECT_EQ((V{r.at("lblHday1"), r.at("lblHday2")}), (V{"12", "05"}));
    EXPECT_EQ(boxes(r, "lblHktime", 1, 6), (V{"", "○", "", "", "", ""}));
    EXPECT_EQ(r.at("lblReizo"), "○");
    EXPECT_EQ(r.at("lblReito"), "");
    EXPECT_EQ(r.at("txtBikou"), memoCut(17));  // 37 bytes: the straddling character is dropped
    EXPECT_EQ(r.at("lblGname1"), goodsCut());
    EXPECT_EQ(r.at("lblGname2"), "手書きの品");
    // Carrier 11 has no cash-on-delivery boxes at all.
    EXPECT_EQ(r.count("txtMoney1"), 0u);
}

// A zero haiday and htime leave every box empty. Carrier 11 numbers its time boxes 1 to 6, and
// carrier 1 numbers them 0 to 5.
TEST_F(OkuriRows, EmptyWishedDateAndTimeLeaveTheirBoxesEmpty) {
    addLabelSlips(11);
    exec("update jyuden set haiday=0, htime=0 where denno=501");
    for (int code : {11, 1}) {
        const OkuriRow r = fnOkuriRow(code, slip(501), ctx(false));
        EXPECT_EQ(r.at("lblHday1") + r.at("lblHday2"), "") << code;
        const int first = code == 11 ? 1 : 0;
        EXPECT_EQ(boxes(r, "lblHktime", first, first + 5), (V(6, ""))) << code;
    }
    // Carrier 13 carries the wished date and time in txtBikou, "配達希望日 12/05 午後" in the layout
    // case, so with neither set it is empty.
    const OkuriRow sagawa = fnOkuriRow(13, slip(501), ctx(false));
    EXPECT_EQ(sagawa.at("txtBikou"), "");
}

// An ordinary slip is sent by the shop, and a gift by its ordering customer. With printSender off
// every sender field is blank.
TEST_F(OkuriRows, SenderRule) {
    addLabelSlips(11);
    struct Case {
        int64_t denno;
        bool printSender;
        const char* name;
        V zip;
        const char* tel;
    };
    const Case cases[] = {
        {501, true, "もみじ商店", {"6", "0", "0", "8", "0", "0", "1"}, "075-123-4567"},         // the shop
        {502, true, "株式会社もみじ商店", {"6", "0", "0", "8", "0", "0", "1"}, "090-2222-3333"},  // gift: the orderer
        {501, false, "", V(7, ""), ""},
        {502, false, "", V(7, ""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.denno) + (c.printSender ? " on" : " off"));
        const OkuriRow r = fnOkuriRow(11, slip(c.denno), ctx(c.printSender));
        EXPECT_EQ(r.at("lblName"), c.name);
        EXPECT_EQ(boxes(r, "lblNzip", 1, 7), c.zip);
        EXPECT_EQ(r.at("lblTel"), c.tel);
        // The consignee is the same either way.
        EXPECT_EQ(r.at("txtName"), "佐藤　一郎");
        // On the sheet the sender telephone gets a "TEL " prefix only when there is one to print.
        const OkuriRow sheet = fnOkuriSheetRow(16, 2, slip(c.denno), ctx(c.printSender), "400123456736");
        EXPECT_EQ(sheet.at("txtMname2"), c.name);
        EXPECT_EQ(sheet.at("txtMtel2"), c.printSender ? std::string("TEL ") + c.tel : std::string());
    }
}

// Amounts are dealt into boxes from the right. 123 fills the last three of six for carrier 12, and
// of seven for 14, 20 and 21; seven digits fill every box. Carrier 23 prints the total as one text
// with thousands separators.
TEST_F(OkuriRows, CashOnDeliveryAmountsDealtFromTheRight) {
    addLabelSlips(12);
    const OkuriSlip s = slip(501);
    EXPECT_EQ(boxes(fnOkuriRow(12, s, ctx(false)), "txtMoney", 1, 6), (V{"", "", "", "1", "2", "3"}));
    for (int code : {14, 20, 21})
        EXPECT_EQ(boxes(fnOkuriRow(code, s, ctx(false)), "txtMoney", 1, 7), (V{"", "", "", "", "1", "2", "3"}))
            << code;
    OkuriSlip big = s;
    big.total = 1234567;
    EXPECT_EQ(boxes(fnOkuriRow(14, big, ctx(false)), "txtMoney", 1, 7), (V{"1", "2", "3", "4", "5", "6", "7"}));
    big.total = 2345678;
    const OkuriRow k = fnOkuriRow(23, big, ctx(false));
    EXPECT_EQ(k.at("lblTotal"), "2,345,678");
    EXPECT_EQ(k.at("lblTax"), "11");
}

// Account 1234-5-67890: the first part goes right-aligned into boxes 1-5, the second into box 6,
// and the third right-aligned into boxes 7-13. Carrier 21 puts the third into boxes 7-14.
TEST_F(OkuriRows, TransferLabelAccountBoxesAndRemarks) {
    addLabelSlips(20);
    exec("update jyuden set obikou2=? where denno=502",
         {data::Value("一二三四五六七八九十一二三四五六七八九十ABCDE")});  // 45 bytes
    const OkuriRow r = fnOkuriRow(20, slip(501), ctx(true));
    EXPECT_EQ(boxes(r, "txtUKouza", 1, 13), (V{"", "1", "2", "3", "4", "5", "", "", "6", "7", "8", "9", "0"}));
    EXPECT_EQ(r.count("txtUKouza14"), 0u);
    EXPECT_EQ(r.at("txtKanyu"), "モミジショウテン");
    // lblHutuu is ticked while kakitome is 0, and lblKakitome once it is 1.
    EXPECT_EQ(r.at("lblHutuu") + "|" + r.at("lblKakitome"), "○|");
    EXPECT_EQ(r.at("lblNzip"), "600-8001");  // one field: as stored
    EXPECT_EQ(r.at("lblTekiyo1"), "摘要の一行目です。");
    EXPECT_EQ(r.at("lblHtime"), "午後");
    const OkuriRow t = fnOkuriRow(21, slip(502), ctx(true));
    EXPECT_EQ(boxes(t, "txtUKouza", 7, 14), (V{"", "", "", "6", "7", "8", "9", "0"}));
    // The remark is split at 40 bytes: twenty full-width characters fill the first line and
    // "ABCDE" moves to the second.
    EXPECT_EQ(t.at("lblTekiyo1"), "一二三四五六七八九十一二三四五六七八九十");
    EXPECT_EQ(t.at("lblTekiyo2"), "ABCDE");
    exec("update jyuden set kakitome=1 where denno=501");
    const OkuriRow k = fnOkuriRow(20, slip(501), ctx(true));
    EXPECT_EQ(k.at("lblHutuu") + "|" + k.at("lblKakitome"), "|○");
}

// Sheet rows take the position as suffix. The zip gets 〒, the name gets 様, and txtSize joins
// hakosaizu 80 with saizu 6000 grams shown as 6kg.
TEST_F(OkuriRows, SheetRowOfEachJapanPostSheet) {
    addLabelSlips(16);
    const OkuriSlip s = slip(501);
    const OkuriRow r = fnOkuriSheetRow(16, 3, s, ctx(true), "400123456736");
    EXPECT_EQ(r.at("txtOkuriNo3"), "4001-2345-6736");
    EXPECT_EQ(r.at("BarCode3"), "400123456736");
    EXPECT_EQ(r.at("txtZip3"), "〒123-4567");
    EXPECT_EQ(r.at("txtAdr3_3"), "札幌ビル");
    EXPECT_EQ(r.at("txtName3"), "佐藤　一郎　様");
    EXPECT_EQ(r.at("txtTel3"), "TEL 090-9999-0000");
    EXPECT_EQ(r.at("txtMzip3"), "〒600-8001");
    EXPECT_EQ(r.at("txtGname3"), goodsCut());
    EXPECT_EQ(r.at("txtHday3"), "12/05");
    EXPECT_EQ(r.at("txtHtime3"), "12時～14時");
    EXPECT_EQ(r.at("txtMark3"), "チルド なまもの こわれもの ");
    EXPECT_EQ(r.at("txtRyoukin3"), "料金別納");
    EXPECT_EQ(r.at("txtSize3"), " 80/ 6kg");  // size from hakosaizu, weight from saizu
    // No control of another position is in the row.
    for (const auto& [name, value] : r) EXPECT_EQ(name.back(), '3') << name;

    const OkuriRow one = fnOkuriSheetRow(17, 1, s, ctx(true), "400123456736");
    EXPECT_EQ(one.at("CustomerBar1"),
              lookups::fnCustomerBarData("123-4567", "北海道札幌市中央区北一条西１－１", "札幌ビル３０１号"));
    EXPECT_FALSE(one.at("CustomerBar1").empty());
    EXPECT_EQ(one.count("txtSize1"), 0u);

    // 00770: the sender as three lines of 48 bytes with the shop's code.
    exec("update sysfile set adr1='京都府京都市下京区四条通烏丸東入ル長刀鉾町', adr2='１２３番地の四' where id=1");
    const OkuriRow m = fnOkuriSheetRow(6, 2, s, ctx(true), "111111111114");
    const std::string line = "〒600-8001 京都府京都市下京区四条通烏丸東入ル長刀鉾町１２３番地の四もみじビル";
    EXPECT_EQ(m.at("txtMadr1_2") + m.at("txtMadr2_2") + m.at("txtMadr3_2"), line);
    EXPECT_LE(fnLenB(m.at("txtMadr1_2")), 48);
    EXPECT_FALSE(m.at("txtMadr2_2").empty());
    EXPECT_EQ(m.at("txtMadr3_2"), "");
    EXPECT_EQ(m.at("txtMdsdcode2"), "K-77");
    // The shop's code prints only with sender printing on.
    EXPECT_EQ(fnOkuriSheetRow(6, 2, s, ctx(false), "111111111114").at("txtMdsdcode2"), "");

    // 00422: amounts, kind text and the account.
    exec("update jyuden set total=12345, utax=1122, kakitome=1 where denno=501");
    const OkuriRow c = fnOkuriSheetRow(18, 1, slip(501), ctx(true), "222222222225");
    EXPECT_EQ(c.at("txtTotal1"), "12,345");
    EXPECT_EQ(c.at("txtUtax1"), "1,122");
    EXPECT_EQ(c.at("txtKakitome1"), "書留");
    EXPECT_EQ(c.at("txtKind1"), "書留小包/配達");
    EXPECT_EQ(c.at("txtKouza1_1"), "01234");
    EXPECT_EQ(c.at("txtKouza3_1"), "67890");
    exec("update jyuden set kakitome=0, daikbn=1 where denno=501");
    EXPECT_EQ(fnOkuriSheetRow(18, 1, slip(501), ctx(true), "222222222225").at("txtKind1"), "普通小包/窓口交付");
}

// Test rows fill text fields with a full-width pattern and digit boxes with "*", and tick every
// box. No denno is set, and carrier 9 has no test row.
TEST(OkuriValues, TestRowUsesTheFillPatterns) {
    const OkuriRow y = fnOkuriTestRow(12);
    EXPECT_EQ(y.at("txtAdr1"), "＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊");
    EXPECT_EQ(y.at("lblName"), "＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊");
    EXPECT_EQ(y.at("txtZip4"), "*");
    EXPECT_EQ(y.at("lblNzip7"), "*");
    EXPECT_EQ(y.at("txtMoney1"), "*");
    EXPECT_EQ(y.at("txtTel"), "************");
    EXPECT_EQ(y.at("lblTel"), "************");
    EXPECT_EQ(y.at("lblHktime1"), "○");
    EXPECT_EQ(y.at("lblReito"), "○");
    EXPECT_EQ(y.count("denno"), 0u);
    const OkuriRow b = fnOkuriTestRow(1);
    EXPECT_EQ(b.at("lblHktime0"), "○");
    EXPECT_EQ(b.at("txtJtel"), "************");
    EXPECT_TRUE(fnOkuriTestRow(9).empty());
}

// ---- every layout filled by its report --------------------------------------

struct LayoutCase {
    int code;
    std::vector<std::pair<const char*, std::string>> want;  // control → value on the first page
};

class OkuriLayouts : public OkuriRows {
protected:
    // Runs the label of code for slips 501 and 502 (sender printing on) and
    // returns its pages; every value of the rows must land in a control.
    report::ReportDocument run(int code, std::vector<std::string>* numbers = nullptr) {
        const OkuriLabelSpec* spec = fnOkuriLabelSpec(code);
        std::string err;
        // KeepSink collects the produced pages so the controls can be read back.
        KeepSink keep;
        if (spec->family == OkuriFamily::RecordSet) {
            std::vector<OkuriRow> rows;
            for (int64_t d : {501, 502}) rows.push_back(fnOkuriRow(code, slip(d), ctx(true)));
            auto rpt = rptOkuri::create(code, rows, PrintOffset{}, err);
            EXPECT_TRUE(rpt) << err;
            if (!rpt) return {};
            const auto res = report::runReport(*rpt, keep);
            EXPECT_EQ(res.printed, (std::vector<int64_t>{501, 502}));
            // An empty missingControls means every key of the rows met a control on the layout.
            EXPECT_EQ(rpt->missingControls(), std::vector<std::string>{}) << code;
            EXPECT_EQ(rpt->caption(), spec->title);
        } else {
            int next = 0;
            auto rpt = rptOkuriSheet::create(
                code, ctx(true),
                [&](int64_t) {
                    // Numbers run "400123456736", "400123456737" in the order drawn, and are
                    // recorded when numbers is given.
                    const std::string n = "40012345673" + std::to_string(6 + next++);
                    if (numbers) numbers->push_back(n);
                    return n;
                },
                PrintOffset{}, err);
            EXPECT_TRUE(rpt) << err;
            if (!rpt) return {};
            rpt->setDennoAt(1, 501);
            // Only a layout holding more than one label per sheet gets slip 502, at position 2.
            if (spec->perSheet > 1) rpt->setDennoAt(2, 502);
            report::runReport(*rpt, keep);
            EXPECT_EQ(rpt->missingControls(), std::vector<std::string>{}) << code;
        }
        return keep.doc;
    }
};

// Checks chosen controls on the first page. Record-set labels print one page per slip, and sheets
// put both slips on one page.
TEST_F(OkuriLayouts, EveryLabelFilledFromTheFixtureSlip) {
    const std::string shop = "もみじ商店";
    const LayoutCase cases[] = {
        {11, {{"txtZip1", "1"}, {"txtZip7", "7"}, {"txtBikou", memoCut(17)}, {"lblName", shop}, {"lblHktime2", "○"}}},
        {12, {{"txtMoney4", "1"}, {"txtMoney6", "3"}, {"txtMoney3", ""}, {"lblReizo", "○"}, {"lblNzip1", "6"}}},
        {13, {{"txtAdr1", "北海道札幌市中央区"}, {"txtBikou", "配達希望日 12/05 午後"}, {"lblTel", "075-123-4567"}}},
        {14, {{"txtMoney5", "1"}, {"txtMoney7", "3"}, {"txtMoney4", ""}, {"lblGname1", goodsCut()}}},
        {22, {{"txtZip1", "123-4567"}, {"txtJzip1", "600-8001"}, {"txtBikou", memoCut(18)}, {"lblHtime", "午後"}}},
        {23, {{"lblTotal", "123"}, {"lblTax", "11"}, {"txtJname", shop}, {"lblHday2", "05"}}},
        {1, {{"txtJzip1", "6"}, {"txtJname", shop}, {"lblHktime1", "○"}, {"lblHktime0", ""}, {"lblTekiyo", "チルド なまもの こわれもの "}}},
        {7, {{"lblNzip7", "1"}, {"lblName", shop}, {"lblHktime1", "○"}, {"txtBikou", kLongMemo}}},
        {20, {{"txtMoney7", "3"}, {"txtUKouza6", "5"}, {"txtKanyu", "モミジショウテン"}, {"lblNzip", "600-8001"}}},
        {21, {{"txtUKouza14", "0"}, {"txtUKouza10", "6"}, {"lblTekiyo1", "摘要の一行目です。"}}},
        {6, {{"txtOkuriNo1", "4001-2345-6736"}, {"BarCode1", "400123456736"}, {"txtMdsdcode1", "K-77"},
             {"txtOkuriNo2", "4001-2345-6737"}, {"txtMname2", "株式会社もみじ商店"}}},
        {15, {{"txtSize1", " 80/ 6kg"}, {"txtName2", "佐藤　一郎　様"}, {"txtHtime1", "12時～14時"}}},
        {16, {{"txtOkuriNo2", "4001-2345-6737"}, {"txtOkuriNo3", ""}, {"BarCode4", ""}, {"txtMname1", shop}}},
        {17, {{"CustomerBar1", lookups::fnCustomerBarData("123-4567", "北海道札幌市中央区北一条西１－１", "札幌ビル３０１号")}, {"txtTel1", "TEL 090-9999-0000"}, {"txtRyoukin1", "料金別納"}}},
        {18, {{"txtTotal1", "123"}, {"txtKind1", "普通小包/配達"}, {"txtKouza1_1", "01234"}, {"txtOkuriNo1", "4001-2345-6736"}}},
    };
    // The codes run are gathered so that every non-External label in okuriLabelSpecs must have a
    // case here.
    std::vector<int> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE("carrier " + std::to_string(c.code));
        exec("delete from jyuden");
        exec("delete from jyumei");
        addLabelSlips(c.code);
        const auto doc = run(c.code);
        const auto* spec = fnOkuriLabelSpec(c.code);
        ASSERT_EQ(doc.pages.size(), spec->family == OkuriFamily::RecordSet ? 2u : 1u);
        for (const auto& [name, value] : c.want) {
            const report::ReportControl* ctl = doc.pages[0].find(name);
            ASSERT_NE(ctl, nullptr) << name;
            EXPECT_EQ(ctl->text, value) << name;
        }
        covered.push_back(c.code);
    }
    // Every label of the table has its case.
    for (const auto& spec : okuriLabelSpecs())
        if (spec.family != OkuriFamily::External)
            EXPECT_NE(std::find(covered.begin(), covered.end(), spec.code), covered.end()) << spec.code;
}

// Slip 502 is a gift with chilled 0 and no memo. Page 2 shows the ordering customer, and neither
// page 1's cold tick nor its memo is carried over.
TEST_F(OkuriLayouts, SecondPageShowsTheGiftSenderAndNothingOfTheFirst) {
    addLabelSlips(11);
    exec("update jyuden set chilled=0, memo='' where denno=502");
    const auto doc = run(11);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[1].find("lblName")->text, "株式会社もみじ商店");
    EXPECT_EQ(doc.pages[1].find("lblTel")->text, "090-2222-3333");
    EXPECT_EQ(doc.pages[1].find("lblReizo")->text, "");
    EXPECT_EQ(doc.pages[1].find("txtBikou")->text, "");
}

// Positions 1 and 2 get denno 0: they stay blank and draw no number. The callback runs only for
// 501 and 502, and the list's size after each push gives 736, then 737.
TEST_F(OkuriLayouts, SheetStartingAtPositionThreeLeavesOneAndTwoBlank) {
    addLabelSlips(16);
    std::vector<int64_t> drawnFor;
    std::string err;
    auto rpt = rptOkuriSheet::create(
        16, ctx(true), [&](int64_t d) { drawnFor.push_back(d); return "40012345673" + std::to_string(5 + drawnFor.size()); },
        PrintOffset{}, err);
    ASSERT_TRUE(rpt) << err;
    rpt->setDennoAt(1, 0);
    rpt->setDennoAt(2, 0);
    rpt->setDennoAt(3, 501);
    rpt->setDennoAt(4, 502);
    KeepSink keep;
    const auto res = report::runReport(*rpt, keep);
    EXPECT_EQ(drawnFor, (std::vector<int64_t>{501, 502}));
    EXPECT_EQ(res.printed, (std::vector<int64_t>{501, 502}));
    ASSERT_EQ(keep.doc.pages.size(), 1u);
    const auto& page = keep.doc.pages[0];
    for (const char* blank : {"txtOkuriNo1", "BarCode1", "txtName1", "txtOkuriNo2", "txtName2", "txtMname2"})
        EXPECT_EQ(page.find(blank)->text, "") << blank;
    EXPECT_EQ(page.find("txtOkuriNo3")->text, "4001-2345-6736");
    EXPECT_EQ(page.find("txtOkuriNo4")->text, "4001-2345-6737");
    EXPECT_EQ(page.find("txtName4")->text, "佐藤　一郎　様");
    // Position 3 sits in the lower left quarter, 4 in the lower right.
    EXPECT_NEAR(page.find("txtName3")->top - page.find("txtName1")->top, report::mmToTwips(148.5), 1);
    EXPECT_NEAR(page.find("txtName4")->left - page.find("txtName3")->left, report::mmToTwips(105), 1);
}

// The second call returns an empty number. The sheet stops, only 501 counts as printed, and
// position 2 stays blank.
TEST_F(OkuriLayouts, SheetStopsWhenNoNumberCanBeDrawn) {
    addLabelSlips(15);
    int calls = 0;
    std::string err;
    auto rpt = rptOkuriSheet::create(
        15, ctx(true), [&](int64_t) { return ++calls == 1 ? std::string("400123456736") : std::string(); },
        PrintOffset{}, err);
    ASSERT_TRUE(rpt) << err;
    rpt->setDennoAt(1, 501);
    rpt->setDennoAt(2, 502);
    KeepSink keep;
    const auto res = report::runReport(*rpt, keep);
    EXPECT_TRUE(rpt->stopped());
    EXPECT_EQ(res.printed, (std::vector<int64_t>{501}));
    EXPECT_EQ(keep.doc.pages[0].find("txtName2")->text, "");
}

// The offset's first value moves controls down and its second right, in millimetres at 56.7 twips
// each. A test label prints one page of fill patterns and reports no slip as printed.
TEST_F(OkuriLayouts, OffsetsMoveTheLabelAndTestModeFillsOnePage) {
    std::string err;
    auto plain = rptOkuri::createTest(11, PrintOffset{}, err);
    ASSERT_TRUE(plain) << err;
    auto moved = rptOkuri::createTest(11, PrintOffset{2.0, -1.5, 0}, err);
    KeepSink a, b;
    const auto ra = report::runReport(*plain, a);
    report::runReport(*moved, b);
    ASSERT_EQ(a.doc.pages.size(), 1u);
    EXPECT_TRUE(ra.printed.empty());
    const auto* p = a.doc.pages[0].find("txtName");
    const auto* m = b.doc.pages[0].find("txtName");
    EXPECT_NEAR(m->top - p->top, 2.0 * 56.7, 0.01);
    EXPECT_NEAR(m->left - p->left, -1.5 * 56.7, 0.01);
    EXPECT_EQ(p->text, "＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊");
    EXPECT_EQ(a.doc.pages[0].find("lblHktime6")->text, "○");
    EXPECT_EQ(a.doc.pages[0].find("txtTel")->text, "************");
}

}  // namespace
}  // namespace momiji::printing::test
