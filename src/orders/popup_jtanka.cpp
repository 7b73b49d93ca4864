/*
 * Reads one goods item's three level prices once, then hands them out by index and keeps the
 * chosen level, which starts at the line's current price.
 */
#include "orders/popup_jtanka.h"

#include "data/db.h"
#include "common/numbers.h"

namespace momiji::orders {

bool PopupJtanka::load(const std::string& goodsCode, int64_t currentPrice) {
    data::Recordset rs;
    data::fnOpenRs(rs, "select tanka1,tanka2,tanka3 from goods where code = ?", false, 1,
                   {data::Value(goodsCode)});
    if (rs.eof()) return false;
    prices_[0] = rs.integer("tanka1");
    prices_[1] = rs.integer("tanka2");
    prices_[2] = rs.integer("tanka3");
    selected_ = 0;
    // Ties go to the lowest level: prices 500, 500, 400 with current 500 choose level 0, and no
    // match also leaves level 0.
    for (int i = 0; i < 3; ++i)
        if (prices_[i] == currentPrice) {
            selected_ = i;
            break;
        }
    return true;
}

int64_t PopupJtanka::price(int index) const { return (index >= 0 && index < 3) ? prices_[index] : 0; }

std::string PopupJtanka::priceText(int index) const { return formatComma(price(index)); }

void PopupJtanka::select(int index) {
    if (index >= 0 && index < 3) selected_ = index;
}

}  // namespace momiji::orders
