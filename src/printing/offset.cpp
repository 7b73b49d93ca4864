/*
 * Loads and stores the top, left and hight offsets of one document family and code, and shapes the
 * values typed into the offsets dialog. fnSaveOffset stores the values as fnFormatOffset text
 * inside one transaction and retries the update while fnRetry allows. fnTransferMargin turns an
 * offset into a margin of the transfer form.
 */
#include "printing/offset.h"

#include <cmath>
#include <cstdio>

#include "common/numbers.h"
#include "data/db.h"
#include "printing/report/report_layout.h"

namespace momiji::printing {

bool fnLoadOffset(int kubun, int code, PrintOffset& out) {
    data::Recordset rs;
    data::fnOpenRs(rs,
                   "select [top],left,hight from offset where kubun = " + std::to_string(kubun) +
                       " and code = " + std::to_string(code),
                   false, 1);
    // Without a row out keeps the values it came in with.
    if (rs.eof()) return false;
    out.top = rs.value("top").toDouble();
    out.left = rs.value("left").toDouble();
    out.hight = rs.value("hight").toDouble();
    return true;
}

bool fnSaveOffset(int kubun, int code, const PrintOffset& offset, std::string& err) {
    auto conn = data::gcnData;
    if (!conn || !conn->isOpen()) {
        err = "データベースに接続されていません。";
        return false;
    }
    data::Transaction tx(*conn);
    if (!tx.ok()) {
        err = tx.error();
        return false;
    }
    data::Recordset rs;
    data::fnOpenRs(rs,
                   "select * from offset where kubun = " + std::to_string(kubun) +
                       " And code = " + std::to_string(code),
                   true, 1);
    // fnOpenRs returns no error, so a failed or read-only open is detected here instead.
    if (!rs.isOpen() || !rs.editable()) {
        err = "offset を開けません。";
        return false;
    }
    if (rs.eof()) {
        rs.addNew();
        if (!data::fnSetField(rs, "kubun", std::to_string(kubun), &err) ||
            !data::fnSetField(rs, "code", std::to_string(code), &err))
            return false;
    }
    if (!data::fnSetField(rs, "top", fnFormatOffset(offset.top), &err) ||
        !data::fnSetField(rs, "left", fnFormatOffset(offset.left), &err) ||
        !data::fnSetField(rs, "hight", fnFormatOffset(offset.hight), &err))
        return false;
    // fnUpdateRs returns empty text on success; on each failure fnRetry decides with the running
    // count, and giving up returns with the last update error in err and nothing committed.
    int count = 0;
    for (;;) {
        err = data::fnUpdateRs(rs);
        if (err.empty()) break;
        if (!data::fnRetry(count)) return false;
    }
    if (!tx.commit()) {
        err = tx.error();
        return false;
    }
    return true;
}

std::string fnFormatOffset(double mm) {
    // Rounds on the magnitude so halves go away from zero: -2.45 gives 24.5 + 0.5 = 25, printed
    // "-2.5". The 1e-9 lifts values whose binary form lies just under a half, such as 2.45 stored
    // as 2.4499…, onto the next tenth.
    double tenths = std::floor(std::fabs(mm) * 10.0 + 0.5 + 1e-9);
    // Values that round to zero print "0.0", never "-0.0".
    if (tenths == 0) return "0.0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.1f", mm < 0 ? "-" : "", tenths / 10.0);
    return buf;
}

std::string fnOffsetBoxText(const std::string& text) {
    // Example: "-31.27" is held to -30 and shown "-30.0"; "12.34" is shown "12.3".
    double v = fnVal(text);
    if (v > 30) v = 30;
    if (v < -30) v = -30;
    return fnFormatOffset(v);
}

std::string fnHightBoxText(const std::string& text) {
    // Text with any character other than a space or tab is returned as typed, without checking
    // that it is a number.
    for (char c : text)
        if (c != ' ' && c != '\t') return text;
    return "0";
}

double fnTransferMargin(double offsetMm) {
    // Example: 2 mm gives 113.4 + 300 = 413.4 twips; -5 mm still counts and gives 16.5; -6 mm
    // falls back to 300.
    return offsetMm >= -5 ? report::mmToTwips(offsetMm) + 300 : 300;
}

}  // namespace momiji::printing
