#pragma once
// The code lists of clsPopup / frmPopup: for each list kind its caption,
// column captions, statement and rows.
#include <string>
#include <vector>

#include "lookups/lookup_list.h"

namespace momiji::lookups {

// List kinds.
enum PopupKind : int {
    kPopupBaitai = 1,        // 広告媒体
    kPopupBunrui = 2,        // classification list of the sub-kind
    kPopupInmoney = 3,       // payments of one slip
    kPopupCard = 4,          // card companies
    kPopupSiiden = 5,        // stock-receipt slips
    kPopupTanaden = 6,       // stock-count slips
    kPopupNouhin = 7,        // delivery-note header settings
    kPopupDm = 21,           // direct-mail kinds
    kPopupBikou = 22,        // remarks of the sub-kind (0 order, 1 label, 2 delivery note)
    kPopupLabelKind = 23,    // label kinds
    kPopupHktime = 24,       // delivery times (of the carrier in the second key)
    kPopupChitai = 25,       // zone rate tables (of the scheme in the second key)
    kPopupWebMemo = 26,      // web memo texts
    kPopupMailBody = 30,     // mail templates (sub-kind 0 order, 1 shipping, 2 payment, 3 DM)
};

struct PopupListSpec {
    std::string caption;
    std::vector<std::string> columns;
};

// The keys handed to a list: the start code typed in the calling field (for
// the payments list the slip number, for the zone list the date from which
// the tables apply) and the further keys (the carrier of the delivery-time
// list, the rate scheme of the zone list).
struct PopupKeys {
    std::string start;
    std::string key2;
    std::string key3;
};

// False for a kind (or sub-kind) that has no list.
bool popupListSpec(int kind, int subKind, PopupListSpec& spec);

// The statement of a list; empty sql for a kind without one.
StatementPlan planPopupList(int kind, int subKind, const PopupKeys& keys);

// The rows of a list, at most maxLine ("最大行" beyond).  Each row's keys are
// what IdxKey, IdxKey2 and IdxKey3 receive when it is picked (the code first).
LookupResult loadPopupList(int kind, int subKind, const PopupKeys& keys, int maxLine);

// "select maxline from sysfile where id = 1".
int readPopupMaxLine();

}  // namespace momiji::lookups
