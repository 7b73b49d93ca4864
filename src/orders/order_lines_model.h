#pragma once
// The goods grid of the order screen (fgdMei) without widgets: 20 lines of 19
// columns, how a goods code fills a line, unit prices by the customer's price
// level, the tax of each line and the slip totals.  The screen mirrors
// cellText() and calls the edit entry points; messages go through fnMsg.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "orders/order_line.h"

namespace momiji::orders {

inline constexpr int kLineRows = 20;  // rows 1..20; row 0 holds the captions
inline constexpr int kLineCols = 19;  // columns 1..19; column 0 is the row header

enum LineCol : int {
    kColCode = 1,         // 商品コード
    kColCodeMemory = 2,   // 商品メモリ (hidden)
    kColName = 3,         // 商品名称
    kColKind = 4,         // 区
    kColUnit = 5,         // 単位
    kColQty = 6,          // 数量
    kColPrice = 7,        // 単価
    kColAmount = 8,       // 金額
    kColTax = 9,          // 税
    kColGrossPrice = 10,  // 総額用単価
    kColNetPrice = 11,    // 税抜き単価
    kColUnitTax = 12,     // 消費税単価
    kColGrossAmount = 13, // 総額用金額
    kColNetAmount = 14,   // 税抜き金額
    kColTaxAmount = 15,   // 消費税金額
    kColStock = 16,       // 在庫
    kColCost = 17,        // 原価
    kColWeight = 18,      // 重量(g)
    kColMemo = 19,        // 備考
};

// Character n+1 is column n: the cursor stops on code, quantity, price, cost,
// weight and remark (the name only on a free-text line).
inline constexpr const char* kLineEditMask = "01000011000000000111";

// Amount limit of every figure on the slip.
inline constexpr int64_t kMoneyLimit = 99999999;
int64_t clampMoney(double value);
int64_t clampMoney(int64_t value);

const char* lineCaption(int col);      // row 0 text; "" for column 0
const char* lineStatusText(int col);   // status-line text while a cell is edited; "" elsewhere
const char* lineFunctionKeyMask(int col);  // key mask while a grid cell has the focus

// Display formats of the grid.
std::string formatQuantity(int64_t v);  // "#,##0"
std::string formatMoney(int64_t v);     // "##,###,##0"
std::string formatCost(double v);       // "##,###,##0.00"

// Settings of the sysfile row read once when the screen opens.
struct LineSettings {
    int hasuu = 0;      // tax rounding mode (fnRound)
    int calc = 0;       // 0 = tax per slip, otherwise per line
    int stankakbn = 0;  // 1 = the cost column is shown
    int gno = 0;        // 1 = goods codes are digits only
    int zaiko = 0;      // 1 = stock management
};
// "select * from sysfile" on the data connection; defaults when there is no row.
LineSettings loadLineSettings();

// Totals of the form.  Index numbers are those of lblTotal.
struct LineTotals {
    double rate = 0;          // tax rate used, percent
    int64_t goods = 0;        // lblTotal(0)
    int64_t shipping = 0;     // lblTotal(1)
    int64_t fee = 0;          // lblTotal(2)
    int64_t discount = 0;     // lblTotal(3)
    int64_t ttotal = 0;       // lblTotal(4)  amounts of 外 lines
    int64_t stax = 0;         // lblTotal(5)  tax added
    int64_t total = 0;        // lblTotal(6)  grand total
    int64_t utax = 0;         // lblTotal(7)  tax included
    int64_t uttotal = 0;      // lblTotal(11) amounts of 内 lines
    int64_t httotal = 0;      // amounts of 非 lines
    int64_t gtotalzn = 0;     // goods without tax
    int64_t souryouzn = 0;    // shipping without tax
    int64_t tesuuzn = 0;      // fees without tax
    int64_t nebikizn = 0;     // discounts without tax
    int64_t taxtotal = 0;     // tax total
    int64_t weight = 0;       // lblWeight, grams
};

// The goods columns a line is filled from.
struct GoodsRow {
    std::string code, name, unit;
    int gkubun = 0, tkubun = 0, zkubun = 0, kakuho = 0, stop = 0;
    int64_t tanka[3] = {0, 0, 0};   // tax-included goods, levels 1..3
    int64_t ntanka[3] = {0, 0, 0};  // other goods, levels 1..3
    double stanka = 0;
    int64_t weight = 0;
};
// "SELECT * FROM Goods WHERE Code = ?"; false when there is no such goods.
bool readGoods(const std::string& code, GoodsRow& out);
// Unit price by price level: 1..3 take tanka1..3 (tax-included goods) or
// ntanka1..3; any other level keeps tanka1.
int64_t priceForLevel(const GoodsRow& g, int level);

class OrderLinesModel {
public:
    explicit OrderLinesModel(LineSettings settings = {});

    void setSettings(const LineSettings& s) { settings_ = s; }
    const LineSettings& settings() const { return settings_; }
    // The order date decides the tax rate; lines and totals are recomputed.
    void setOrderDate(int yyyymmdd);
    int orderDate() const { return orderDate_; }
    // Price level of the ordering customer (member.tlevel).
    void setPriceLevel(int level) { priceLevel_ = level; }
    int priceLevel() const { return priceLevel_; }

    // ---- what the grid shows --------------------------------------------
    const OrderLine& line(int row) const;
    std::string cellText(int row, int col) const;
    // The number without separators, as the edit box shows it.
    std::string editText(int row, int col) const;
    bool isColumnVisible(int col) const;
    bool isEditable(int row, int col) const;
    // Next editable column in the row after (or before) col; 0 when none.
    int nextEditableColumn(int row, int col, bool forward) const;
    // Input kind (Tag) of the edit box over a cell: the goods code takes
    // digits only when gno = 1 (6), else codes (4); -1 = no filter.
    int cellInputKind(int col) const;
    bool rowMarked(int row) const;    // goods with the kakuho setting
    bool rowHoldsData(int row) const; // any cell filled (also without goods code)

    // ---- editing ----------------------------------------------------------
    enum class CodeResult {
        Unchanged,  // same code as the line was filled from: nothing done
        Cleared,    // empty code: the row was emptied
        Unknown,    // "未登録" shown, row emptied; the cursor stays on the code
        Filled,     // the line was filled
        GoBack,     // discontinued goods and the operator answered No to "中止":
                    // the cursor returns to the code cell
    };
    // The code cell lost the focus with this text.
    CodeResult acceptGoodsCode(int row, const std::string& code);
    // Fills columns 2..19 of the row from a goods row and recomputes.
    void fillLine(int row, const GoodsRow& g);
    void setFreeName(int row, const std::string& name);
    void setQuantity(int row, int64_t qty);
    void setPrice(int row, int64_t price);
    // Typed cost: a notice when it differs from the goods master; the value stays.
    void setCost(int row, double cost);
    void setWeight(int row, int64_t grams);
    void setMemo(int row, const std::string& memo);
    // Commits the edit box text of a cell (numbers may carry separators).
    void commitCell(int row, int col, const std::string& text);

    // Insert key: refused with "挿入" when row 20 holds a goods code.
    bool insertRow(int row);
    // Delete key: asks "行削" (default No); true when the row was removed.
    bool deleteRow(int row);

    void clear();
    // Lines of a stored slip in line order: the stored money columns are kept,
    // name, unit, class and stock come from the goods master.
    void setStoredLines(const std::vector<OrderLine>& lines);
    // Puts a prepared line into a row as it is (lines taken over from an import).
    void setLine(int row, const OrderLine& line);
    // Rows with a goods code, in grid order (jyumei line 1, 2, ...).
    std::vector<OrderLine> linesForSave() const;

    void computeLines();
    void computeTotals();
    const LineTotals& totals() const { return totals_; }
    // lblTotal(index) text for 0..7 and 11; "" for other indices.
    std::string totalText(int index) const;
    // Tip text of lblTotal(5) and lblTotal(7).
    std::string taxTipText() const;
    std::string weightText() const;

    // ---- price-level window ---------------------------------------------
    // True when entering the price cell of this row should open frmPopupJtanka:
    // the row whose registered goods code was accepted last, once.
    bool offersPriceLevels(int row) const;
    void priceLevelsOffered() { lastCodeRow_ = 0; }
    // The price chosen in the window: the line is recomputed.
    void applyChosenPrice(int row, int64_t price) { setPrice(row, price); }

private:
    struct Row {
        OrderLine line;
        std::bitset<kLineCols + 1> filled;  // cell holds a value
        bool kakuho = false;
    };

    void computeLine(Row& r) const;
    void readRate();
    void clearRow(Row& r);
    double round(double v) const;
    Row& at(int row);
    const Row& at(int row) const;

    LineSettings settings_;
    std::array<Row, kLineRows + 1> rows_{};  // [0] unused
    LineTotals totals_;
    int orderDate_ = 0;
    int priceLevel_ = 1;
    int lastCodeRow_ = 0;
    double rate_ = 0;
};

}  // namespace momiji::orders
