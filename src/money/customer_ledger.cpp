/*
 * Builds a customer's ledger: the member record, stepping to the neighbouring member, a listing of
 * the customer's order slips newest first, and summary totals. listLedger collects slip numbers
 * from cdai, reads them in groups through readGroup, and turns each slip into line, tax, total and
 * payment rows. Only the first row of a slip carries the slip's own fields. ledgerSlipOfRow and
 * ledgerTrackingOfRow depend on that, walking back from any row to that first row, and
 * reverseSlipOrder needs each slip's rows to lie next to one another.
 */
#include "money/customer_ledger.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "common/str_util.h"
#include "data/db.h"
#include "lookups/lookup_list.h"
#include "lookups/popup_den.h"
#include "money/pay_codes.h"
#include "orders/customer.h"
#include "orders/delivery_model.h"
#include "orders/order_line.h"

namespace momiji::money {

using data::Params;
using data::Recordset;
using data::Value;

namespace {

// Shared by the single-customer read and the step reads, so fillCustomer finds every column it
// reads.
constexpr const char* kMemberColumns =
    "SELECT code,name,inmoney,kana,zip,adr1,adr2,adr3,adr4,tel,keitai,memo,dmflg FROM member ";

void open(Recordset& rs, const std::string& sql, const Params& params) {
    data::fnOpenRs(rs, sql, false, 1, params);
}

void fillCustomer(const Recordset& rs, LedgerCustomer& c) {
    c.code = rs.text("code");
    c.name = rs.text("name");
    c.kana = rs.text("kana");
    c.zip = rs.text("zip");
    c.adr1 = rs.text("adr1");
    c.adr2 = rs.text("adr2");
    c.adr3 = rs.text("adr3");
    c.adr4 = rs.text("adr4");
    c.tel = rs.text("tel");
    c.keitai = rs.text("keitai");
    c.memo = rs.text("memo");
    c.inmoney = static_cast<int>(rs.integer("inmoney"));
    c.dmflg = static_cast<int>(rs.integer("dmflg"));
}

std::string money(int64_t v) { return lookups::moneyText(v); }
std::string date(int64_t ymd) { return lookups::dateText(ymd); }

// Tracking numbers as the screens show them: "####-####-####".
std::string trackingText(const std::string& digits) {
    if (digits.size() != 12) return digits;
    return digits.substr(0, 4) + "-" + digits.substr(4, 4) + "-" + digits.substr(8);
}

// Names of code lists, read once per listing.
class Names {
public:
    // Loads the names of bunrui kinds 0, 1 and 3 in one query. listLedger uses kind 3 for the
    // kLedHaisou cell, 0 for kLedJcode and 1 for kLedPcode.
    Names() {
        Recordset rs;
        open(rs, "select kubun,code,name from bunrui where kubun in (0,1,3)", {});
        for (; !rs.eof(); rs.moveNext())
            bunrui_[{static_cast<int>(rs.integer("kubun")), rs.integer("code")}] = rs.text("name");
    }
    // An unknown kind and code pair gives an empty text.
    std::string bunrui(int kubun, int64_t code) const {
        auto it = bunrui_.find({kubun, code});
        return it == bunrui_.end() ? std::string() : it->second;
    }

private:
    std::map<std::pair<int, int64_t>, std::string> bunrui_;
};

// One line of a slip: a cdai row joined to its jyumei line and goods name. kind is Return for cdai
// kubun 2 and Sale for the rest.
struct Entry {
    LedgerRowKind kind = LedgerRowKind::Sale;
    int day = 0;
    int line = 0;
    std::string gcode, gname;
    int64_t suu = 0, tanka = 0, total = 0;
};

struct Payment {
    int nday = 0;
    int pcode = 0;
    int64_t money = 0;
};

struct SlipHead {
    int denku = 0, jday = 0, sday = 0, nday = 0, hday = 0, jcode = 0, pcode = 0, hcode = 0;
    int64_t total = 0, tax = 0;
    std::string okurino, omcode, omname, baitai;
};

}  // namespace

// A function-local static: built on the first call, and the same array is returned by reference
// afterwards.
const std::array<std::string, kLedgerCols>& ledgerColumns() {
    static const std::array<std::string, kLedgerCols> cols = {
        "伝票番号", "残高",   "区分", "受注",           "出荷",       "入予",
        "商品コード", "商品名", "数量", "単価",           "金額",       "お問合わせ番号",
        "送り状種類", "納品先ｺｰﾄﾞ", "納品先名称", "受注方法", "入金方法", "広告媒体"};
    return cols;
}

// ledgerScreenOfRow compares these texts to recover a row's kind from its cells, so changing one
// changes that mapping as well.
std::string ledgerKindText(LedgerRowKind kind) {
    switch (kind) {
    case LedgerRowKind::Sale: return "受注";
    case LedgerRowKind::Return: return "返品";
    case LedgerRowKind::Tax: return "消費税";
    case LedgerRowKind::Total: return "合計";
    case LedgerRowKind::Payment: return "入金";
    case LedgerRowKind::Refund: return "返金";
    }
    return {};
}

// Reads the single Sysfile row with Id 1; when it is absent, the defaults of LedgerSettings stay.
LedgerSettings readLedgerSettings() {
    LedgerSettings s;
    Recordset rs;
    open(rs, "SELECT mno,maxline,inmoney FROM Sysfile WHERE Id = 1", {});
    if (!rs.eof()) {
        s.mno = static_cast<int>(rs.integer("mno"));
        s.maxline = static_cast<int>(rs.integer("maxline"));
        s.inmoney = static_cast<int>(rs.integer("inmoney"));
    }
    return s;
}

// The code is padded to its stored form first. A code that pads to empty, or matches no member,
// gives false and leaves out untouched.
bool readLedgerCustomer(const std::string& code, LedgerCustomer& out) {
    const std::string padded = orders::padCustomerCode(code);
    if (padded.empty()) return false;
    Recordset rs;
    open(rs, std::string(kMemberColumns) + "WHERE Code = ?", {Value(padded)});
    if (rs.eof()) return false;
    fillCustomer(rs, out);
    return true;
}

// Takes the nearest member code above the given one (next) or below it, so the ledger can step
// through the customers. Past either end it gives false and leaves out untouched.
bool stepLedgerCustomer(const std::string& code, bool next, LedgerCustomer& out) {
    const std::string padded = orders::padCustomerCode(code);
    Recordset rs;
    open(rs,
         std::string(kMemberColumns) + (next ? "WHERE Code > ? ORDER BY Code" : "WHERE Code < ? ORDER BY Code desc"),
         {Value(padded)});
    if (rs.eof()) return false;
    fillCustomer(rs, out);
    return true;
}

// Payment rows are shown only when both the system setting and the customer's own inmoney flag are
// nonzero.
bool ledgerShowsPayments(const LedgerSettings& s, const LedgerCustomer& c) {
    return s.inmoney != 0 && c.inmoney != 0;
}

namespace {

// Slips are fetched in groups: few statements for a long ledger, and a
// listing cut by maxline reads little more than it shows.
constexpr size_t kSlipGroup = 400;

// "?,?,…" for n values.
std::string marks(size_t n) {
    // marks(3) gives "?,?,?"; marks(0) gives an empty string.
    std::string s;
    for (size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
    return s;
}

// Entries, headers and payments of a group of slips.
struct SlipGroup {
    std::unordered_map<int64_t, std::vector<Entry>> entries;
    std::unordered_map<int64_t, SlipHead> heads;
    std::unordered_map<int64_t, std::vector<Payment>> payments;
};

// Fills g through three queries that share one IN list of slip numbers: lines, heads and payments.
// Return lines (kubun 2) of those slips come in as well. A slip that a query does not find simply
// has no entry in that map.
void readGroup(const std::vector<int64_t>& dennos, SlipGroup& g) {
    Params keys;
    for (int64_t d : dennos) keys.emplace_back(static_cast<long long>(d));
    const std::string in = "(" + marks(dennos.size()) + ")";
    {
        Recordset rs;
        open(rs,
             "select c.denno,c.kubun,c.day,c.line,m.gcode,m.suu,m.tanka,m.total,m.zgname,g.name"
             " from cdai c left join jyumei m on m.denno = c.denno and m.line = c.line"
             " left join goods g on g.code = m.gcode"
             " where c.kubun in (0,2) and c.denno in " + in,
             keys);
        for (; !rs.eof(); rs.moveNext()) {
            Entry e;
            e.kind = rs.value(1).toInt() == 2 ? LedgerRowKind::Return : LedgerRowKind::Sale;
            e.day = static_cast<int>(rs.value(2).toInt());
            e.line = static_cast<int>(rs.value(3).toInt());
            e.gcode = rs.value(4).toText();
            // The free-text goods code takes the name stored on the line, zgname, instead of the
            // name from goods.
            e.gname = e.gcode == orders::kFreeTextGoodsCode ? rs.value(8).toText() : rs.value(9).toText();
            e.suu = rs.value(5).toInt();
            e.tanka = rs.value(6).toInt();
            e.total = rs.value(7).toInt();
            g.entries[rs.value(0).toInt()].push_back(std::move(e));
        }
        // Each slip's entries by day, kind and line.
        for (auto& [denno, list] : g.entries)
            std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
                return std::tie(a.day, a.kind, a.line) < std::tie(b.day, b.kind, b.line);
            });
    }
    {
        Recordset rs;
        open(rs,
             "select j.denno,j.denku,j.jday,j.sday,j.nday,j.hday,j.jcode,j.pcode,j.hcode,j.total,j.taxtotal,"
             "j.okurino,j.omcode,o.name,b.name"
             " from jyuden j left join member o on o.code = j.omcode"
             " left join baitai b on b.code = j.baitai"
             " where j.denno in " + in,
             keys);
        for (; !rs.eof(); rs.moveNext()) {
            SlipHead h;
            auto i = [&](int c) { return static_cast<int>(rs.value(c).toInt()); };
            h.denku = i(1);
            h.jday = i(2);
            h.sday = i(3);
            h.nday = i(4);
            h.hday = i(5);
            h.jcode = i(6);
            h.pcode = i(7);
            h.hcode = i(8);
            h.total = rs.value(9).toInt();
            h.tax = rs.value(10).toInt();
            h.okurino = rs.value(11).toText();
            h.omcode = rs.value(12).toText();
            h.omname = rs.value(13).toText();
            h.baitai = rs.value(14).toText();
            g.heads[rs.value(0).toInt()] = std::move(h);
        }
    }
    {
        Recordset rs;
        // Ordered by slip and date, so each slip's payment list is in date order.
        open(rs, "select denno,nday,pcode,money from inmoney where denno in " + in + " order by denno,nday", keys);
        for (; !rs.eof(); rs.moveNext())
            g.payments[rs.value(0).toInt()].push_back({static_cast<int>(rs.value(1).toInt()),
                                                       static_cast<int>(rs.value(2).toInt()), rs.value(3).toInt()});
    }
}

}  // namespace

// Lists only slips that have an order row (kubun 0) dated up to uptoYmd; with none, out keeps its
// default status. A maxline above zero caps the row count: the first row past the cap is not
// added, status becomes MaxLines and the listing ends at once.
LedgerListing listLedger(const std::string& code, int uptoYmd, int maxline) {
    LedgerListing out;

    // 1. The slips, newest first.
    std::vector<int64_t> slips;
    {
        Recordset rs;
        open(rs,
             "select day,denno from cdai where mcode = ? and day between 0 and ? and kubun = 0"
             " group by day,denno order by day desc,denno desc",
             {Value(code), Value(uptoYmd)});
        for (; !rs.eof(); rs.moveNext()) slips.push_back(rs.value(1).toInt());
    }
    if (slips.empty()) return out;

    const Names names;
    out.status = LedgerStatus::Listed;
    // With maxline 3, the first three calls add their rows; the fourth sets MaxLines and returns
    // false without adding.
    auto add = [&](LedgerRow&& row) {
        if (maxline > 0 && static_cast<int>(out.rows.size()) >= maxline) {
            out.status = LedgerStatus::MaxLines;
            return false;
        }
        out.rows.push_back(std::move(row));
        return true;
    };

    // Slips go to readGroup kSlipGroup at a time in listing order, so a listing cut by maxline
    // never reads the later groups.
    for (size_t from = 0; from < slips.size(); from += kSlipGroup) {
        const std::vector<int64_t> group(slips.begin() + static_cast<std::ptrdiff_t>(from),
                                         slips.begin() + static_cast<std::ptrdiff_t>(std::min(slips.size(), from + kSlipGroup)));
        SlipGroup g;
        readGroup(group, g);
        for (const int64_t denno : group) {
            // 2.-4. Each slip's rows.
            const SlipHead& h = g.heads[denno];
            const std::vector<Payment>& pays = g.payments[denno];
            // The sum of every payment on the slip; slipBalance combines it with the slip total
            // and denku for the balance cell.
            int64_t paid = 0;
            for (const Payment& p : pays) paid += p.money;

            bool first = true;
            // Only the first call for a slip fills the slip's own fields; every later row has
            // those cells empty.
            auto row = [&](LedgerRowKind kind) {
                LedgerRow r;
                r.kind = kind;
                r.denno = denno;
                r.cells[kLedKubun] = ledgerKindText(kind);
                if (first) {
                    // The slip's own fields stand on its first row.
                    first = false;
                    r.cells[kLedDenno] = std::to_string(denno);
                    r.cells[kLedZandaka] = money(lookups::slipBalance(h.total, h.denku, paid));
                    r.cells[kLedJday] = date(h.jday);
                    r.cells[kLedSday] = date(h.sday);
                    r.cells[kLedNday] = date(h.nday);
                    r.cells[kLedOkurino] = trackingText(h.okurino);
                    r.cells[kLedHaisou] = names.bunrui(3, h.hcode);
                    r.cells[kLedOmcode] = trimBlanks(h.omcode);
                    r.cells[kLedOmname] = h.omname;
                    r.cells[kLedJcode] = names.bunrui(0, h.jcode);
                    r.cells[kLedPcode] = names.bunrui(1, h.pcode);
                    r.cells[kLedBaitai] = h.baitai;
                }
                return r;
            };

            bool returnDated = false;
            for (const Entry& e : g.entries[denno]) {
                LedgerRow r = row(e.kind);
                // The first return row carries the day the goods came back.
                if (e.kind == LedgerRowKind::Return && !returnDated) {
                    r.cells[kLedSday] = date(e.day);
                    returnDated = true;
                }
                r.cells[kLedGcode] = e.gcode == orders::kFreeTextGoodsCode ? std::string() : e.gcode;
                r.cells[kLedGname] = e.gname;
                r.cells[kLedSuu] = money(e.suu);
                r.cells[kLedTanka] = money(e.tanka);
                r.cells[kLedKingaku] = money(e.total);
                if (!add(std::move(r))) return out;
            }
            // Tax and total rows clear the kind text, so only the goods-name column labels them.
            // On a slip with no lines the tax row is the first row and still carries the slip's
            // fields.
            LedgerRow tax = row(LedgerRowKind::Tax);
            tax.cells[kLedKubun].clear();
            tax.cells[kLedGname] = "　　　　　消費税";
            tax.cells[kLedKingaku] = money(h.tax);
            if (!add(std::move(tax))) return out;
            LedgerRow total = row(LedgerRowKind::Total);
            total.cells[kLedKubun].clear();
            total.cells[kLedGname] = "　　　　　　合計";
            total.cells[kLedKingaku] = money(h.total);
            if (!add(std::move(total))) return out;
            for (const Payment& p : pays) {
                // A payment is a Refund row when its method is kRefundMethod, and a Payment row
                // for any other method.
                LedgerRow r = row(p.pcode == kRefundMethod ? LedgerRowKind::Refund : LedgerRowKind::Payment);
                r.cells[kLedNday] = date(p.nday);
                r.cells[kLedPcode] = names.bunrui(1, p.pcode);
                r.cells[kLedKingaku] = money(p.money);
                if (!add(std::move(r))) return out;
            }
        }
    }
    return out;
}

// Reverses the order of the slips but keeps each slip's rows in their order, by cutting runs of
// equal denno from the end. Example: A1, A2, B1 becomes B1, A1, A2. The rows of one slip must lie
// next to each other.
void reverseSlipOrder(std::vector<LedgerRow>& rows) {
    std::vector<LedgerRow> out;
    out.reserve(rows.size());
    size_t end = rows.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1].denno == rows[end - 1].denno) --begin;
        for (size_t i = begin; i < end; ++i) out.push_back(std::move(rows[i]));
        end = begin;
    }
    rows = std::move(out);
}

// The inner group by counts each slip once per kind before the jyuden totals are summed, so a slip
// with both order and return rows counts once in each. Example balance: order total 10000, return
// total 2000 and payments 5000 on order slips give 3000.
LedgerSummary summarizeLedger(const std::string& code) {
    LedgerSummary s;
    // One pair per slip and kind: order slips (0) and returns (2).
    Recordset rs;
    open(rs,
         "select p.kubun as kubun,count(*) as cnt,sum(j.total) as total"
         " from (select kubun,denno from cdai where mcode = ? and kubun in(0,2) group by kubun,denno) p"
         " left join jyuden j on j.denno = p.denno group by p.kubun",
         {Value(code)});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.integer("kubun") == 0) {
            s.orders = rs.integer("cnt");
            s.orderTotal = rs.integer("total");
        } else {
            s.returns = rs.integer("cnt");
            s.returnTotal = rs.integer("total");
        }
    }
    // What was paid on the order slips.
    Recordset pay;
    open(pay,
         "select sum(money) as imoney from inmoney"
         " where denno in (select denno from cdai where mcode = ? and kubun = 0)",
         {Value(code)});
    if (!pay.eof()) s.paid = pay.integer("imoney");
    s.balance = s.orderTotal - s.returnTotal - s.paid;
    return s;
}

// Walks back from index to the nearest row with a slip number, which is that slip's first row. An
// index out of range, or no such row, gives 0.
int64_t ledgerSlipOfRow(const std::vector<LedgerRow>& rows, int index) {
    for (int i = index; i >= 0 && i < static_cast<int>(rows.size()); --i) {
        const std::string& cell = rows[static_cast<size_t>(i)].cells[kLedDenno];
        if (!cell.empty()) return std::stoll(cell);
    }
    return 0;
}

// 5 for payment and refund rows, 6 for return rows, and 1 for the rest, including tax and total
// rows, whose kind text is empty.
int ledgerScreenOfRow(const LedgerRow& row) {
    const std::string& kubun = row.cells[kLedKubun];
    if (kubun == ledgerKindText(LedgerRowKind::Payment) || kubun == ledgerKindText(LedgerRowKind::Refund)) return 5;
    if (kubun == ledgerKindText(LedgerRowKind::Return)) return 6;
    return 1;
}

// The same backward walk as ledgerSlipOfRow; the result is the tracking number with its dashes, as
// shown in the cell.
std::string ledgerTrackingOfRow(const std::vector<LedgerRow>& rows, int index) {
    for (int i = index; i >= 0 && i < static_cast<int>(rows.size()); --i) {
        const LedgerRow& r = rows[static_cast<size_t>(i)];
        if (!r.cells[kLedDenno].empty()) return r.cells[kLedOkurino];
    }
    return {};
}

// False when the slip is not in jyuden as well as when its hcode is not a parcel-post kind.
bool ledgerTrackable(int64_t denno) {
    Recordset rs;
    open(rs, "select hcode from jyuden where denno=?", {Value(static_cast<long long>(denno))});
    return !rs.eof() && orders::isParcelPostKind(static_cast<int>(rs.integer("hcode")));
}

}  // namespace momiji::money
