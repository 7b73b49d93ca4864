// The goods search: the ordinary search with its conditions and the
// free-text names of earlier order lines, the word ranking, typed signs,
// the row cap, and the classification field.
#include <gtest/gtest.h>

#include "lookups/lookup_fixture.h"
#include "lookups/popup_goods.h"

namespace momiji::lookups {
namespace {

using Codes = std::vector<std::string>;

// Seeds three classifications, thirteen goods and four earlier order lines, and reads a search
// back as the codes of its rows. The codes helper puts no cap on the rows.
class PopupGoodsTest : public test::LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // Kind 4 rows are classifications 1, 2 and 5. The kind 3 row must not show up when
        // stepping through them.
        exec("insert into bunrui (kubun, code, name, jun) values (4, 1, '和菓子', 1), (4, 2, '洋菓子', 2),"
             " (4, 5, '調味料', 3), (3, 1, 'ゆうパック', 1)");
        addGoods({.code = "G001", .name = "もみじ饅頭こしあん", .kana = "ﾓﾐｼﾞﾏﾝｼﾞｭｳｺｼｱﾝ", .bunrui = 1,
                  .tanka1 = 1100, .tanka2 = 990, .tanka3 = 880, .unit = "箱"});
        addGoods({.code = "G002", .name = "もみじ饅頭つぶあん", .kana = "ﾓﾐｼﾞﾏﾝｼﾞｭｳﾂﾌﾞｱﾝ", .bunrui = 1});
        // G003 is discontinued, so it is left out unless stopped goods are included.
        addGoods({.code = "G003", .name = "レモンケーキ", .kana = "ﾚﾓﾝｹｰｷ", .stop = 1, .bunrui = 2});
        // G004 and G005 share "50" and differ only in "%" against "円". G007 and G008 differ only
        // in "_" against "x". A sign read as a wildcard would return both goods of a pair.
        addGoods({.code = "G004", .name = "50%増量ソース", .kana = "ｿｰｽ", .bunrui = 5});
        addGoods({.code = "G005", .name = "50円引きソース", .kana = "ｿｰｽ", .bunrui = 5});
        // zkubun 1 marks goods that are dropped when only stock-managed goods are asked for.
        addGoods({.code = "G006", .name = "しゃもじ", .kana = "ｼｬﾓｼﾞ", .zkubun = 1});
        addGoods({.code = "G007", .name = "A_Bセット", .kana = "ｴｰﾋﾞｰｾｯﾄ"});
        addGoods({.code = "G008", .name = "AxBセット", .kana = "ｴｰｴｯｸｽﾋﾞｰｾｯﾄ"});
        addGoods({.code = "G009", .name = "O'Neilのジャム", .kana = "ｵﾆｰﾙﾉｼﾞｬﾑ", .tkubun = 2});
        // gkubun 1, 2 and 3 mark shipping, fee and discount goods, which the gbun option picks
        // out.
        addGoods({.code = "S001", .name = "送料", .kana = "ｿｳﾘｮｳ", .gkubun = 1, .tkubun = 1, .zkubun = 1});
        addGoods({.code = "T001", .name = "代引手数料", .kana = "ﾀﾞｲﾋﾞｷﾃｽｳﾘｮｳ", .gkubun = 2, .zkubun = 1});
        addGoods({.code = "N001", .name = "値引き", .kana = "ﾈﾋﾞｷ", .gkubun = 3, .zkubun = 1});
        addGoods({.code = "S002", .name = "送料（離島）", .kana = "ｿｳﾘｮｳﾘﾄｳ", .gkubun = 1, .zkubun = 1});
        // Names typed freely on earlier order lines.
        exec("insert into jyumei (denno, line, gcode, zgname) values"
             " (1, 1, 'xZa9s8d7f6Zx', '特製もみじ饅頭詰合せ'), (2, 1, 'xZa9s8d7f6Zx', '特製もみじ饅頭詰合せ'),"
             " (3, 1, 'xZa9s8d7f6Zx', '手作りジャム'), (3, 2, 'G001', '')");
    }

    // keys[0] is the goods code, and free-text rows have an empty one.
    static Codes codesOf(const LookupResult& r) {
        Codes out;
        for (const auto& row : r.rows) out.push_back(row.keys[0]);
        return out;
    }
    Codes codes(const GoodsSearch& s, const GoodsOptions& o = {}) { return codesOf(searchGoods(s, o, 0)); }
};

// Tracing cases. A code alone is a lower bound, so "N" gives N001 and every code after it. With
// codeInside the code only has to appear within the goods code. A gbun option filters even an
// empty search. "もみじ-饅頭" matches once its hyphen is dropped.
TEST_F(PopupGoodsTest, OrdinarySearchConditions) {
    const struct {
        const char* what;
        GoodsSearch search;
        GoodsOptions options;
        Codes expected;
    } cases[] = {
        {"empty: every goods item in use", {}, {},
         {"G001", "G002", "G004", "G005", "G006", "G007", "G008", "G009", "N001", "S001", "S002", "T001"}},
        {"discontinued too", {.code = "G003", .includeStopped = true}, {},
         {"G003", "G004", "G005", "G006", "G007", "G008", "G009", "N001", "S001", "S002", "T001"}},
        {"from a code on", {.code = "N"}, {}, {"N001", "S001", "S002", "T001"}},
        {"codes containing", {.code = "00", .codeInside = true, .name = "送料"}, {}, {"S001", "S002"}},
        {"reading", {.kana = "ﾓﾐｼﾞ"}, {}, {"G001", "G002"}},
        {"name", {.name = "つぶあん"}, {}, {"G002"}},
        {"classification", {.bunrui = "5"}, {}, {"G004", "G005"}},
        {"shipping goods only", {.name = "送料"}, {.gbun = 1}, {"S001", "S002"}},
        {"shipping only ignores other kinds", {}, {.gbun = 1}, {"S001", "S002"}},
        {"fees only", {}, {.gbun = 2}, {"T001"}},
        {"discounts only", {}, {.gbun = 3}, {"N001"}},
        {"stock-managed only", {.name = "しゃもじ"}, {.zaikoOnly = true}, {}},
        {"stock-managed or not", {.name = "しゃもじ"}, {}, {"G006"}},
        {"stock-managed only keeps managed goods", {.kana = "ﾓﾐｼﾞ"}, {.zaikoOnly = true}, {"G001", "G002"}},
        {"a name with a hyphen matches without it", {.name = "もみじ-饅頭"}, {}, {"G001", "G002"}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes(c.search, c.options), c.expected) << c.what;
}

// With freeText on, names typed on earlier order lines follow the matching goods rows, as rows
// with an empty code.
TEST_F(PopupGoodsTest, FreeTextNamesFollowTheGoodsOnAnOrderLine) {
    GoodsOptions orderLine;
    orderLine.freeText = true;
    const LookupResult r = searchGoods({.name = "もみじ饅頭"}, orderLine, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(codesOf(r), Codes({"G001", "G002", ""}));
    EXPECT_EQ(r.rows[2].keys[1], "特製もみじ饅頭詰合せ");  // once, though used on two lines
    EXPECT_EQ(r.rows[2].cells[2], "特製もみじ饅頭詰合せ");

    // Not for the import settings, not without a name, not for a list of one kind.
    EXPECT_EQ(codes({.name = "もみじ饅頭"}), Codes({"G001", "G002"}));
    // A reading alone gives no free-text rows, and neither does a gbun-limited list, so "もみじ"
    // finds nothing among the shipping goods.
    EXPECT_EQ(codes({.kana = "ｼﾞｬﾑ"}, orderLine), Codes({"G009"}));
    GoodsOptions shippingLine = orderLine;
    shippingLine.gbun = 1;
    EXPECT_EQ(codes({.name = "もみじ"}, shippingLine), Codes());
}

TEST_F(PopupGoodsTest, RowsShowPricesNamesAndKinds) {
    // The cells run: code, reading, name, three prices with thousand separators, unit,
    // classification name, goods kind, tax kind, stock kind and the stopped mark.
    LookupResult r = searchGoods({.code = "G001", .name = "こしあん"}, {}, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].cells, (std::vector<std::string>{"G001", "ﾓﾐｼﾞﾏﾝｼﾞｭｳｺｼｱﾝ", "もみじ饅頭こしあん", "1,100", "990",
                                                         "880", "箱", "和菓子", "通常", "外税", "対象", ""}));
    EXPECT_EQ(goodsColumns().size(), r.rows[0].cells.size());
    // Starting from G003 with stopped goods included and a cap of 2, G003 comes first and carries
    // 中止.
    r = searchGoods({.code = "G003", .includeStopped = true}, {}, 2);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].cells[11], "中止");
    // The goods kind reads 送料 for gkubun 1 and 手数料 for gkubun 2. A zkubun 1 item shows 対象外, and
    // tkubun 2 shows 非課税.
    EXPECT_EQ(searchGoods({.code = "S001"}, {}, 1).rows[0].cells[8], "送料");
    const auto t = searchGoods({.name = "代引"}, {}, 0).rows.at(0).cells;
    EXPECT_EQ(t[8], "手数料");
    EXPECT_EQ(t[10], "対象外");
    EXPECT_EQ(searchGoods({.name = "ジャム"}, {}, 0).rows.at(0).cells[9], "非課税");
}

// "50%" finds G004 but not G005, and "A_B" finds G007 but not AxB. A quote is matched as a
// character, and "%" or quote text in the code finds nothing. Ranking treats signs the same way,
// and no message is shown.
TEST_F(PopupGoodsTest, TypedSignsMatchThemselves) {
    GoodsOptions orderLine;
    orderLine.freeText = true;
    EXPECT_EQ(codes({.name = "50%"}, orderLine), Codes({"G004"}));
    EXPECT_EQ(codes({.name = "A_B"}), Codes({"G007"}));
    EXPECT_EQ(codes({.name = "O'Neil"}, orderLine), Codes({"G009"}));
    EXPECT_EQ(codes({.code = "%", .codeInside = true}), Codes());
    EXPECT_EQ(codes({.code = "' or 1=1 --", .codeInside = true}), Codes());
    EXPECT_TRUE(prompts_->shown.empty());
    EXPECT_EQ(codesOf(rankGoods({"50%"}, 0)), Codes({"G004"}));
    EXPECT_EQ(codesOf(rankGoods({"O'Neil"}, 0)), Codes({"G009"}));
}

TEST_F(PopupGoodsTest, RankingPutsGoodsWithMoreWordsFirst) {
    // Brackets and spaces split the name into three words, and the text form joins them with 、
    // inside parentheses.
    const std::vector<std::string> words = rankingWords("【送料無料】もみじ饅頭 こしあん");
    EXPECT_EQ(words, (std::vector<std::string>{"送料無料", "もみじ饅頭", "こしあん"}));
    EXPECT_EQ(rankingWordsText(words), "（送料無料、もみじ饅頭、こしあん）");
    // G001 holds もみじ饅頭 and こしあん, G002 holds only もみじ饅頭, and no goods name holds 送料無料, so two rows
    // come back.
    const LookupResult r = rankGoods(words, 0);
    EXPECT_EQ(codesOf(r), Codes({"G001", "G002"}));  // two words, then one
    ASSERT_EQ(r.rows.size(), 2u);
    // keys[1] carries the goods name that a pick hands over.
    EXPECT_EQ(r.rows[0].keys[1], "もみじ饅頭こしあん");

    // More words widen the list; the best match stays on top.
    EXPECT_EQ(codesOf(rankGoods({"ソース", "50円", "引き"}, 0)), Codes({"G005", "G004", "N001"}));
}

TEST_F(PopupGoodsTest, RankingUsesAtMostElevenWords) {
    const std::vector<std::string> words =
        rankingWords("あ い う え お か き く け こ さ し す");  // thirteen words
    // Of thirteen words only the first eleven are kept, ending at さ, and the ranking statement
    // binds one value per word.
    EXPECT_EQ(words.size(), 11u);
    EXPECT_EQ(words.back(), "さ");
    EXPECT_EQ(planGoodsRanking(words).params.size(), 11u);
    // No words, or words made only of signs, give no rows.
    EXPECT_TRUE(rankGoods({}, 0).noData());
    EXPECT_TRUE(rankGoods(rankingWords("・！"), 0).noData());
}

TEST_F(PopupGoodsTest, MaxlineAndNoData) {
    // A cap of 5 over twelve goods in use returns five rows, sets overflow and shows the message
    // once.
    LookupResult r = searchGoods({}, {}, 5);
    EXPECT_EQ(r.rows.size(), 5u);
    EXPECT_TRUE(r.overflow);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"最大表示行数を超えました"});
    prompts_->shown.clear();
    // Ranking obeys the cap as well: G002 also holds both words, but only G001 fits.
    r = rankGoods({"もみじ", "饅頭"}, 1);
    EXPECT_EQ(codesOf(r), Codes({"G001"}));
    EXPECT_TRUE(r.overflow);
    prompts_->shown.clear();
    r = searchGoods({.name = "存在しない"}, {}, 5);
    EXPECT_TRUE(r.noData());
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(PopupGoodsTest, CaptionSettingsAndClassifications) {
    // The caption names the gbun kind and adds the stock note when zaikoOnly is set.
    EXPECT_EQ(goodsCaption({}), "商品一覧");
    EXPECT_EQ(goodsCaption({.gbun = 1}), "商品一覧（送料のみ検索）");
    EXPECT_EQ(goodsCaption({.gbun = 2}), "商品一覧（手数料のみ検索）");
    EXPECT_EQ(goodsCaption({.gbun = 3, .zaikoOnly = true}), "商品一覧（値引きのみ検索）（在庫対象外は除く）");
    // gno 1 turns the code input kind to 6, and maxline is read back as stored.
    exec("update sysfile set gno = 1, maxline = 30 where id = 1");
    EXPECT_EQ(readGoodsSettings().codeInputKind(), 6);
    EXPECT_EQ(readGoodsSettings().maxline, 30);

    EXPECT_EQ(classificationName(2), "洋菓子");
    EXPECT_EQ(classificationName(3), "");
    // stepClassification walks the kind 4 codes in order and returns nothing past either end.
    // Forward from 2 jumps to 5, backward from 5 gives 洋菓子, and backward from 1 gives nothing.
    auto next = stepClassification(1, true);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->code, 2);
    next = stepClassification(2, true);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->code, 5);  // kind 3 rows are not classifications
    EXPECT_FALSE(stepClassification(5, true));
    next = stepClassification(5, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name, "洋菓子");
    EXPECT_FALSE(stepClassification(1, false));
}

}  // namespace
}  // namespace momiji::lookups
