/*
 * Derives a slip's shipping and payment-due dates from its order date using the day counts of
 * sysfile, and asks the operator before overwriting dates already shown. loadDateSettings fills a
 * DateSettings that a DeliveryDates keeps; every rule then calls isPostPaidMethod, so each derive
 * and each change handler queries bunrui kind 1 again. derive gives the dates the rules want, and
 * the change handlers compare those with the ones in a SlipDates and write back only the fields
 * that differ.
 */
#include "orders/delivery_dates.h"

#include "common/dates.h"
#include "common/prompter.h"
#include "data/db.h"

namespace momiji::orders {

namespace {

// A date that is not valid (0 included) yields 0, so an empty order or shipping date gives empty
// derived dates.
int addDays(int ymd, int days) {
    if (!isValidYmd(ymd)) return 0;
    return fnAddMonthDay(ymd, 0, days, false);
}

}  // namespace

DateSettings loadDateSettings() {
    DateSettings s;
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from sysfile", false, 1);
    // With no sysfile row every setting stays 0.
    if (!rs.eof()) {
        s.hsite = static_cast<int>(rs.integer("hsite"));
        s.ysite = static_cast<int>(rs.integer("ysite"));
        s.maesite = static_cast<int>(rs.integer("maesite"));
        s.inmoney = static_cast<int>(rs.integer("inmoney"));
    }
    return s;
}

bool isPostPaidMethod(int pcode) {
    data::Recordset rs;
    data::fnOpenRs(rs, "select flag from bunrui where kubun=1 and code=? and flag=0", false, 1,
                   {data::Value(pcode)});
    // Any matching row means post-paid; a code with no row, or with another flag, counts as
    // prepaid.
    return !rs.eof();
}

SlipDates DeliveryDates::derive(int jday, int pcode) const {
    SlipDates d;
    d.jday = jday;
    if (!isValidYmd(jday)) return d;
    // Post-paid example with hsite 3 and ysite 30: order day D ships on D+3 and is due on D+33.
    if (isPostPaidMethod(pcode)) {
        d.sday = addDays(jday, s_.hsite);
        d.nday = addDays(d.sday, s_.ysite);
    } else {
        // Prepaid: the payment screen sets the shipping date when the money arrives.
        d.sday = 0;
        d.nday = addDays(jday, s_.maesite);
    }
    return d;
}

bool DeliveryDates::orderDateChanged(SlipDates& d, int pcode) const {
    if (!isValidYmd(d.jday)) return false;
    const bool postPaid = isPostPaidMethod(pcode);
    const SlipDates n = derive(d.jday, pcode);
    // A prepaid slip's shipping date belongs to the payment screen.
    const bool ship = postPaid && n.sday != d.sday;
    const bool due = n.nday != d.nday;
    if (!ship && !due) return false;
    const char* question = (ship && due) ? "出荷日(売上日)、入金予定日を再算出しますか？"
                           : ship        ? "出荷日(売上日)を再算出しますか？"
                                         : "入金予定日を再算出しますか？";
    // Any answer but Yes leaves every shown date as it was.
    if (prompter().ask(std::string("受注日が変更されました。\n") + question, MsgButtons::YesNo,
                       MsgIcon::Information) != kAnsYes)
        return false;
    if (ship) d.sday = n.sday;
    if (due) d.nday = n.nday;
    return true;
}

bool DeliveryDates::shippingDateChanged(SlipDates& d, int pcode) const {
    // A prepaid slip's shipping date does not drive its due date, so nothing is offered.
    if (!isValidYmd(d.sday) || !isPostPaidMethod(pcode)) return false;
    const int due = addDays(d.sday, s_.ysite);
    if (due == d.nday) return false;
    if (prompter().ask("出荷日が変更されました。\n入金予定日を再算出しますか？", MsgButtons::YesNo,
                       MsgIcon::Information) != kAnsYes)
        return false;
    d.nday = due;
    return true;
}

void DeliveryDates::paymentMethodChanged(SlipDates& d, int pcode, bool newSlip) const {
    // Stored slips keep their dates; a new slip is rederived as a whole, so switching to prepaid
    // also resets sday to 0.
    if (!newSlip || !isValidYmd(d.jday)) return;
    d = derive(d.jday, pcode);
}

int DeliveryDates::dueDateForSave(const SlipDates& d, int pcode) const {
    // Without payment management a due date typed on the screen is ignored and rederived from the
    // dates being saved.
    if (dueDateUsed()) return d.nday;
    if (isPostPaidMethod(pcode)) return addDays(d.sday, s_.ysite);
    return addDays(d.jday, s_.maesite);
}

bool checkCardDataEntry(int pcode) {
    if (pcode == kPayCardMethod) return true;
    showMessage("入金予定方法がカードではありません", MsgIcon::Exclamation);
    return false;
}

}  // namespace momiji::orders
