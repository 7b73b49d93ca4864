/*
 * Moves the slip-number field to the next or previous stored slip, or to one picked in the lookup
 * popup. It then writes that number into the field and passes it to the screen's load callback.
 */
#include "money/qt/slip_field_keys.h"

#include "lookups/frm_popup_den.h"
#include "money/slip_number.h"

namespace momiji::money {

void fnStepSlipField(QLineEdit* field, bool next, const std::function<void(int64_t)>& load) {
    const int64_t n = nextSlipNumber(field->text().trimmed().toLongLong(), next);
    // A result of 0 or less means there is no slip in that direction, so the field and the entry
    // stay as they are.
    if (n <= 0) return;
    field->setText(QString::number(n));
    load(n);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void fnLookupSlipField(QWidget* parent, QLineEdit* field, const std::function<void(int64_t)>& load) {
    const int64_t n = lookups::frmPopupDen::choose(parent);
    // The focus returns to the field even when the popup is cancelled; a result of 0 or less loads
    // nothing.
    field->setFocus(Qt::OtherFocusReason);
    if (n <= 0) return;
    field->setText(QString::number(n));
    load(n);
}

}  // namespace momiji::money
