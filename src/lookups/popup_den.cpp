/*
 * Backs the order-slip search. planDenSearch turns the search fields into one select on jyuden
 * with bound values, and searchDen runs it through fillLookup. Each slip becomes a list row with
 * its paid amount, balance, label-kind name and the names of both customers. Label-kind names are
 * read once per search and customer names are cached per code, while the paid sum is queried for
 * each row. denLabelKinds lists the label kinds in the order that the rnou setting selects.
 */
#include "lookups/popup_den.h"

#include <map>

#include "common/numbers.h"
#include "common/str_util.h"
#include "common/text.h"
#include "data/db.h"

namespace momiji::lookups {

using data::Value;

namespace {

constexpr int kCodeWidth = 12;
// Open end of the amount range when only one bound is typed.
constexpr int64_t kMoneyLimit = 99999999;

std::string trimmed(const std::string& s) { return trimBlanksWide(s); }

}  // namespace

const std::vector<std::string>& osysKeyEntries() {
    // Entry order follows OsysKey's values 0 to 3, so an entry's index is its key.
    static const std::vector<std::string> entries = {"指定なし", "Yahoo!", "楽天", "自社システム"};
    return entries;
}

DenSettings readDenSettings() {
    DenSettings s;
    data::Recordset rs;
    data::fnOpenRs(rs, "SELECT mno,maxline,rnou FROM Sysfile WHERE Id = 1", false, 1);
    // With no sysfile row, every setting keeps its default of 0.
    if (!rs.eof()) {
        s.mno = static_cast<int>(rs.integer("mno"));
        s.maxline = static_cast<int>(rs.integer("maxline"));
        s.rnou = static_cast<int>(rs.integer("rnou"));
    }
    return s;
}

const std::vector<std::string>& denColumns() {
    static const std::vector<std::string> cols = {
        "受注番号",         "区分",           "受注日",       "出荷日",         "入金予定日",
        "受注先顧客コード", "受注先顧客名称", "送り状種類",   "お問合わせ番号", "受注金額",
        "入金金額",         "伝票残高",       "送り先顧客コード", "送り先顧客名称", "カード受付番号"};
    return cols;
}

std::string denCustomerCode(const std::string& typed) {
    const std::string code = trimmed(typed);
    // Example: typed " 123 " is trimmed to 123, and fnRSet pads it to the stored width of 12.
    return code.empty() ? std::string() : fnRSet(code, kCodeWidth);
}

std::string denCustomerName(const std::string& code) {
    if (code.empty()) return {};
    data::Recordset rs;
    data::fnOpenRs(rs, "select name from member where code = ?", false, 1, {Value(code)});
    return rs.eof() ? std::string() : rs.text("name");
}

int64_t slipBalance(int64_t total, int denku, int64_t paid) {
    // Example: total 5000 with 3000 paid gives 2000; a return (denku 2) of 5000 with 1000 paid
    // gives -1000.
    return (denku == 2 ? 0 : total) - paid;
}

StatementPlan planDenSearch(const DenSearch& f) {
    StatementPlan p;
    const std::string denno = trimmed(f.denno);
    p.sql = "select denno,jday,sday,mcode,hcode,okurino,total,denku,nday,omcode,cuketuke from jyuden";
    // Later conditions all begin with "and", so this branch always supplies the where. Without a
    // slip number it is denno > 0.
    if (!denno.empty()) {
        p.sql += " where denno >= ?";
        // The typed slip number is read as a number, so the list starts at that slip and runs on
        // in slip order.
        p.params.emplace_back(toWhole(fnVal(denno)));
    } else {
        p.sql += " where denno > 0";
    }
    // Each value is appended in the order its ? appears in the text; any condition added later has
    // to keep that order.
    if (f.sdayFrom > 0) {
        p.sql += " and sday >= ?";
        p.params.emplace_back(f.sdayFrom);
    }
    if (f.jdayFrom > 0) {
        p.sql += " and jday >= ?";
        p.params.emplace_back(f.jdayFrom);
    }
    // The same date is bound twice, once for each placeholder.
    if (f.eitherFrom > 0) {
        p.sql += " and (jday >= ? or sday >= ?)";
        p.params.emplace_back(f.eitherFrom);
        p.params.emplace_back(f.eitherFrom);
    }
    const std::string mcode = denCustomerCode(f.mcode);
    if (!mcode.empty()) {
        p.sql += " and mcode = ?";
        p.params.emplace_back(mcode);
    }
    const std::string omcode = denCustomerCode(f.omcode);
    if (!omcode.empty()) {
        p.sql += " and omcode = ?";
        p.params.emplace_back(omcode);
    }
    if (f.hcode > 0) {
        p.sql += " and hcode = ?";
        p.params.emplace_back(f.hcode);
    }
    // Tracking numbers are stored without "-".
    const std::string okurino = fnDelStr(trimmed(f.okurino), "-");
    if (!okurino.empty()) {
        p.sql += " and okurino like ? escape '\\'";
        p.params.emplace_back(likeContains(okurino));
    }
    const std::string uketuke = trimmed(f.uketuke);
    if (!uketuke.empty()) {
        p.sql += " and cuketuke like ? escape '\\'";
        p.params.emplace_back(likeContains(uketuke));
    }
    const std::string lo = trimmed(f.moneyFrom);
    const std::string hi = trimmed(f.moneyTo);
    // Example: only 1,000 in the upper field gives "between -99999999 and 1000".
    if (!lo.empty() || !hi.empty()) {
        // One bound alone leaves the other end open.
        p.sql += " and total between ? and ?";
        p.params.emplace_back(lo.empty() ? -kMoneyLimit : toWhole(fnValComma(lo)));
        p.params.emplace_back(hi.empty() ? kMoneyLimit : toWhole(fnValComma(hi)));
    }
    const std::string other = trimmed(f.osysMemo);
    if (!other.empty()) {
        // The memo counts only when a system is chosen. None adds no condition and binds no value,
        // so placeholders and values stay equal in number.
        switch (f.osys) {
        case OsysKey::Yahoo: p.sql += " and otherkbn='yahoo' and otherno like ? escape '\\'"; break;
        case OsysKey::Rakuten: p.sql += " and otherkbn='raku' and otherno like ? escape '\\'"; break;
        case OsysKey::OwnShop:
            p.sql += " and (otherkbn='user' or otherkbn='wiz') and otherno like ? escape '\\'";
            break;
        case OsysKey::None: break;
        }
        if (f.osys != OsysKey::None) p.params.emplace_back(likeContains(other));
    }
    p.sql += " order by denno";
    return p;
}

LookupResult searchDen(const DenSearch& search, int maxLine) {
    // Label-kind names (bunrui list 3) are read once before any row, and each row then looks its
    // name up in memory.
    std::map<int64_t, std::string> kinds;
    {
        data::Recordset rs;
        data::fnOpenRs(rs, "select code,name from bunrui where kubun = 3", false, 1);
        for (; !rs.eof(); rs.moveNext()) kinds[rs.integer("code")] = rs.text("name");
    }
    std::map<std::string, std::string> names;
    // Caches member names per code, so a customer on many slips is queried once. An empty code
    // caches "" without a query.
    auto nameOf = [&names](const std::string& code) -> const std::string& {
        auto it = names.find(code);
        if (it == names.end()) it = names.emplace(code, denCustomerName(code)).first;
        return it->second;
    };
    return fillLookup(planDenSearch(search), maxLine, [&](const data::Recordset& rs) {
        const int64_t denno = rs.integer("denno");
        const int denku = static_cast<int>(rs.integer("denku"));
        const int64_t total = rs.integer("total");
        data::Recordset paidRs;
        // The payment sum is queried only for kept rows, because fillLookup checks the cap before
        // it converts a row.
        data::fnOpenRs(paidRs, "select sum(money) from inmoney where denno = ?", false, 1, {Value(denno)});
        const int64_t paid = paidRs.eof() ? 0 : paidRs.value(0).toInt();
        const std::string mcode = rs.text("mcode");
        const std::string omcode = rs.text("omcode");
        const auto kind = kinds.find(rs.integer("hcode"));
        LookupRow row;
        // Cells follow denColumns. A delivery customer equal to the ordering one shows 本人, and a
        // card acceptance number of 0 shows blank.
        row.cells = {std::to_string(denno),
                     denku == 2 ? "返品" : "",
                     dateText(rs.integer("jday")),
                     dateText(rs.integer("sday")),
                     dateText(rs.integer("nday")),
                     trimBlanks(mcode),
                     nameOf(mcode),
                     kind == kinds.end() ? std::string() : kind->second,
                     rs.text("okurino"),
                     moneyText(total),
                     moneyText(paid),
                     moneyText(slipBalance(total, denku, paid)),
                     trimBlanks(omcode),
                     omcode == mcode ? std::string("本人") : nameOf(omcode),
                     rs.integer("cuketuke") == 0 ? std::string() : rs.text("cuketuke")};
        row.keys = {std::to_string(denno)};
        return row;
    });
}

std::string denLabelKindSql(int rnou) {
    // rnou 1 lists kinds with jun above 0 by jun, then jun 0 by code. Any other value puts codes
    // above 6 first, and each code group again has jun above 0 before jun 0.
    if (rnou == 1)
        return "select 1 as jj,* from bunrui where kubun=3 and jun>0"
               " union all"
               " select 2 as jj,* from bunrui where kubun=3 and jun=0"
               " order by jj,jun,code";
    return "select 1 as jj,* from bunrui where kubun=3 and code>6 and jun>0"
           " union all"
           " select 2 as jj,* from bunrui where kubun=3 and code>6 and jun=0"
           " union all"
           " select 3 as jj,* from bunrui where kubun=3 and code<=6 and jun>0"
           " union all"
           " select 4 as jj,* from bunrui where kubun=3 and code<=6 and jun=0"
           " order by jj,jun,code";
}

std::vector<LabelKind> denLabelKinds(int rnou) {
    std::vector<LabelKind> out;
    data::Recordset rs;
    data::fnOpenRs(rs, denLabelKindSql(rnou), false, 1);
    for (; !rs.eof(); rs.moveNext()) {
        const int code = static_cast<int>(rs.integer("code"));
        // Codes outside 1 to 10 are dropped after the read, so the remaining rows keep the
        // statement's order.
        if (code >= 1 && code <= 10) out.push_back({code, rs.text("name")});
    }
    return out;
}

}  // namespace momiji::lookups
