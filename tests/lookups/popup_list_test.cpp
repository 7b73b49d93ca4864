// The code lists: for every list kind its caption, columns, statement and
// rows; start codes, further keys, the row cap.
#include <gtest/gtest.h>

#include "lookups/lookup_fixture.h"
#include "lookups/popup_list.h"

namespace momiji::lookups {
namespace {

using Strings = std::vector<std::string>;

// Seeds rows for every list kind the tests load, including duplicates and rows that a list must
// skip.
class PopupListTest : public test::LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        exec("insert into baitai (code, name) values (1, '新聞'), (2, 'ラジオ'), (3, 'ウェブ')");
        // bunrui kubun 0, 1, 3, 4, 5 and 6 feed kind 2 with the sub equal to the kubun, and kubun
        // 3 also feeds kind 23.
        exec("insert into bunrui (kubun, code, name, jun) values (0, 1, '電話', 1), (0, 2, 'FAX', 2),"
             " (1, 1, '銀行振込', 2), (1, 2, '代金引換', 1), (3, 1, 'ゆうパック', 1), (3, 2, '宅急便', 2),"
             " (4, 1, '和菓子', 1), (5, 1, '通常', 1), (6, 1, 'シール', 1)");
        // Slip 10 has two payments entered out of date order, and the second carries 2, which
        // appears as its third key. Slip 11 has one payment.
        addPayment(10, 20240110, 1000);
        addPayment(10, 20240105, 500, 2);
        addPayment(11, 20240105, 700);
        exec("insert into card (code, name, ryaku) values (1, 'VISA', 'V'), (2, 'JCB', 'J')");
        // Kind 5 starting from 101 keeps only the second incoming slip.
        exec("insert into siiden (denno, day) values (100, 20240101), (101, 20240201)");
        exec("insert into tanaden (denno, day) values (1, 20231231)");
        // nouhin is listed by code in descending order, so code 2 comes first.
        exec("insert into nouhin (id, code, oheader1, oheader2) values (1, 1, 'ご注文明細', '納品書'), (2, 2, 'A', 'B')");
        exec("insert into dmmst (dmcode, name) values (1, '春のDM'), (2, '夏のDM')");
        // bikou kubun equals the kind 22 sub. There is no kubun 3, and that sub is refused.
        exec("insert into bikou (kubun, code, name) values (0, 1, '贈答用'), (0, 2, '至急'), (1, 1, 'ワレモノ'),"
             " (2, 1, '領収書在中')");
        // The hktime code is the group: hkcode 2 exists only in group 1, and hkcode 3 only in
        // group 2.
        exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中'), (1, 2, '12-14時'),"
             " (2, 1, '午前中'), (2, 3, '14-16時')");
        // rcode 1 has two rows for 20230401, which the grouped statement shows once.
        exec("insert into chryoukin (rcode, day, ryoukin) values (1, 20230401, 800), (1, 20230401, 900),"
             " (1, 20240401, 850), (2, 20240401, 700)");
        // Only chitai rows with code 0 are listed, so rcode 1 shows 広島県 and not 岡山県.
        exec("insert into chitai (rcode, code, adr1) values (1, 0, '広島県'), (1, 1, '岡山県'), (2, 0, '東京都')");
        exec("insert into webmemo (code, name, memo) values (1, '営業日', '土日休み'), (2, '送料', '全国一律')");
        // mailbody kubun follows the kind 30 sub. There is no kubun 2 row, so that sub lists
        // nothing.
        exec("insert into mailbody (kubun, code, name, skbn) values (0, '001', 'ご注文ありがとうございます', 0),"
             " (0, '002', 'ご注文確認', 1), (1, '001', '発送しました', 0), (3, '001', 'DMのご案内', 0)");
    }
};

// Each case gives the kind, sub and keys, and the expected caption, columns, statement, cells and
// first-row keys. Cells hold the shown text, so dates are formatted and money has separators,
// while keys keep the raw values.
TEST_F(PopupListTest, EveryKindHasItsCaptionColumnsStatementAndRows) {
    const Strings codeName = {"コード", "名称"};
    const struct {
        int kind, sub;
        PopupKeys keys;
        const char* caption;
        Strings columns;
        const char* sql;
        std::vector<Strings> cells;  // the rows as shown
        Strings firstKeys;           // IdxKey, IdxKey2, IdxKey3 of the first row
    } cases[] = {
        {1, 0, {}, "広告媒体一覧", codeName, "select * from baitai order by code desc",
         {{"3", "ウェブ"}, {"2", "ラジオ"}, {"1", "新聞"}}, {"3", "ウェブ"}},
        {1, 0, {"2"}, "広告媒体一覧", codeName, "select * from baitai where code >= ? order by code",
         {{"2", "ラジオ"}, {"3", "ウェブ"}}, {"2", "ラジオ"}},
        {2, 0, {}, "受注方法一覧", codeName, "select * from bunrui where kubun = ? order by kubun,code",
         {{"1", "電話"}, {"2", "FAX"}}, {"1", "電話", "1"}},
        {2, 1, {}, "入金方法一覧", {"コード", "名称", "順番"},
         "select * from bunrui where kubun = ? order by kubun,code", {{"1", "銀行振込", "2"}, {"2", "代金引換", "1"}},
         {"1", "銀行振込", "2"}},
        {2, 3, {"2"}, "分類一覧（送り状種類）", codeName,
         "select * from bunrui where kubun = ? and code >= ? order by kubun,code", {{"2", "宅急便"}},
         {"2", "宅急便", "2"}},
        {2, 4, {}, "商品分類一覧", codeName, "select * from bunrui where kubun = ? order by kubun,code",
         {{"1", "和菓子"}}, {"1", "和菓子", "1"}},
        {2, 5, {}, "分類一覧（納品書）", codeName, "select * from bunrui where kubun = ? order by kubun,code",
         {{"1", "通常"}}, {"1", "通常", "1"}},
        {2, 6, {}, "分類一覧（タックシール）", codeName, "select * from bunrui where kubun = ? order by kubun,code",
         {{"1", "シール"}}, {"1", "シール", "1"}},
        {3, 0, {"10"}, "入金済み一覧", {"入金日", "入金金額"}, "select * from inmoney where denno = ? order by nday",
         {{"2024/01/05", "500"}, {"2024/01/10", "1,000"}}, {"20240105", "500", "2"}},
        {4, 0, {}, "カード会社一覧", {"コード", "名称", "略称"}, "select * from card order by code",
         {{"1", "VISA", "V"}, {"2", "JCB", "J"}}, {"1", "VISA", "V"}},
        {4, 0, {"9"}, "カード会社一覧", {"コード", "名称", "略称"},
         "select * from card where code >= ? order by code", {}, {}},
        {5, 0, {"101"}, "入庫伝票一覧", {"伝票番号", "入庫日"},
         "select denno,day from siiden where denno >= ? order by denno", {{"101", "2024/02/01"}}, {"101", "20240201"}},
        {6, 0, {}, "棚卸伝票一覧", {"伝票番号", "棚卸日"}, "select denno,day from tanaden order by denno",
         {{"1", "2023/12/31"}}, {"1", "20231231"}},
        {7, 0, {}, "納品書ヘッダー設定一覧", {"コード", "ヘッダー１名称", "ヘッダー２名称"},
         "select * from nouhin order by code desc", {{"2", "A", "B"}, {"1", "ご注文明細", "納品書"}}, {"2", "A", "B"}},
        {21, 0, {"2"}, "ＤＭ抽出一覧", codeName, "select dmcode,name from dmmst order by dmcode",
         {{"1", "春のDM"}, {"2", "夏のDM"}}, {"1", "春のDM"}},
        {22, 0, {}, "受注備考一覧", {"コード", "内容"}, "select * from bikou where kubun = ? order by code",
         {{"1", "贈答用"}, {"2", "至急"}}, {"1", "贈答用", "0"}},
        {22, 1, {"1"}, "送り状備考一覧", {"コード", "内容"},
         "select * from bikou where kubun = ? and code >= ? order by code", {{"1", "ワレモノ"}}, {"1", "ワレモノ", "1"}},
        {22, 2, {}, "納品書備考一覧", {"コード", "内容"}, "select * from bikou where kubun = ? order by code",
         {{"1", "領収書在中"}}, {"1", "領収書在中", "2"}},
        {23, 0, {}, "送り状種類マスター一覧", codeName, "select * from bunrui where kubun = ? order by kubun,code",
         {{"1", "ゆうパック"}, {"2", "宅急便"}}, {"1", "ゆうパック", "1"}},
        {24, 0, {"2", "1"}, "配送時間マスター一覧", {"コード", "配送希望時間"},
         "select * from hktime where code = ? and hkcode>=? order by hkcode", {{"2", "12-14時"}},
         {"2", "12-14時", "1"}},
        {24, 0, {"", "2"}, "配送時間マスター一覧", {"コード", "配送希望時間"},
         "select * from hktime where code = ? and hkcode>=? order by hkcode", {{"1", "午前中"}, {"3", "14-16時"}},
         {"1", "午前中", "2"}},
        {24, 0, {}, "配送時間マスター一覧", {"コード", "配送希望時間"}, "select * from hktime order by code",
         {{"1", "午前中"}, {"2", "12-14時"}, {"1", "午前中"}, {"3", "14-16時"}}, {"1", "午前中", "1"}},
        {25, 0, {"20231001", "1"}, "地帯料金マスター一覧", {"料金適用日", "差出し地"},
         "select r.day, i.adr1 from (select rcode,day from chryoukin group by rcode,day) as r, chitai as i"
         " where r.rcode = i.rcode and r.rcode = ? and r.day >= ? and i.code = 0"
         " group by r.rcode, r.day, i.adr1 order by r.rcode, r.day, i.adr1",
         {{"2024/04/01", "広島県"}}, {"20240401", "広島県", "1"}},
        {25, 0, {"", "1"}, "地帯料金マスター一覧", {"料金適用日", "差出し地"}, nullptr,
         {{"2023/04/01", "広島県"}, {"2024/04/01", "広島県"}}, {"20230401", "広島県", "1"}},
        {26, 0, {}, "ウェブメモマスター一覧", codeName, "select * from webmemo order by code",
         {{"1", "営業日"}, {"2", "送料"}}, {"1", "営業日", "土日休み"}},
        {30, 0, {}, "メールテンプレート一覧（受注）", {"区分", "件名"},
         "select code,name,skbn from mailbody where kubun=? and code>? order by code",
         {{"0", "ご注文ありがとうございます"}, {"1", "ご注文確認"}}, {"001", "ご注文ありがとうございます", "0"}},
        {30, 0, {"001"}, "メールテンプレート一覧（受注）", {"区分", "件名"}, nullptr, {{"1", "ご注文確認"}},
         {"002", "ご注文確認", "1"}},
        {30, 1, {}, "メールテンプレート一覧（出荷）", {"区分", "件名"}, nullptr, {{"0", "発送しました"}},
         {"001", "発送しました", "0"}},
        {30, 2, {}, "メールテンプレート一覧（入金）", {"区分", "件名"}, nullptr, {}, {}},
        {30, 3, {}, "メールテンプレート一覧（ＤＭ）", {"区分", "件名"}, nullptr, {{"0", "DMのご案内"}},
         {"001", "DMのご案内", "0"}},
    };
    // Traces. Kind 1 with no start lists codes in descending order, and with a start lists them
    // ascending from it. Kind 24 binds the first key as the lowest hkcode and the second as the
    // code, so {"2", "1"} gives group 1's 12-14時. Kind 25 takes the second key as the rcode and
    // the first as the lowest date, so 20231001 drops the 20230401 rate. Kind 30 lists codes
    // strictly above the start.
    for (const auto& c : cases) {
        // The label names the kind, sub and start code for each failure.
        const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.sub) + " start '" + c.keys.start + "'";
        PopupListSpec spec;
        // ASSERT stops the test when a listed kind has no spec, because the checks below read it.
        ASSERT_TRUE(popupListSpec(c.kind, c.sub, spec)) << what;
        EXPECT_EQ(spec.caption, c.caption) << what;
        EXPECT_EQ(spec.columns, c.columns) << what;
        // Statements are compared only where a case gives one. Kind 21 ignores its start code, and
        // its statement has no condition.
        if (c.sql) EXPECT_EQ(planPopupList(c.kind, c.sub, c.keys).sql, c.sql) << what;
        // A cap of 0 loads every row.
        const LookupResult r = loadPopupList(c.kind, c.sub, c.keys, 0);
        std::vector<Strings> cells;
        for (const auto& row : r.rows) cells.push_back(row.cells);
        EXPECT_EQ(cells, c.cells) << what;
        // First-row keys are compared only where rows came back.
        if (!r.rows.empty()) EXPECT_EQ(r.rows[0].keys, c.firstKeys) << what;
    }
    // None of the loads above shows a message.
    EXPECT_TRUE(prompts_->shown.empty());
}

// Unknown kind and sub pairs have no spec, an empty statement and no rows.
TEST_F(PopupListTest, KindsWithoutAListAreRefused) {
    PopupListSpec spec;
    for (auto [kind, sub] : {std::pair{2, 2}, {2, 7}, {8, 0}, {22, 3}, {30, 4}, {0, 0}}) {
        EXPECT_FALSE(popupListSpec(kind, sub, spec)) << kind << "/" << sub;
        EXPECT_TRUE(planPopupList(kind, sub, {}).sql.empty());
        EXPECT_TRUE(loadPopupList(kind, sub, {}, 0).noData());
    }
}

// Only payments of the given slip are listed, and an empty slip number gives no rows.
TEST_F(PopupListTest, PaymentsOfTheGivenSlipOnly) {
    const LookupResult r = loadPopupList(kPopupInmoney, 0, {"11"}, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].cells, (Strings{"2024/01/05", "700"}));
    EXPECT_TRUE(loadPopupList(kPopupInmoney, 0, {""}, 0).noData());
}

TEST_F(PopupListTest, MaxlineCutsWithTheMessage) {
    // maxline 2 in sysfile cuts the three media to two, sets overflow and shows the message.
    exec("update sysfile set maxline = 2 where id = 1");
    EXPECT_EQ(readPopupMaxLine(), 2);
    const LookupResult r = loadPopupList(kPopupBaitai, 0, {}, readPopupMaxLine());
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_TRUE(r.overflow);
    EXPECT_EQ(prompts_->texts(), Strings{"最大表示行数を超えました"});
}

TEST_F(PopupListTest, StartCodesAreBound) {
    // A start code is a bound value: text in it cannot change the statement.
    const StatementPlan p = planPopupList(kPopupMailBody, 0, {"' or 1=1 --"});
    EXPECT_EQ(p.sql.find("or 1=1"), std::string::npos);
    EXPECT_TRUE(loadPopupList(kPopupMailBody, 0, {"zzz'"}, 0).noData());
    EXPECT_TRUE(loadPopupList(kPopupBaitai, 0, {"x'; delete from baitai"}, 0).rows.size() == 3);
    EXPECT_TRUE(prompts_->shown.empty());
}

}  // namespace
}  // namespace momiji::lookups
