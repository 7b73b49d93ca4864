#pragma once
// The follow-up actions of the order screen for the slip on screen
// (delivery note, label, transfer slip, payment, return, mail): what each
// checks before it starts, the announcement that a new slip is recorded
// first, and the order history of a customer.
#include <cstdint>
#include <string>
#include <vector>

#include "orders/order_slip.h"

namespace momiji::orders {

enum class FollowUp { Nouhin, Okuri, Yufuri, Inmoney, Henden, Mail, Rireki };

// The refusal of the action for the slip as the screen holds it, or "" when
// it may go on.  Shown with an exclamation mark; nothing is recorded.
std::string followUpRefusal(FollowUp action, const SlipModel& slip);

// The announcement on a new slip ("新規の場合は、記録してから…" / (empty
// line) / "記録処理を実行します。"); "" for actions that do not record first.
std::string recordFirstNotice(FollowUp action);

// One slip of a customer's order history.
struct HistoryRow {
    int64_t denno = 0;
    int denku = 0;
    int jday = 0;
    int sday = 0;
    int64_t total = 0;
    std::string label;    // label kind name
    std::string okurino;  // tracking number
};

// "select count(*) from jyuden where mcode=?"
int64_t orderHistoryCount(const std::string& mcode);
// The customer's slips, newest first unless oldestFirst.
std::vector<HistoryRow> orderHistory(const std::string& mcode, bool oldestFirst);

}  // namespace momiji::orders
