#include "money/customer_ledger.h"

#include <map>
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

constexpr const char* kMemberColumns =
    "SELECT code,name,inmoney,kana,zip,adr1,adr2,adr3,adr4,tel,keitai,memo,dmflg FROM member ";

// The slips of the customer up to the date: the condition shared by the
// slip list and the statements that fetch their rows in one go.
constexpr const char* kListedSlips =
    "select denno from cdai where mcode = ? and day between 0 and ? and kubun = 0";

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
    Names() {
        Recordset rs;
        open(rs, "select kubun,code,name from bunrui where kubun in (0,1,3)", {});
        for (; !rs.eof(); rs.moveNext())
            bunrui_[{static_cast<int>(rs.integer("kubun")), rs.integer("code")}] = rs.text("name");
    }
    std::string bunrui(int kubun, int64_t code) const {
        auto it = bunrui_.find({kubun, code});
        return it == bunrui_.end() ? std::string() : it->second;
    }

private:
    std::map<std::pair<int, int64_t>, std::string> bunrui_;
};

struct Entry {
    LedgerRowKind kind = LedgerRowKind::Sale;
    int day = 0;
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

const std::array<std::string, kLedgerCols>& ledgerColumns() {
    static const std::array<std::string, kLedgerCols> cols = {
        "伝票番号", "残高",   "区分", "受注",           "出荷",       "入予",
        "商品コード", "商品名", "数量", "単価",           "金額",       "お問合わせ番号",
        "送り状種類", "納品先ｺｰﾄﾞ", "納品先名称", "受注方法", "入金方法", "広告媒体"};
    return cols;
}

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

bool readLedgerCustomer(const std::string& code, LedgerCustomer& out) {
    const std::string padded = orders::padCustomerCode(code);
    if (padded.empty()) return false;
    Recordset rs;
    open(rs, std::string(kMemberColumns) + "WHERE Code = ?", {Value(padded)});
    if (rs.eof()) return false;
    fillCustomer(rs, out);
    return true;
}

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

bool ledgerShowsPayments(const LedgerSettings& s, const LedgerCustomer& c) {
    return s.inmoney != 0 && c.inmoney != 0;
}

LedgerListing listLedger(const std::string& code, int uptoYmd, int maxline) {
    LedgerListing out;
    const Params key = {Value(code), Value(uptoYmd)};

    // 1. The slips, newest first.
    Recordset slips;
    open(slips,
         "select day,denno from cdai where mcode = ? and day between 0 and ? and kubun = 0"
         " group by day,denno order by day desc,denno desc",
         key);
    if (slips.eof()) return out;

    // Their entries, headers and payments, fetched once for all slips.
    std::unordered_map<int64_t, std::vector<Entry>> entries;
    {
        Recordset rs;
        open(rs,
             std::string("select c.denno as denno,c.kubun as kubun,c.day as day,m.gcode as gcode,m.suu as suu,"
                         "m.tanka as tanka,m.total as total,m.zgname as zgname,g.name as gname"
                         " from cdai c left join jyumei m on m.denno = c.denno and m.line = c.line"
                         " left join goods g on g.code = m.gcode"
                         " where c.kubun in (0,2) and c.denno in (") +
                 kListedSlips + ") order by c.denno,c.day,c.kubun,c.line",
             key);
        for (; !rs.eof(); rs.moveNext()) {
            Entry e;
            e.kind = rs.integer("kubun") == 2 ? LedgerRowKind::Return : LedgerRowKind::Sale;
            e.day = static_cast<int>(rs.integer("day"));
            e.gcode = rs.text("gcode");
            e.gname = e.gcode == orders::kFreeTextGoodsCode ? rs.text("zgname") : rs.text("gname");
            e.suu = rs.integer("suu");
            e.tanka = rs.integer("tanka");
            e.total = rs.integer("total");
            entries[rs.integer("denno")].push_back(std::move(e));
        }
    }
    std::unordered_map<int64_t, SlipHead> heads;
    {
        Recordset rs;
        open(rs,
             std::string("select j.denno as denno,j.denku as denku,j.jday as jday,j.sday as sday,j.nday as nday,"
                         "j.hday as hday,j.jcode as jcode,j.pcode as pcode,j.hcode as hcode,j.total as total,"
                         "j.taxtotal as taxtotal,j.okurino as okurino,j.omcode as omcode,o.name as omname,"
                         "b.name as baitai"
                         " from jyuden j left join member o on o.code = j.omcode"
                         " left join baitai b on b.code = j.baitai"
                         " where j.denno in (") +
                 kListedSlips + ")",
             key);
        for (; !rs.eof(); rs.moveNext()) {
            SlipHead h;
            h.denku = static_cast<int>(rs.integer("denku"));
            h.jday = static_cast<int>(rs.integer("jday"));
            h.sday = static_cast<int>(rs.integer("sday"));
            h.nday = static_cast<int>(rs.integer("nday"));
            h.hday = static_cast<int>(rs.integer("hday"));
            h.jcode = static_cast<int>(rs.integer("jcode"));
            h.pcode = static_cast<int>(rs.integer("pcode"));
            h.hcode = static_cast<int>(rs.integer("hcode"));
            h.total = rs.integer("total");
            h.tax = rs.integer("taxtotal");
            h.okurino = rs.text("okurino");
            h.omcode = rs.text("omcode");
            h.omname = rs.text("omname");
            h.baitai = rs.text("baitai");
            heads[rs.integer("denno")] = std::move(h);
        }
    }
    std::unordered_map<int64_t, std::vector<Payment>> payments;
    {
        Recordset rs;
        open(rs,
             std::string("select denno,nday,pcode,money from inmoney where denno in (") + kListedSlips +
                 ") order by denno,nday",
             key);
        for (; !rs.eof(); rs.moveNext())
            payments[rs.integer("denno")].push_back(
                {static_cast<int>(rs.integer("nday")), static_cast<int>(rs.integer("pcode")), rs.integer("money")});
    }

    const Names names;
    out.status = LedgerStatus::Listed;
    auto add = [&](LedgerRow row) {
        if (maxline > 0 && static_cast<int>(out.rows.size()) >= maxline) {
            out.status = LedgerStatus::MaxLines;
            return false;
        }
        out.rows.push_back(std::move(row));
        return true;
    };

    for (; !slips.eof(); slips.moveNext()) {
        const int64_t denno = slips.integer("denno");
        const SlipHead h = heads.count(denno) ? heads[denno] : SlipHead{};
        const std::vector<Payment>& pays = payments[denno];
        int64_t paid = 0;
        for (const Payment& p : pays) paid += p.money;

        bool first = true;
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
        for (const Entry& e : entries[denno]) {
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
            LedgerRow r = row(p.pcode == kRefundMethod ? LedgerRowKind::Refund : LedgerRowKind::Payment);
            r.cells[kLedNday] = date(p.nday);
            r.cells[kLedPcode] = names.bunrui(1, p.pcode);
            r.cells[kLedKingaku] = money(p.money);
            if (!add(std::move(r))) return out;
        }
    }
    return out;
}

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

int64_t ledgerSlipOfRow(const std::vector<LedgerRow>& rows, int index) {
    for (int i = index; i >= 0 && i < static_cast<int>(rows.size()); --i) {
        const std::string& cell = rows[static_cast<size_t>(i)].cells[kLedDenno];
        if (!cell.empty()) return std::stoll(cell);
    }
    return 0;
}

int ledgerScreenOfRow(const LedgerRow& row) {
    const std::string& kubun = row.cells[kLedKubun];
    if (kubun == ledgerKindText(LedgerRowKind::Payment) || kubun == ledgerKindText(LedgerRowKind::Refund)) return 5;
    if (kubun == ledgerKindText(LedgerRowKind::Return)) return 6;
    return 1;
}

std::string ledgerTrackingOfRow(const std::vector<LedgerRow>& rows, int index) {
    for (int i = index; i >= 0 && i < static_cast<int>(rows.size()); --i) {
        const LedgerRow& r = rows[static_cast<size_t>(i)];
        if (!r.cells[kLedDenno].empty()) return r.cells[kLedOkurino];
    }
    return {};
}

bool ledgerTrackable(int64_t denno) {
    Recordset rs;
    open(rs, "select hcode from jyuden where denno=?", {Value(static_cast<long long>(denno))});
    return !rs.eof() && orders::isParcelPostKind(static_cast<int>(rs.integer("hcode")));
}

}  // namespace momiji::money
