#pragma once
// Shipping date and payment-due date derived from the order date: post-paid
// methods ship after hsite days and are due ysite days after shipping;
// prepaid methods ship when the money arrives and are due maesite days after
// the order.
#include <string>

namespace momiji::orders {

struct DateSettings {
    int hsite = 0;    // order → shipping, days
    int ysite = 0;    // shipping → payment due, days
    int maesite = 0;  // order → payment due for prepaid methods, days
    int inmoney = 0;  // 1 = payment management on
};
// From "select * from sysfile"; defaults when there is no row.
DateSettings loadDateSettings();

// Order date (field 0), shipping date (field 1), payment-due date (field 2).
struct SlipDates {
    int jday = 0;
    int sday = 0;
    int nday = 0;
};

// Payment method (bunrui kind 1) with flag 0: paid after shipping.
bool isPostPaidMethod(int pcode);

class DeliveryDates {
public:
    explicit DeliveryDates(DateSettings s = {}) : s_(s) {}
    void setSettings(const DateSettings& s) { s_ = s; }
    const DateSettings& settings() const { return s_; }

    // The dates the rules give for an order date (0 when it is no date).
    SlipDates derive(int jday, int pcode) const;

    // The order date in d was changed: when the derived dates differ from the
    // shown ones, asks which to recompute.  True when dates were changed.
    bool orderDateChanged(SlipDates& d, int pcode) const;
    // The shipping date in d was changed: offers to recompute the due date.
    bool shippingDateChanged(SlipDates& d, int pcode) const;
    // A new slip derives its dates again when the payment method changes.
    void paymentMethodChanged(SlipDates& d, int pcode, bool newSlip) const;

    // Without payment management the due date on the screen is not used.
    bool dueDateUsed() const { return s_.inmoney == 1; }
    // The due date to store: the screen's, or derived from the saved dates.
    int dueDateForSave(const SlipDates& d, int pcode) const;

private:
    DateSettings s_;
};

inline constexpr int kPayCardMethod = 4;  // bunrui kind 1: カード
// Card data may be entered only with card payment (method 4); otherwise
// "入金予定方法がカードではありません" is shown and false returned.
bool checkCardDataEntry(int pcode);

}  // namespace momiji::orders
