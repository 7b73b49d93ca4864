/*
 * Holds the 20-row goods grid of an order slip and keeps each line's money columns and the slip
 * totals in step with edits. Edits enter through acceptGoodsCode, fillLine, the setters and
 * commitCell; quantity and price changes call computeLines, which rereads the tax rate for the
 * order date and recomputes every row with a goods code, then computeTotals, which sums those
 * rows. A row's filled bitset decides whether a numeric cell shows text at all, so a cleared cell
 * shows blank rather than 0. lastCodeRow_ follows the row whose registered code was accepted last
 * through inserts and deletes, or drops to 0.
 */
#include "orders/order_lines_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "common/stock.h"
#include "common/str_util.h"
#include "common/text.h"
#include "common/tax.h"
#include "data/db.h"

namespace momiji::orders {

namespace {

// Stock is read as of the end of all time: the figure on hand now.
constexpr int kStockDate = 99999999;

// Indexed by column number; entry 0 is the row-header column and stays empty.
constexpr const char* kCaptions[kLineCols + 1] = {
    "",           "商品コード", "商品メモリ", "商品名称",   "区",         "単位",       "数量",
    "単　価",     "金　額",     "税",         "総額用単価", "税抜き単価", "消費税単価", "総額用金額",
    "税抜き金額", "消費税金額", "在　庫",     "原価",       "重量(g)",    "備　考"};

// The product is formed in 128 bits, so two large int64 factors cannot wrap before the clamp;
// anything beyond ±kMoneyLimit becomes the limit.
int64_t mulClamp(int64_t a, int64_t b) {
    __int128 v = static_cast<__int128>(a) * b;
    if (v > kMoneyLimit) return kMoneyLimit;
    if (v < -kMoneyLimit) return -kMoneyLimit;
    return static_cast<int64_t>(v);
}

// Rows 1..kLineRows and columns 1..kLineCols are data cells; index 0 is the caption row or header
// column, so every public entry point rejects it.
bool validRow(int row) { return row >= 1 && row <= kLineRows; }
bool validCol(int col) { return col >= 1 && col <= kLineCols; }

// Rounds to whole cents with llround, halves away from zero: 3.456 gives 346.
int64_t cents(double v) { return std::llround(v * 100.0); }

}  // namespace

int64_t clampMoney(int64_t value) {
    if (value > kMoneyLimit) return kMoneyLimit;
    if (value < -kMoneyLimit) return -kMoneyLimit;
    return value;
}

int64_t clampMoney(double value) { return fnLimitLong(value); }

// Out-of-range columns give "" instead of reading past the table.
const char* lineCaption(int col) { return (col >= 0 && col <= kLineCols) ? kCaptions[col] : ""; }

const char* lineStatusText(int col) {
    switch (col) {
    case kColCode: return "商品コードを入力します";
    case kColName: return "商品名称を入力します";
    case kColQty: return "数量を入力します";
    case kColPrice: return "単価を入力します";
    case kColCost: return "原価を入力します";
    case kColWeight: return "重量を入力します";
    case kColMemo: return "備考を入力します";
    default: return "";
    }
}

// The code column and the name column each get their own mask; every other column shares the last
// one.
const char* lineFunctionKeyMask(int col) {
    if (col == kColCode) return "1111-0000-1001";
    if (col == kColName) return "1001-0000-0001";
    return "1000-0000-0001";
}

std::string formatQuantity(int64_t v) { return formatComma(v); }
std::string formatMoney(int64_t v) { return formatComma(v); }

std::string formatCost(double v) {
    int64_t c = cents(v);
    int64_t whole = c / 100;
    int64_t frac = std::llabs(c % 100);
    std::string s = formatComma(whole);
    if (c < 0 && whole == 0) s = "-" + s;
    // The fraction is 0..99, so ".%02lld" needs at most four bytes with the terminator.
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%02lld", static_cast<long long>(frac));
    return s + buf;
}

// Each field keeps its zero default when sysfile has no row.
LineSettings loadLineSettings() {
    LineSettings s;
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from sysfile", false, 1);
    if (!rs.eof()) {
        s.hasuu = static_cast<int>(rs.integer("hasuu"));
        s.calc = static_cast<int>(rs.integer("calc"));
        s.stankakbn = static_cast<int>(rs.integer("stankakbn"));
        s.gno = static_cast<int>(rs.integer("gno"));
        s.zaiko = static_cast<int>(rs.integer("zaiko"));
    }
    return s;
}

// The output is reset only when the goods row exists; on false the caller's GoodsRow is left
// untouched.
bool readGoods(const std::string& code, GoodsRow& g) {
    data::Recordset rs;
    data::fnOpenRs(rs, "SELECT * FROM Goods WHERE Code = ?", false, 1, {data::Value(code)});
    if (rs.eof()) return false;
    g = GoodsRow{};
    g.code = rs.text("code");
    g.name = rs.text("name");
    g.unit = rs.text("unit");
    g.gkubun = static_cast<int>(rs.integer("gkubun"));
    g.tkubun = static_cast<int>(rs.integer("tkubun"));
    g.zkubun = static_cast<int>(rs.integer("zkubun"));
    g.kakuho = static_cast<int>(rs.integer("kakuho"));
    g.stop = static_cast<int>(rs.integer("stop"));
    g.tanka[0] = rs.integer("tanka1");
    g.tanka[1] = rs.integer("tanka2");
    g.tanka[2] = rs.integer("tanka3");
    g.ntanka[0] = rs.integer("ntanka1");
    g.ntanka[1] = rs.integer("ntanka2");
    g.ntanka[2] = rs.integer("ntanka3");
    g.stanka = rs.value("stanka").toDouble();
    g.weight = rs.integer("weight");
    return true;
}

// Tax-included goods (tkubun 1) take tanka, all others ntanka: level 2 with tkubun 0 gives
// ntanka[1]. A level outside 1..3 falls back to tanka[0] whatever the tax kind.
int64_t priceForLevel(const GoodsRow& g, int level) {
    if (level < 1 || level > 3) return g.tanka[0];
    return g.tkubun == 1 ? g.tanka[level - 1] : g.ntanka[level - 1];
}

// ---------------------------------------------------------------------------

OrderLinesModel::OrderLinesModel(LineSettings settings) : settings_(settings) {}

// No bounds check; callers validate the row first, and index 0 is the unused slot.
OrderLinesModel::Row& OrderLinesModel::at(int row) { return rows_[static_cast<size_t>(row)]; }
const OrderLinesModel::Row& OrderLinesModel::at(int row) const {
    return rows_[static_cast<size_t>(row)];
}

// An invalid row yields a shared empty line, so callers may read it without a check.
const OrderLine& OrderLinesModel::line(int row) const {
    static const OrderLine empty;
    return validRow(row) ? at(row).line : empty;
}

// The rate depends on the date, so every line is recomputed before the totals that sum them.
void OrderLinesModel::setOrderDate(int yyyymmdd) {
    orderDate_ = yyyymmdd;
    computeLines();
    computeTotals();
}

std::string OrderLinesModel::cellText(int row, int col) const {
    if (!validRow(row) || !validCol(col)) return "";
    const Row& r = at(row);
    const OrderLine& l = r.line;
    switch (col) {
    // Text columns show regardless of the filled bits; the kind mark only once the row has a code,
    // the tax mark only when the tax cell was filled.
    case kColCode: return l.gcode;
    case kColCodeMemory: return l.gcodeMemory;
    case kColName: return l.gname;
    case kColKind: return l.gcode.empty() ? "" : goodsKindMark(l.gkubun);
    case kColUnit: return l.unit;
    case kColTax: return r.filled[kColTax] ? taxKindMark(l.taxkbn) : "";
    case kColStock: return l.stock;
    case kColMemo: return l.memo;
    default: break;
    }
    // Numeric columns show only when filled, so an untouched or cleared quantity is blank rather
    // than "0".
    if (!r.filled[static_cast<size_t>(col)]) return "";
    switch (col) {
    case kColQty: return formatQuantity(l.suu);
    case kColPrice: return formatMoney(l.tanka);
    case kColAmount: return formatMoney(l.total);
    case kColGrossPrice: return formatMoney(l.touttanka);
    case kColNetPrice: return formatMoney(l.tintanka);
    case kColUnitTax: return formatMoney(l.taxtanka);
    case kColGrossAmount: return formatMoney(l.toutmoney);
    case kColNetAmount: return formatMoney(l.tinmoney);
    case kColTaxAmount: return formatMoney(l.taxmoney);
    case kColCost: return formatCost(l.stanka);
    case kColWeight: return formatMoney(l.weight);
    default: return "";
    }
}

std::string OrderLinesModel::editText(int row, int col) const {
    std::string t = cellText(row, col);
    // The edit box takes the bare number, so thousands separators are stripped; the cost keeps its
    // two decimals.
    if (col == kColQty || col == kColPrice || col == kColCost || col == kColWeight)
        t = fnDelStr(t, ",");
    return t;
}

bool OrderLinesModel::isColumnVisible(int col) const {
    if (!validCol(col)) return false;
    if (col == kColCodeMemory) return false;
    if (col == kColStock) return settings_.zaiko == 1;
    if (col == kColCost) return settings_.stankakbn == 1;
    return true;
}

bool OrderLinesModel::isEditable(int row, int col) const {
    if (!validRow(row) || !validCol(col) || !isColumnVisible(col)) return false;
    // The name is typed only on a free-text line; other lines take it from the goods master.
    if (col == kColName) return at(row).line.isFreeText();
    // Mask character col decides: code, quantity, price, cost, weight and memo.
    return kLineEditMask[col] == '1';
}

// Scans within the row only; from quantity (6) forward on an ordinary line the result is price
// (7), and 0 means the edge was reached without finding one.
int OrderLinesModel::nextEditableColumn(int row, int col, bool forward) const {
    for (int c = forward ? col + 1 : col - 1; c >= 1 && c <= kLineCols; c += forward ? 1 : -1)
        if (isEditable(row, c)) return c;
    return 0;
}

int OrderLinesModel::cellInputKind(int col) const {
    switch (col) {
    case kColCode: return settings_.gno == 1 ? 6 : 4;
    case kColQty:
    case kColPrice: return 7;   // signed amounts: discounts may be typed negative
    case kColCost: return 9;    // decimal amounts
    case kColWeight: return 0;  // amounts
    default: return -1;
    }
}

bool OrderLinesModel::rowMarked(int row) const { return validRow(row) && at(row).kakuho; }

bool OrderLinesModel::rowHoldsData(int row) const {
    if (!validRow(row)) return false;
    const Row& r = at(row);
    // A filled bit counts too, so a row with a typed quantity but no code still holds data.
    return !r.line.gcode.empty() || !r.line.gname.empty() || !r.line.memo.empty() || r.filled.any();
}

// ---- editing ---------------------------------------------------------------

void OrderLinesModel::clearRow(Row& r) { r = Row{}; }

// Called when the code cell loses focus; returns what happened so the screen knows where the
// cursor goes next.
OrderLinesModel::CodeResult OrderLinesModel::acceptGoodsCode(int row, const std::string& text) {
    if (!validRow(row)) return CodeResult::Unchanged;
    Row& r = at(row);
    const std::string code = trimBlanks(text);
    // Leaving the cell again on the same code must not refill the line, which would overwrite a
    // typed price with the level price.
    if (!code.empty() && code == r.line.gcodeMemory && code == r.line.gcode)
        return CodeResult::Unchanged;
    if (code.empty()) {
        clearRow(r);
        // A cleared row must not offer the price-level window afterwards.
        if (lastCodeRow_ == row) lastCodeRow_ = 0;
        computeTotals();
        return CodeResult::Cleared;
    }
    GoodsRow g;
    if (!readGoods(code, g)) {
        // The free-text code is accepted even without a goods row; an already typed quantity or
        // price is kept, otherwise quantity 1 and price 0.
        if (code == kFreeTextGoodsCode) {
            // A free-text line needs no goods row: its name is typed.
            r.line.gcode = code;
            r.line.gcodeMemory = code;
            r.line.gkubun = GoodsKind::Goods;
            r.line.unit.clear();
            r.line.stock.clear();
            r.kakuho = false;
            if (!r.filled[kColQty]) {
                r.line.suu = 1;
                r.filled.set(kColQty);
            }
            if (!r.filled[kColPrice]) {
                r.line.tanka = 0;
                r.filled.set(kColPrice);
            }
            r.filled.set(kColTax);
            // A free-text line never gets the price-level window, since it has no level prices.
            if (lastCodeRow_ == row) lastCodeRow_ = 0;
            computeLines();
            computeTotals();
            return CodeResult::Filled;
        }
        fnMsg("未登録");
        // An unknown code empties the whole row, including any typed quantity or price.
        clearRow(r);
        if (lastCodeRow_ == row) lastCodeRow_ = 0;
        computeTotals();
        return CodeResult::Unknown;
    }
    fillLine(row, g);
    // Remembered so that entering this row's price cell offers the price levels once.
    lastCodeRow_ = code == kFreeTextGoodsCode ? 0 : row;
    if (g.stop == 1) {
        // The line stays filled even on GoBack; only the cursor returns to the code.
        if (fnMsg("中止") == kAnsNo) return CodeResult::GoBack;
    }
    return CodeResult::Filled;
}

// Fills every column but the code text from a goods row, then recomputes lines and totals.
void OrderLinesModel::fillLine(int row, const GoodsRow& g) {
    if (!validRow(row)) return;
    Row& r = at(row);
    OrderLine& l = r.line;
    const bool freeText = g.code == kFreeTextGoodsCode;
    l.gcode = g.code;
    l.gcodeMemory = g.code;
    // A free-text line keeps the name the operator typed.
    if (!freeText) {
        l.gname = g.name;
        l.zgname.clear();
    }
    // Kinds outside 0..3 become Goods, because computeTotals indexes its per-kind sums by this
    // value.
    l.gkubun = (g.gkubun >= 0 && g.gkubun <= 3) ? static_cast<GoodsKind>(g.gkubun) : GoodsKind::Goods;
    l.unit = g.unit;
    // A quantity already typed survives a code change; a new discount line starts at -1 so its
    // amount is negative.
    if (!r.filled[kColQty]) {
        l.suu = l.gkubun == GoodsKind::Discount ? -1 : 1;
        r.filled.set(kColQty);
    }
    // Master rows may hold anything another program wrote: figures enter the
    // line within the money range.
    l.tanka = clampMoney(priceForLevel(g, priceLevel_));
    // Unlike quantity, the price is always replaced by the customer's level price.
    r.filled.set(kColPrice);
    const bool goodsLine = l.gkubun == GoodsKind::Goods;
    // Cost and weight belong to goods lines only; shipping, fee and discount lines get 0 and blank
    // cells. A non-finite master cost becomes 0.
    if (goodsLine && settings_.stankakbn == 1) {
        const double limit = static_cast<double>(kMoneyLimit);
        l.stanka = std::isfinite(g.stanka) ? std::clamp(g.stanka, -limit, limit) : 0.0;
        r.filled.set(kColCost);
    } else {
        l.stanka = 0;
        r.filled.reset(kColCost);
    }
    if (goodsLine) {
        l.weight = clampMoney(g.weight);
        r.filled.set(kColWeight);
    } else {
        l.weight = 0;
        r.filled.reset(kColWeight);
    }
    // tkubun 1 is tax-included, 2 non-taxable, and any other value, including unknown ones, means
    // tax added.
    l.taxkbn = (g.tkubun == 1) ? TaxKind::Included : (g.tkubun == 2) ? TaxKind::NonTaxable : TaxKind::Added;
    r.filled.set(kColTax);
    // Stock is shown only for stock-managed goods (zkubun 0), as the figure on hand now.
    if (g.zkubun == 0)
        l.stock = formatMoney(clampMoney(static_cast<int64_t>(fnGetZaiko(g.code, kStockDate))));
    else
        l.stock.clear();
    r.kakuho = g.kakuho != 0;
    computeLines();
    computeTotals();
}

void OrderLinesModel::setFreeName(int row, const std::string& name) {
    if (!validRow(row)) return;
    OrderLine& l = at(row).line;
    l.gname = name;
    // zgname is the stored name and is kept only for free-text lines.
    if (l.isFreeText()) l.zgname = name;
}

void OrderLinesModel::setQuantity(int row, int64_t qty) {
    if (!validRow(row)) return;
    at(row).line.suu = clampMoney(qty);
    at(row).filled.set(kColQty);
    computeLines();
    computeTotals();
}

void OrderLinesModel::setPrice(int row, int64_t price) {
    if (!validRow(row)) return;
    at(row).line.tanka = clampMoney(price);
    at(row).filled.set(kColPrice);
    computeLines();
    computeTotals();
}

// Stored rounded to cents; the master cost is compared at cent precision and a difference only
// brings a notice, the typed value stays. Nothing is recomputed since cost is not part of the
// totals.
void OrderLinesModel::setCost(int row, double cost) {
    if (!validRow(row)) return;
    Row& r = at(row);
    r.line.stanka = static_cast<double>(cents(cost)) / 100.0;
    r.filled.set(kColCost);
    if (r.line.gcode.empty()) return;
    data::Recordset rs;
    data::fnOpenRs(rs, "select stanka from Goods where Code = ?", false, 1,
                   {data::Value(r.line.gcode)});
    if (rs.eof()) return;
    if (cents(rs.value("stanka").toDouble()) != cents(cost))
        prompter().ask("商品マスターの原価と違いがあります。\n\n原価は商品１個の金額です。", MsgButtons::Ok,
                       MsgIcon::Information);
}

// Weight affects only the slip weight, so the lines are not recomputed.
void OrderLinesModel::setWeight(int row, int64_t grams) {
    if (!validRow(row)) return;
    at(row).line.weight = clampMoney(grams);
    at(row).filled.set(kColWeight);
    computeTotals();
}

void OrderLinesModel::setMemo(int row, const std::string& memo) {
    if (validRow(row)) at(row).line.memo = memo;
}

// Numbers are parsed with separators allowed and clamped before the setter runs.
void OrderLinesModel::commitCell(int row, int col, const std::string& text) {
    if (!validRow(row)) return;
    const bool blank = trimBlanks(text).empty();
    switch (col) {
    case kColName: setFreeName(row, text); break;
    case kColMemo: setMemo(row, text); break;
    case kColQty:
    case kColPrice:
    case kColWeight: {
        int64_t v = clampMoney(fnValComma(text));
        if (col == kColQty) setQuantity(row, v);
        else if (col == kColPrice) setPrice(row, v);
        else setWeight(row, v);
        // A blank entry still goes through the setter and recompute; clearing the filled bit
        // afterwards makes the cell show blank.
        if (blank) {
            at(row).filled.reset(static_cast<size_t>(col));
        }
        break;
    }
    case kColCost:
        // A blank cost is zeroed without a master comparison.
        if (blank) {
            at(row).line.stanka = 0;
            at(row).filled.reset(kColCost);
        } else {
            setCost(row, fnValComma(text));
        }
        break;
    default: break;
    }
}

bool OrderLinesModel::insertRow(int row) {
    if (!validRow(row)) return false;
    // Shifting down drops row 20, so an insert is refused while that row holds a goods code.
    if (!trimBlanks(at(kLineRows).line.gcode).empty()) {
        fnMsg("挿入");
        return false;
    }
    for (int i = kLineRows; i > row; --i) at(i) = at(i - 1);
    clearRow(at(row));
    // lastCodeRow_ moves with its line: 5 becomes 6 after an insert at row 3; a line pushed off
    // row 20 resets it to 0.
    if (lastCodeRow_ >= row) lastCodeRow_ = lastCodeRow_ < kLineRows ? lastCodeRow_ + 1 : 0;
    computeTotals();
    return true;
}

bool OrderLinesModel::deleteRow(int row) {
    if (!validRow(row)) return false;
    if (fnMsg("行削") != kAnsYes) return false;
    // Rows below move up one and row 20 is emptied.
    for (int i = row; i < kLineRows; ++i) at(i) = at(i + 1);
    clearRow(at(kLineRows));
    // If the deleted row was the remembered one it is forgotten; a row below it moves up, so 7
    // becomes 6 after deleting row 3.
    if (lastCodeRow_ == row) lastCodeRow_ = 0;
    else if (lastCodeRow_ > row) --lastCodeRow_;
    computeTotals();
    return true;
}

void OrderLinesModel::clear() {
    for (auto& r : rows_) clearRow(r);
    lastCodeRow_ = 0;
    computeTotals();
}

// Lines past row 20 are dropped. Only totals are recomputed, so the stored money columns stand
// even if the current rate differs.
void OrderLinesModel::setStoredLines(const std::vector<OrderLine>& lines) {
    for (auto& r : rows_) clearRow(r);
    lastCodeRow_ = 0;
    int row = 0;
    for (const OrderLine& stored : lines) {
        if (++row > kLineRows) break;
        Row& r = at(row);
        r.line = stored;
        OrderLine& l = r.line;
        l.gcodeMemory = l.gcode;
        l.stock.clear();
        data::Recordset rs;
        data::fnOpenRs(rs,
                       "select name,unit,gkubun,tkubun,zkubun,kakuho,stop,weight from goods where "
                       "code = ?",
                       false, 1, {data::Value(l.gcode)});
        // Without a goods row the stored name, unit and kind are kept and no stock is shown.
        if (!rs.eof()) {
            if (!l.isFreeText()) l.gname = rs.text("name");
            l.unit = rs.text("unit");
            const int k = static_cast<int>(rs.integer("gkubun"));
            l.gkubun = (k >= 0 && k <= 3) ? static_cast<GoodsKind>(k) : GoodsKind::Goods;
            if (rs.integer("zkubun") == 0)
                l.stock = formatMoney(clampMoney(static_cast<int64_t>(fnGetZaiko(l.gcode, kStockDate))));
            r.kakuho = rs.integer("kakuho") != 0;
        }
        // A free-text line shows its stored zgname whatever the master says.
        if (l.isFreeText()) l.gname = l.zgname;
        // All stored figures are shown, including the computed columns.
        for (int c : {kColQty, kColPrice, kColAmount, kColTax, kColGrossPrice, kColNetPrice, kColUnitTax,
                      kColGrossAmount, kColNetAmount, kColTaxAmount, kColCost, kColWeight})
            r.filled.set(static_cast<size_t>(c));
    }
    computeTotals();
}

// Unlike setStoredLines, the money columns are recomputed with the current rate; the free-text
// name is taken from zgname when gname is empty, and both are kept equal.
void OrderLinesModel::setLine(int row, const OrderLine& line) {
    if (!validRow(row)) return;
    Row& r = at(row);
    clearRow(r);
    r.line = line;
    if (r.line.isFreeText()) {
        if (r.line.gname.empty()) r.line.gname = r.line.zgname;
        r.line.zgname = r.line.gname;
    }
    r.line.gcodeMemory = r.line.gcode;
    for (int c : {kColQty, kColPrice, kColTax, kColWeight}) r.filled.set(static_cast<size_t>(c));
    if (settings_.stankakbn == 1) r.filled.set(kColCost);
    computeLines();
    computeTotals();
}

// Rows whose code is blank after trimming are skipped, so a row holding only a memo is not saved.
std::vector<OrderLine> OrderLinesModel::linesForSave() const {
    std::vector<OrderLine> out;
    for (int row = 1; row <= kLineRows; ++row) {
        const OrderLine& l = at(row).line;
        if (trimBlanks(l.gcode).empty()) continue;
        OrderLine copy = l;
        if (copy.isFreeText()) copy.zgname = copy.gname;
        else copy.zgname.clear();
        out.push_back(copy);
    }
    return out;
}

// ---- tax -------------------------------------------------------------------

void OrderLinesModel::readRate() {
    data::Recordset rs;
    // Read afresh on each recompute, so a changed order date takes effect at once.
    rate_ = fnGetTaxRate(rs, orderDate_);
}

double OrderLinesModel::round(double v) const {
    // The sysfile rounding mode decides how fractional tax becomes whole units.
    return fnRound(v, settings_.hasuu, 1);
}

// Tax is worked out per unit and then multiplied by the quantity.
void OrderLinesModel::computeLine(Row& row) const {
    OrderLine& l = row.line;
    const double r = rate_;
    const int64_t q = clampMoney(l.suu);
    const int64_t p = clampMoney(l.tanka);
    const int64_t a = mulClamp(q, p);
    l.total = a;
    switch (l.taxkbn) {
    case TaxKind::Added: {
        // Tax added: price 1000 at 10% gives unit tax 100, gross unit 1100; quantity 3 gives gross
        // 3300, net 3000, tax 300.
        const int64_t t = clampMoney(round(static_cast<double>(p) * r / 100.0));
        l.touttanka = clampMoney(p + t);
        l.tintanka = p;
        l.taxtanka = l.touttanka - p;
        l.toutmoney = mulClamp(q, l.touttanka);
        l.tinmoney = a;
        l.taxmoney = l.toutmoney - a;
        break;
    }
    case TaxKind::Included: {
        // Tax included: price 1100 at 10% gives unit tax 1100·10/110 = 100 and net unit 1000;
        // quantity 3 gives amount 3300, net 3300 - 300 = 3000, tax 300.
        const int64_t t = clampMoney(round(static_cast<double>(p) * r / (100.0 + r)));
        l.touttanka = p;
        l.tintanka = clampMoney(p - t);
        l.taxtanka = t;
        l.toutmoney = a;
        l.tinmoney = clampMoney(a - mulClamp(q, t));
        l.taxmoney = a - l.tinmoney;
        break;
    }
    case TaxKind::NonTaxable:
        l.touttanka = p;
        l.tintanka = p;
        l.taxtanka = 0;
        l.toutmoney = a;
        l.tinmoney = a;
        l.taxmoney = 0;
        break;
    }
    // The computed columns become visible once a line has been worked out.
    for (int c : {kColAmount, kColGrossPrice, kColNetPrice, kColUnitTax, kColGrossAmount, kColNetAmount,
                  kColTaxAmount})
        row.filled.set(static_cast<size_t>(c));
}

// Only rows with a code are worked out; blank rows keep their zeros.
void OrderLinesModel::computeLines() {
    readRate();
    for (int row = 1; row <= kLineRows; ++row)
        if (!trimBlanks(at(row).line.gcode).empty()) computeLine(at(row));
}

// Sums every row with a code by kind and tax kind; calc decides whether tax is the sum of line
// taxes or worked out once per slip.
void OrderLinesModel::computeTotals() {
    readRate();
    const double r = rate_;
    LineTotals t;
    t.rate = r;
    int64_t byClass[4] = {0, 0, 0, 0};
    int64_t noTax[4] = {0, 0, 0, 0};
    int64_t bucket[4][3] = {};  // class × 外/内/非
    int64_t sum = 0;
    __int128 weight = 0;  // grams × quantity of 20 lines cannot overflow here
    int64_t ttotal = 0, stax = 0, uttotal = 0, utax = 0, httotal = 0, taxtotal = 0;
    const bool perLine = settings_.calc != 0;
    for (int row = 1; row <= kLineRows; ++row) {
        const OrderLine& l = at(row).line;
        if (trimBlanks(l.gcode).empty()) continue;
        const int c = static_cast<int>(l.gkubun);
        const int k = static_cast<int>(l.taxkbn);
        const int64_t a = l.total;
        byClass[c] += a;
        sum += a;
        bucket[c][k] += a;
        // Slip weight is grams per unit times quantity; 128-bit sums keep the product from
        // wrapping before the final clamp.
        weight += static_cast<__int128>(clampMoney(l.weight)) * clampMoney(l.suu);
        switch (l.taxkbn) {
        case TaxKind::Added: ttotal += a; break;
        case TaxKind::Included: uttotal += a; break;
        case TaxKind::NonTaxable: httotal += a; break;
        }
        if (perLine) {
            noTax[c] += l.tinmoney;
            if (l.taxkbn == TaxKind::Added) stax += l.taxmoney;
            if (l.taxkbn == TaxKind::Included) utax += l.taxmoney;
            taxtotal += l.taxmoney;
        }
    }
    // Per slip, stax comes from the whole tax-added total, while included tax and taxtotal are
    // rounded per kind bucket, so taxtotal can differ from stax by rounding.
    if (!perLine) {
        stax = clampMoney(round(static_cast<double>(ttotal) * r / 100.0));
        int64_t addedTax = 0;
        for (int c = 0; c < 4; ++c) {
            const int64_t e = bucket[c][0], i = bucket[c][1], n = bucket[c][2];
            const int64_t inTax = clampMoney(round(static_cast<double>(i) * r / (100.0 + r)));
            noTax[c] = e + (i - inTax) + n;
            utax += inTax;
            addedTax += clampMoney(round(static_cast<double>(e) * r / 100.0));
        }
        taxtotal = addedTax + clampMoney(utax);
    }
    t.goods = clampMoney(byClass[0]);
    t.shipping = clampMoney(byClass[1]);
    t.fee = clampMoney(byClass[2]);
    t.discount = clampMoney(byClass[3]);
    t.ttotal = clampMoney(ttotal);
    t.stax = clampMoney(stax);
    t.uttotal = clampMoney(uttotal);
    t.utax = clampMoney(utax);
    t.httotal = clampMoney(httotal);
    t.gtotalzn = clampMoney(noTax[0]);
    t.souryouzn = clampMoney(noTax[1]);
    t.tesuuzn = clampMoney(noTax[2]);
    t.nebikizn = clampMoney(noTax[3]);
    t.taxtotal = clampMoney(taxtotal);
    // Only added tax is added, since tax-included amounts already hold their tax: a tax-added 3000
    // at 10% and a tax-included 1100 give 4100 + 300 = 4400.
    t.total = clampMoney(sum + t.stax);
    t.weight = weight > kMoneyLimit ? kMoneyLimit : weight < -kMoneyLimit ? -kMoneyLimit : static_cast<int64_t>(weight);
    totals_ = t;
}

std::string OrderLinesModel::totalText(int index) const {
    // Indices 8 to 10 and anything above 11 have no figure and give "".
    switch (index) {
    case 0: return formatMoney(totals_.goods);
    case 1: return formatMoney(totals_.shipping);
    case 2: return formatMoney(totals_.fee);
    case 3: return formatMoney(totals_.discount);
    case 4: return formatMoney(totals_.ttotal);
    case 5: return formatMoney(totals_.stax);
    case 6: return formatMoney(totals_.total);
    case 7: return formatMoney(totals_.utax);
    case 11: return formatMoney(totals_.uttotal);
    default: return "";
    }
}

std::string OrderLinesModel::taxTipText() const {
    // Tip shows added plus included tax as one figure.
    return "税金合計 " + formatMoney(clampMoney(totals_.stax + totals_.utax));
}

std::string OrderLinesModel::weightText() const { return formatMoney(totals_.weight); }

// True only for the row whose registered code was accepted last, until priceLevelsOffered resets
// it.
bool OrderLinesModel::offersPriceLevels(int row) const {
    if (!validRow(row) || row != lastCodeRow_) return false;
    const OrderLine& l = at(row).line;
    return !l.gcode.empty() && !l.isFreeText();
}

}  // namespace momiji::orders
