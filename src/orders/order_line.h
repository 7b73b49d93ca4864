#pragma once
// One goods line of an order slip, as the line grid holds it and as it is
// stored in jyumei.  Shared by the line/tax model and the slip model.
#include <cstdint>
#include <string>

namespace momiji::orders {

// Goods code of a line whose goods name is typed freely (kept in zgname).
inline constexpr const char* kFreeTextGoodsCode = "xZa9s8d7f6Zx";

// Line kinds (goods.gkubun): 0 goods, 1 shipping "送", 2 fee "手", 3 discount "値".
enum class GoodsKind : int { Goods = 0, Shipping = 1, Fee = 2, Discount = 3 };
// Tax kinds (goods.tkubun, jyumei.taxkbn): 0 "外" added, 1 "内" included, 2 "非" none.
enum class TaxKind : int { Added = 0, Included = 1, NonTaxable = 2 };

struct OrderLine {
    // Stored columns (jyumei)
    std::string gcode;        // col 1 商品コード
    std::string zgname;       // goods name of a free-text line
    int64_t suu = 0;          // col 6 数量
    int64_t tanka = 0;        // col 7 単価
    int64_t total = 0;        // col 8 金額
    TaxKind taxkbn = TaxKind::Added;  // col 9 税
    int64_t touttanka = 0;    // col 10 総額用単価 (with tax)
    int64_t tintanka = 0;     // col 11 税抜き単価 (without tax)
    int64_t taxtanka = 0;     // col 12 消費税単価
    int64_t toutmoney = 0;    // col 13 総額用金額
    int64_t tinmoney = 0;     // col 14 税抜き金額
    int64_t taxmoney = 0;     // col 15 消費税金額
    double stanka = 0;        // col 17 原価 (two decimals)
    int64_t weight = 0;       // col 18 重量(g)
    std::string memo;         // col 19 備考

    // Shown only
    std::string gcodeMemory;  // col 2: the code the line was last filled from
    std::string gname;        // col 3 商品名称 (goods.name, or zgname for a free-text line)
    GoodsKind gkubun = GoodsKind::Goods;  // col 4 区
    std::string unit;         // col 5 単位
    std::string stock;        // col 16 在庫 (stock-managed goods only; "" otherwise)

    bool isEmpty() const { return gcode.empty(); }
    bool isFreeText() const { return gcode == kFreeTextGoodsCode; }
};

// Marks shown in the 区 and 税 columns.
inline const char* goodsKindMark(GoodsKind k) {
    switch (k) {
    case GoodsKind::Shipping: return "送";
    case GoodsKind::Fee: return "手";
    case GoodsKind::Discount: return "値";
    default: return "";
    }
}
inline const char* taxKindMark(TaxKind k) {
    switch (k) {
    case TaxKind::Included: return "内";
    case TaxKind::NonTaxable: return "非";
    default: return "外";
    }
}

}  // namespace momiji::orders
