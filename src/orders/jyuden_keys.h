#pragma once
// What the order screen's function keys may do where: the key mask of each
// kind of field in each mode, the master-maintenance screen F9 opens from a
// field, and the remark lists behind the remark fields.
#include <string>

namespace momiji::orders {

// The screen's modes as the key masks tell them apart.
enum class JyudenMode {
    New,     // 新規
    Stored,  // 修正
    Return,  // 返品
};

// Kinds of fields that share a key mask.
enum class JyudenField {
    Denno,      // txtDenno
    Search,     // txtSearch
    Baitai,     // txtBaitai
    Plain,      // txtCode, txtName and the other customer fields, dates, lists, check boxes, cmdOk
    Zip,        // txtZip
    Hktime,     // txtHktime
    Remark,     // the remark fields and txtOutMsg
    Okuri,      // txtOkuri
    FollowUp,   // cmdNouhin … cmdMail
    Rireki,     // cmdRireki
    GridCode,   // grid: goods code cell
    GridName,   // grid: goods name cell
    GridOther,  // grid: any other cell
};

// The mask set up when the screen loads: every key the screen ever offers.
inline constexpr const char* kJyudenLoadMask = "1111-1101-1001";

// The key mask while a field of the kind has the focus.  parcelPostKind:
// the chosen label kind is a parcel-post one (txtOkuri of a stored slip then
// offers F9, the tracking page).  Fields that take no part in return mode
// keep the mask of a stored slip.
std::string jyudenKeyMask(JyudenField field, JyudenMode mode, bool parcelPostKind = false);

// The remark fields: order remarks (txtDbikou), label remarks (txtObikou),
// delivery-note remarks (txtNbikou).
enum class RemarkKind { Order = 0, Label = 1, Note = 2 };
// bikou.kubun of the kind (also the sub-kind of the remark list window).
int remarkListKind(RemarkKind kind);
// Arguments of the master-maintenance program for the kind's remarks
// ("7", "7 1", "7 2").
std::string remarkMasterScreen(RemarkKind kind);

// Arguments of the master-maintenance program opened by F9: "1" customers,
// "2" goods, "3" media; "" where F9 opens no master screen.
std::string masterScreenFor(JyudenField field);

}  // namespace momiji::orders
