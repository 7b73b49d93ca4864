/*
 * Decides whether a follow-up action of the order screen may start for the slip as the screen
 * holds it, words the notice that a new slip is recorded before the action, and reads a customer's
 * slips from the jyuden table. followUpRefusal returns a message to show, or an empty string to go
 * on, and touches no data. recordFirstNotice returns text only for the actions that record first.
 * The two history functions look slips up by mcode, and an empty mcode returns 0 or an empty list
 * without running a query.
 */
#include "orders/follow_up.h"

#include "common/str_util.h"
#include "data/db.h"
#include "orders/delivery_model.h"

namespace momiji::orders {

namespace {
constexpr int kPayPostalTransfer = 1;  // 郵便振替: the transfer form goes with the parcel
}  // namespace

std::string followUpRefusal(FollowUp action, const SlipModel& slip) {
    const SlipHeader& h = slip.header;
    switch (action) {
    case FollowUp::Nouhin:
        if (h.sday == 0) return "出荷日が無いので、納品書の印刷が出来ません。";
        return {};
    case FollowUp::Okuri:
        // This test comes before the <= 0 test, so a slip set to that kind gets its own message
        // whichever way the <= 0 test would go.
        if (h.hcode == kHcodeNone) return "送り状種類が「なし」になっているので、送り状を印刷出来ません";
        if (h.hcode <= 0) return "送り状種類が選択されていないで、送り状を印刷出来ません";
        if (h.sday == 0) return "出荷日が無いので、送り状の印刷が出来ません。";
        return {};
    case FollowUp::Yufuri:
        // A slip with any payment method other than postal transfer is refused before its ship day
        // is looked at, so the ship-day message appears only for transfer slips.
        if (h.pcode != kPayPostalTransfer) return "入金方法が郵便振替になっていないので、払込取扱票を印刷出来ません";
        if (h.sday == 0) return "出荷日が無いので、払込取扱票の印刷が出来ません。";
        return {};
    case FollowUp::Mail: {
        // Only the ordering customer's tab is checked, and one address is enough: a blank PC
        // address with a filled mobile address passes.
        const CustomerPanel& c = slip.customers[kOrderingTab];
        if (trimBlanks(c.mail).empty() && trimBlanks(c.kmail).empty())
            return "メールアドレスが未記入の為、メール送信は出来ません";
        return {};
    }
    case FollowUp::Inmoney:
    case FollowUp::Henden:
    // These three actions are never refused here.
    case FollowUp::Rireki: return {};
    }
    // Reached only when action holds a value outside the listed enumerators.
    return {};
}

std::string recordFirstNotice(FollowUp action) {
    const char* what = nullptr;
    switch (action) {
    case FollowUp::Nouhin: what = "新規の場合は、記録してから納品書を印刷をします。"; break;
    case FollowUp::Okuri: what = "新規の場合は、記録してから送り状を印刷をします。"; break;
    case FollowUp::Yufuri: what = "新規の場合は、記録してから払込取扱票を印刷をします。"; break;
    case FollowUp::Mail: what = "新規の場合は、記録してからメール送信をします。"; break;
    // Inmoney, Henden and Rireki fall here and get "", meaning no record-first notice is shown for
    // them.
    default: return {};
    }
    return std::string(what) + "\n\n記録処理を実行します。";
}

int64_t orderHistoryCount(const std::string& mcode) {
    if (mcode.empty()) return 0;
    data::Recordset rs;
    data::fnOpenRs(rs, "select count(*) from jyuden where mcode=?", false, 1, {data::Value(mcode)});
    // A query that returns no row counts as 0.
    return rs.eof() ? 0 : rs.value(0).toInt();
}

std::vector<HistoryRow> orderHistory(const std::string& mcode, bool oldestFirst) {
    std::vector<HistoryRow> out;
    if (mcode.empty()) return out;
    data::Recordset rs;
    // The left join keeps slips whose hcode has no bunrui row with kubun 3, so every slip of the
    // customer is listed. Appending " desc" after "order by j.denno" makes the default order
    // highest slip number first.
    data::fnOpenRs(rs,
                   std::string("select j.denno,j.denku,j.jday,j.sday,j.total,j.okurino,b.name as hname"
                               " from jyuden j left join bunrui b on b.kubun = 3 and b.code = j.hcode"
                               " where j.mcode = ? order by j.denno") +
                       (oldestFirst ? "" : " desc"),
                   false, 1, {data::Value(mcode)});
    for (; !rs.eof(); rs.moveNext()) {
        HistoryRow r;
        r.denno = rs.integer("denno");
        r.denku = static_cast<int>(rs.integer("denku"));
        r.jday = static_cast<int>(rs.integer("jday"));
        r.sday = static_cast<int>(rs.integer("sday"));
        r.total = rs.integer("total");
        r.label = rs.text("hname");
        r.okurino = rs.text("okurino");
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace momiji::orders
