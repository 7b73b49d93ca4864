#pragma once
// What the price-level window frmPopupJtanka shows and returns: the three
// level prices of a goods item, the level whose price is the line's current
// one preselected (else level 1).
#include <cstdint>
#include <string>

namespace momiji::orders {

class PopupJtanka {
public:
    // "select tanka1,tanka2,tanka3 from goods where code = ?"; false when the
    // goods item does not exist (the window is then not shown).
    bool load(const std::string& goodsCode, int64_t currentPrice);

    int64_t price(int index) const;           // index 0..2
    std::string priceText(int index) const;   // Lbltanka(index), "##,###,##0"
    int selected() const { return selected_; }
    void select(int index);
    int64_t chosenPrice() const { return price(selected_); }

private:
    int64_t prices_[3] = {0, 0, 0};
    int selected_ = 0;
};

}  // namespace momiji::orders
