/*
 * Maps the order screen's field kinds and modes to function-key mask strings, remark kinds to
 * their list kind and maintenance arguments, and field kinds to the master screen that F9 opens.
 * Nothing is stored. Each function answers from a switch over literals, except the grid kinds,
 * which defer to lineFunctionKeyMask with one column each.
 */
#include "orders/jyuden_keys.h"

#include "orders/order_lines_model.h"

namespace momiji::orders {

// Return mode has masks of its own only for Remark, FollowUp and Rireki; every other kind takes
// the stored-slip mask. Example: Zip in Return mode gives "1001-1101-0001".
std::string jyudenKeyMask(JyudenField field, JyudenMode mode, bool parcelPostKind) {
    const bool isNew = mode == JyudenMode::New;
    const bool isReturn = mode == JyudenMode::Return;
    switch (field) {
    case JyudenField::Denno: return "1111-0000-0001";
    case JyudenField::Search:
    case JyudenField::Baitai: return isNew ? "1111-1100-1001" : "1111-1101-1001";
    case JyudenField::Plain: return isNew ? "1000-1100-0001" : "1000-1101-0001";
    case JyudenField::Zip: return isNew ? "1001-1100-0001" : "1001-1101-0001";
    case JyudenField::Hktime: return isNew ? "1111-1100-0001" : "1111-1101-0001";
    case JyudenField::Remark:
        if (isReturn) return "1000-0100-0001";
        return isNew ? "1001-1100-1001" : "1001-1101-1001";
    case JyudenField::Okuri:
        if (isNew) return "1000-1100-0001";
        // parcelPostKind changes the mask only here, and only when the slip is not new.
        return parcelPostKind ? "1000-1101-1001" : "1000-1101-0001";
    case JyudenField::FollowUp:
        if (isReturn) return "1000-0100-0001";
        return isNew ? "1000-1100-0001" : "1000-1101-0001";
    case JyudenField::Rireki:
        if (isReturn) return "1000-0101-0001";
        return isNew ? "1000-1100-0001" : "1000-1101-0001";
    case JyudenField::GridCode: return lineFunctionKeyMask(kColCode);
    case JyudenField::GridName: return lineFunctionKeyMask(kColName);
    // Every grid cell other than code and name shares the quantity column's mask.
    case JyudenField::GridOther: return lineFunctionKeyMask(kColQty);
    }
    // Reached only for a value outside the enum.
    return "1000-0000-0001";
}

// The enum values are the kubun numbers themselves: Order 0, Label 1, Note 2.
int remarkListKind(RemarkKind kind) { return static_cast<int>(kind); }

std::string remarkMasterScreen(RemarkKind kind) {
    switch (kind) {
    case RemarkKind::Order: return "7";
    case RemarkKind::Label: return "7 1";
    case RemarkKind::Note: return "7 2";
    }
    return "7";
}

std::string masterScreenFor(JyudenField field) {
    switch (field) {
    case JyudenField::Search: return "1";
    case JyudenField::GridCode: return "2";
    case JyudenField::Baitai: return "3";
    // Every other field kind gives "", meaning F9 opens no master screen.
    default: return "";
    }
}

}  // namespace momiji::orders
