/*
 * Checks single import records against the checker that ImportTest builds. Each test starts from
 * validRecord(), changes fields by number, and reads back either the error list or the slip the
 * checker built. Error strings are compared whole, including their three-digit field prefix and
 * trailing spaces, so any change in wording or spacing fails the test. Zone lookups go through the
 * fixture's stub: a test may change zone_, and lookedUp_ shows which postal codes were asked.
 * Tests that change settings_ call prepare() again because the checker is built from the settings
 * there.
 */
#include <gtest/gtest.h>

#include "common/dates.h"
#include "import/import_fixture.h"

namespace momiji::importer::test {
namespace {

using orders::kOrderingTab;
using orders::kReceivingTab;
using orders::TaxKind;

TEST_F(ImportTest, ValidRecordBecomesTheSlipTheOrderScreenWouldStore) {
    const CheckedRow row = check(validRecord());
    ASSERT_TRUE(row.ok()) << row.errorText();
    // An empty registrationFault means nothing is left for registration to refuse;
    // AmountsNeedTheirGoodsCodeOfTheSettings shows the other case.
    EXPECT_EQ(row.registrationFault, "");
    const orders::SlipHeader& h = row.slip.header;
    EXPECT_EQ(h.otherkbn, "raku");
    EXPECT_EQ(h.otherno, "123456-20240105-00000001");
    // The fixture's sysfile sets hsite 1 and ysite 10, so from order date 20240105 the shipping
    // date 20240106 and due date 20240116 follow by plain day counts.
    EXPECT_EQ(h.jday, 20240105);
    EXPECT_EQ(h.sday, 20240106);  // post-paid: hsite 1 day
    EXPECT_EQ(h.nday, 20240116);  // ysite 10 days after shipping
    // jcode and pcode come from fields 57 and 58; in the fixture's bunrui, 4 and 2 are インターネット and
    // 代金引換.
    EXPECT_EQ(h.jcode, 4);
    EXPECT_EQ(h.pcode, 2);
    EXPECT_EQ(h.hcode, 4);        // 代引種類 of the settings
    EXPECT_EQ(h.memo3, "代金引換");
    EXPECT_EQ(h.chcode, 3);
    EXPECT_EQ(h.saizu, 4000);     // 3 kg of apples
    EXPECT_EQ(h.hakosaizu, 80);
    // The zone is the stub's zone_ of 3, and the weight 3,000 is two boxes of G1 at 1500 each.
    EXPECT_EQ(row.zone, "3");
    EXPECT_EQ(row.size, "80");
    EXPECT_EQ(row.weight, "3,000");
    // Only one lookup is made, with the ordering customer's postal code, because field 28 is 0 and
    // there is no separate destination.
    EXPECT_EQ(lookedUp_, std::vector<std::string>{"150-0001"});
    // There is one kind per goods group: the coded G1 line is 商品 and the code-less gift card line
    // is 自由入力.
    EXPECT_EQ(row.goodsKinds, (std::vector<std::string>{"商品", "自由入力"}));

    const orders::CustomerPanel& c = row.slip.customers[kOrderingTab];
    // Field 3 is left empty, so no existing customer is named.
    EXPECT_EQ(c.code, "");
    EXPECT_EQ(c.name, "山田 太郎");
    EXPECT_EQ(c.zip, "150-0001");
    EXPECT_EQ(c.mail, "taro@example.jp");
    EXPECT_TRUE(row.slip.customers[kReceivingTab].isBlank());

    // Lines: the goods, the free-text line, then shipping, fee and discount.
    const auto& l = row.slip.rows;
    // The five lines are the two goods groups, then one line each for fields 75, 76 and 77, in
    // that order.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].gcode, "G1");
    EXPECT_EQ(l[0].tanka, 1000);  // the record's price
    EXPECT_EQ(l[0].taxkbn, TaxKind::Added);  // the goods' tax kind
    EXPECT_EQ(l[0].weight, 1500);
    // The tax is added on top: 10 % of 1,000 × 2 = 200.
    EXPECT_EQ(l[0].taxmoney, 200);
    EXPECT_EQ(l[1].gcode, orders::kFreeTextGoodsCode);
    EXPECT_EQ(l[1].zgname, "ギフトカード");
    EXPECT_EQ(l[1].memo, "メッセージ入り");
    EXPECT_EQ(l[1].taxkbn, TaxKind::Included);
    // The tax is included in the 200 price: 200 × 10 / 110 = 18.18…, kept as 18.
    EXPECT_EQ(l[1].taxmoney, 18);
    EXPECT_EQ(l[2].gcode, "S99999999999");
    EXPECT_EQ(l[2].total, 800);
    EXPECT_EQ(l[3].gcode, "T99999999999");
    EXPECT_EQ(l[3].total, 330);
    EXPECT_EQ(l[4].gcode, "N99999999999");
    // The discount of 100 becomes quantity −1, so its total is −100 while the field holds a
    // positive amount.
    EXPECT_EQ(l[4].suu, -1);
    EXPECT_EQ(l[4].total, -100);
    const orders::LineTotals& t = row.slip.totals;
    // The goods total is 2,000 + 200; the discount is kept apart in its own total.
    EXPECT_EQ(t.goods, 2200);
    EXPECT_EQ(t.shipping, 800);
    EXPECT_EQ(t.fee, 330);
    EXPECT_EQ(t.discount, -100);
    EXPECT_EQ(t.stax, 313);  // per slip: 10 % of 3,130
    EXPECT_EQ(t.utax, 18);
    // The gift card's included tax of 18 is not added again, so the total is 2,200 + 800 + 330 −
    // 100 + 313 = 3,543.
    EXPECT_EQ(t.total, 3543);
}

// Builds n copies of s; it is needed for multibyte characters such as ｱ and あ, which
// std::string(n, c) cannot repeat.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each case changes one field of the valid record and expects exactly the listed errors, so each
// case also shows that no other field is reported.
TEST_F(ImportTest, EachFaultIsReportedWithItsFieldNumber) {
    const std::string longName(41, 'a');
    // Each case holds the field number, the text put in it, and the full expected error list.
    const struct {
        int field;
        std::string value;
        std::vector<std::string> errors;
    } cases[] = {
        {1, "", {"001:外部システム種別が未記入です "}},
        {1, "rakutenichiba", {"001:他システム種別が桁数オーバーです "}},
        {1, "amazon", {"001:他システム種別エラーです "}},
        {2, "", {"002:外部システムキーが未記入です "}},
        {2, std::string(51, '9'), {"002:他システムユニーク番号桁数オーバーです "}},
        {3, "777", {"003:顧客コードが未登録です "}},
        {4, "", {"004:氏名が未記入です "}},
        {4, longName, {"004:氏名が桁数オーバーです "}},
        {5, repeat("ｱ", 41), {"005:カナが桁数オーバーです "}},
        {6, "", {"006:郵便番号が未記入です "}},
        {6, "150-000", {"006:郵便番号の桁数が一致しません "}},
        {6, "15O-0001", {"006:郵便番号が不正です "}},
        {6, "1500-001", {"006:郵便番号のフォーマットが正しくありません "}},
        {7, "", {"007:住所１が未記入です "}},
        {8, std::string(51, 'a'), {"008:住所２が桁数オーバーです "}},
        {11, "03-1234-567A", {"011:電話番号が不正です "}},
        {12, "0312345678901234", {"012:ＦＡＸが桁数オーバーです "}},
        {13, "090_1111", {"013:携帯番号が不正です "}},
        {14, "4", {"014:性別が不正です "}},
        {14, "10", {"014:性別が桁数オーバーです "}},
        {15, "20240230", {"015:誕生日が不正です "}},
        {15, "202402290", {"015:誕生日が桁数オーバーです "}},
        {16, std::string(52, 'a') + "@x.jp.com", {"016:ＰＣメールアドレスが桁数オーバーです "}},
        {18, "2", {"018:ＤＭ抽出フラグが不正です "}},
        {18, "10", {"018:ＤＭ抽出フラグが桁数オーバーです"}},
        {22, std::string(101, 'm'), {"022:備考が桁数オーバーです "}},
        {28, "2", {"028:別送り先区分が不正です "}},
        {55, "20241301", {"055:受注日が不正です "}},
        {55, "202401051", {"055:受注日が桁数オーバーです "}},
        {56, "20240104", {"056:出荷日が受注日より過去になっています    [出荷日:2024/01/04/受注日:2024/01/05]"}},
        {56, "2024-1-6", {"056:出荷日が不正です "}},
        {57, "9", {"057:受注方法が不正です"}},
        {57, "123", {"057:受注方法が桁数オーバーです "}},
        {58, "", {"058:入金方法予定が不正です"}},
        {58, "5", {"058:指定された入金方法は使用出来ません"}},
        {58, "9", {"058:指定された入金方法は使用出来ません"}},
        {58, "100", {"058:入金方法予定が桁数オーバーです "}},
        {59, "6", {"059:媒体コードが未登録です"}},
        {59, "a", {"059:媒体コードが不正です "}},
        {59, "1234567890", {"059:媒体コードが桁数オーバーです "}},
        {60, "50", {"060:送り状種類が不正です "}},
        {60, "1", {"060:入金予定方法と送り状種類の関係が矛盾しています"}},
        {60, "100", {"060:送り状種類が桁数オーバーです "}},
        {61, "20240230", {"061:配送希望日が不正です "}},
        {61, "20240105", {"061:配送希望日が不正です "}},  // before the shipping date
        {62, "7", {"062:配送希望時間が不正です "}},
        {62, "100", {"062:配送希望時間が桁数オーバーです "}},
        {63, std::string(61, 'r'), {"063:受注備考１が桁数オーバーです "}},
        {66, repeat("あ", 31), {"066:送り状備考２が桁数オーバーです "}},
        {68, std::string(61, 'r'), {"068:納品書備考２が桁数オーバーです "}},
        {69, "3", {"069:冷蔵・冷凍が不正です "}},
        {69, "12", {"069:冷蔵・冷凍が桁数オーバーです "}},
        {70, "1", {"070:郵便設定の桁数が足りません "}},
        {70, "010", {"070:郵便設定が桁数オーバーです "}},
        {70, "0a", {"070:郵便設定が不正です "}},
        {71, "1", {"071:納品書印刷区分の桁数が足りません "}},
        {71, "2", {"071:納品書印刷区分の桁数が足りません "}},
        {71, "12", {"071:納品書印刷区分が不正です "}},
        {71, "101", {"071:納品書印刷区分が桁数オーバーです "}},
        {75, "8OO", {"075:送料金額が不正です "}},
        {75, "123456789", {"075:送料金額が桁数オーバーです "}},
        {76, "-1", {"076:手数料金額が不正です "}},
        {77, "1.5", {"077:値引き金額が不正です "}},
        {78, "x", {"078:商品合計が不正です "}},
        {78, "100000000", {"078:商品合計が桁数オーバーです "}},
        {79, "1", {"079:送り状送り主区分が不正です "}},  // no separate destination
        {79, "22", {"079:送り状送り主区分が桁数オーバーです "}},
    };
    // Among the cases: payments 5 and 9 exist in bunrui with jun 0 and are refused as unusable;
    // label kind 1 is plain ゆうパック against the record's cash-on-delivery payment 2; a field 56
    // before the order date reports both dates; field 59 value 6 is absent from baitai, which
    // holds only 5; field 62 value 7 is not in hktime; fields 70 and 71 take exactly two
    // characters.
    for (const auto& c : cases) {
        const CheckedRow row = check(validRecord().set(c.field, c.value));
        // The streamed field and value name the failing case, since all cases share one loop.
        EXPECT_EQ(row.errors, c.errors) << "field " << c.field << " = " << c.value;
    }
    // A label kind 60 of the record takes precedence over the settings.
    const CheckedRow cool = check(validRecord().set(58, "1").set(60, "13").set(69, "1"));
    // The message adds that the label kind does not support chilled or frozen goods. It is the
    // only error, so payment 1 with label kind 13 is otherwise accepted.
    EXPECT_EQ(cool.errors, std::vector<std::string>{"069:冷蔵・冷凍が不正です（送り状種類が対応していません。） "});
}

// Field 28 = 1 switches on the destination block, which reuses the customer checks shifted by 26
// numbers: 4→30, 6→32, 7→33.
TEST_F(ImportTest, SeparateDestinationIsCheckedWithItsOwnFieldNumbers) {
    RecordBuilder b = validRecord();
    b.set(28, "1");
    EXPECT_EQ(check(b).errors, (std::vector<std::string>{"030:氏名が未記入です ", "032:郵便番号が未記入です ",
                                                         "033:住所１が未記入です "}));
    // The postal code 5300001 without a hyphen is accepted and stored as 530-0001. Field 79 = 1 is
    // now valid because a separate destination exists.
    b.set(30, "鈴木 花子").set(32, "5300001").set(33, "大阪府大阪市北区梅田1-1").set(37, "06-1111-2222").set(79, "1");
    const CheckedRow row = check(b);
    ASSERT_TRUE(row.ok()) << row.errorText();
    EXPECT_TRUE(row.separateDestination);
    // A separate destination marks the slip as a gift and fills the receiving tab.
    EXPECT_TRUE(row.slip.header.gift);
    EXPECT_EQ(row.slip.customers[kReceivingTab].name, "鈴木 花子");
    EXPECT_EQ(row.slip.customers[kReceivingTab].zip, "530-0001");
    // The zone is the recipient's.
    EXPECT_EQ(lookedUp_.back(), "530-0001");
}

// Goods errors are numbered by position. Group g, counted from 0, starts at field 84 + 6g with
// code, name, price, quantity, tax and memo, so the fourth group's price is 84 + 18 + 2 = 104.
TEST_F(ImportTest, GoodsLinesNeedAKnownCodeOrNamePriceAndTaxKind) {
    RecordBuilder b = validRecord();
    // The fourth group has the known code G2 but a bad price, quantity 0, tax kind 3 and a
    // 41-character memo.
    b.goods = {{"ZZ9", "", "", "1", "", ""},          // unknown code
               {"", "", "", "1", "", ""},             // no code: name, price, tax kind required
               {"G2", "", "", "", "", ""},            // no quantity
               {"G2", "", "5x", "0", "3", std::string(41, 'm')}};
    EXPECT_EQ(check(b).errors,
              (std::vector<std::string>{"084:商品番号[ZZ9]が未登録です", "091:商品コード指定が無しの場合、商品名称は必須です",
                                        "092:商品コード指定が無しの場合、単価は必須です",
                                        "094:商品コード指定が無しの場合、税区分は必須です", "099:数量が未記入です ",
                                        "104:単価が不正です ", "105:数量が不正です ", "106:税区分が不正です ",
                                        "107:明細備考が桁数オーバーです "}));

    // A coded line without price takes the goods' price for the customer's level.
    b.goods = {{"G1", "", "", "3", "", ""}};
    // Field 21 = 2 picks the goods' ntanka2 (900) instead of ntanka1 (1,000).
    b.set(21, "2");
    const CheckedRow row = check(b);
    ASSERT_TRUE(row.ok()) << row.errorText();
    EXPECT_EQ(row.slip.rows[0].tanka, 900);
    EXPECT_EQ(row.slip.rows[0].suu, 3);
}

// Going by the messages, gcode1 is the shipping goods code and gcode3 the discount's. A missing
// code makes a shipping amount an input error, while a code absent from goods only shows up in
// registrationFault.
TEST_F(ImportTest, AmountsNeedTheirGoodsCodeOfTheSettings) {
    settings_.gcode1.clear();
    settings_.gcode3 = "NOPE";
    // The checker is rebuilt from settings_ so the changed codes take effect.
    prepare();
    const CheckedRow row = check(validRecord().set(75, "1,200"));
    EXPECT_EQ(row.errors, std::vector<std::string>{
                              "075:読込データ中に送料[1,200]がありますが、送料となる商品コードが設定されていません "});
    // A code that goods lacks is reported by registration, not here.
    const CheckedRow zero = check(validRecord().set(75, "0"));
    EXPECT_TRUE(zero.ok()) << zero.errorText();
    EXPECT_EQ(zero.registrationFault, "値引きが未登録です「受注読込設定」で確認してください");
}

TEST_F(ImportTest, GoodsTotalAloneBecomesOneFreeTextLine) {
    RecordBuilder b = validRecord();
    b.goods.clear();
    // With no goods groups and fields 75–77 cleared, field 78 alone yields one free-text line.
    b.set(75, "").set(76, "").set(77, "").set(78, "5,000");
    const CheckedRow row = check(b);
    ASSERT_TRUE(row.ok()) << row.errorText();
    ASSERT_EQ(row.slip.rows.size(), 1u);
    EXPECT_EQ(row.slip.rows[0].gcode, orders::kFreeTextGoodsCode);
    EXPECT_EQ(row.slip.rows[0].zgname, "商品金額");
    EXPECT_EQ(row.slip.rows[0].total, 5000);
    // The slip total equals the amount, so no tax is added on top.
    EXPECT_EQ(row.slip.totals.total, 5000);
    b.set(78, "");
    // With field 78 also empty the record has no lines, and the fault is reported at field 84,
    // where goods would start.
    EXPECT_EQ(check(b).errors, std::vector<std::string>{"084:明細がありません"});
}

TEST_F(ImportTest, ParcelZoneFaultsNameTheSenderOrTheDestination) {
    // A yupackfile row is inserted before the checker is rebuilt; the stub's negative zones then
    // become errors: −2 names the sender's postal code and −1 the destination's.
    exec("insert into yupackfile (ID, rcode_now) values (1, 1)");
    prepare();
    zone_ = -2;
    EXPECT_EQ(check(validRecord()).errors,
              std::vector<std::string>{
                  "006:ゆうパックの配送地帯が特定出来ません　　システム設定の送り主の郵便番号を確認してください"});
    zone_ = -1;
    EXPECT_EQ(check(validRecord()).errors,
              std::vector<std::string>{
                  "006:ゆうパックの配送地帯が特定出来ません　　配送先の郵便番号を確認してください"});
    // With a separate destination, the same fault is reported on field 32, the destination's
    // postal code.
    RecordBuilder gift = validRecord();
    gift.set(28, "1").set(30, "鈴木 花子").set(32, "530-0001").set(33, "大阪府大阪市北区梅田1-1");
    EXPECT_EQ(check(gift).errors,
              std::vector<std::string>{
                  "032:ゆうパックの配送地帯が特定出来ません　　配送先の郵便番号を確認してください"});
    // A label kind that is no parcel post needs no zone.
    EXPECT_TRUE(check(validRecord().set(58, "1").set(60, "13")).ok());
}

TEST_F(ImportTest, DeliveryRequestsAndPrepaidDates) {
    // 20-21 o'clock is looked up in the label kind's time table.
    CheckedRow row = check(validRecord().set(62, "6").set(61, "20240110").set(70, "01").set(71, "11"));
    ASSERT_TRUE(row.ok()) << row.errorText();
    EXPECT_EQ(row.slip.header.htime, 6);
    EXPECT_EQ(row.slip.header.haiday, 20240110);
    EXPECT_TRUE(row.slip.header.kakitome);
    EXPECT_TRUE(row.slip.header.sout);
    EXPECT_TRUE(row.slip.header.nout);
    // Bank transfer before shipping: no shipping date; due maesite days after the order.
    row = check(validRecord().set(58, "3").set(56, "20240106").set(60, "13"));
    ASSERT_TRUE(row.ok()) << row.errorText();
    EXPECT_EQ(row.slip.header.sday, 0);
    EXPECT_EQ(row.slip.header.nday, 20240112);
    // An empty order date is today's.
    row = check(validRecord().set(55, ""));
    // An empty field 55 falls back to today's date, so the expected value is computed rather than
    // fixed.
    EXPECT_EQ(row.slip.header.jday, todayYmd());
}

}  // namespace
}  // namespace momiji::importer::test
