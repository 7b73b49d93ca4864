/*
 * Computes stock from the gdai movement table: fnGetZaiko reads the latest stocktaking (kubun 9)
 * on or before the date as a base and adds the later movements, reusing one recordset for both
 * queries; fnTanaExists checks stocktaking slips for a goods line.
 */
#include "common/stock.h"

#include <algorithm>

#include "common/dates.h"
#include "data/db.h"

namespace momiji {

int32_t fnGetZaiko(const std::string& gcode, int date) {
    const std::string d = std::to_string(date);
    data::Recordset rs;
    int64_t qty = 0;
    int start = 0;
    data::fnOpenRs(rs,
                   "select day,suu from gdai where gcode = ? and day <= " + d +
                       " and kubun = 9 order by day desc,denno desc",
                   false, 1, {gcode});
    // Without a stocktaking, qty and start stay 0, so every movement up to date counts. Example: a
    // count of 100, then receipts of 30 and a shipment of 45, gives 85.
    if (rs.isOpen() && !rs.eof()) {
        qty = rs.integer("suu");
        // Movements of the stocktaking day itself are in the counted figure.
        start = fnAddMonthDay(static_cast<int>(rs.integer("day")), 0, 1, false);
    }
    data::fnOpenRs(rs,
                   "select kubun,suu from gdai where gcode = ? and day between " +
                       std::to_string(start) + " and " + d +
                       " and kubun <> 9 order by gcode,day,kubun",
                   false, 1, {gcode});
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        switch (rs.integer("kubun")) {
        case 0:
        case 2:
            qty += rs.integer("suu");
            break;
        case 1:
            qty -= rs.integer("suu");
            break;
        default:
            break;
        }
    }
    // The 64-bit sum is clamped to the int32 range rather than wrapped.
    return static_cast<int32_t>(std::clamp<int64_t>(qty, INT32_MIN, INT32_MAX));
}

bool fnTanaExists(int date, const std::string& gcode, bool wholeDay, int64_t denno) {
    std::string sql = "select tanamei.denno from tanamei,tanaden"
                      " where tanamei.denno = tanaden.denno and tanaden.day = " +
                      std::to_string(date) + " and tanamei.gcode = ?";
    if (!wholeDay) sql += " and tanaden.denno <> " + std::to_string(denno);
    data::Recordset rs;
    data::fnOpenRs(rs, sql, false, 1, {gcode});
    return rs.isOpen() && !rs.eof();
}

}  // namespace momiji
