/*
 * Reads a slip number from a launch word. It also finds the neighbouring stored slip by asking
 * jyuden for the first denno above or below a given one.
 */
#include "money/slip_number.h"

#include "data/db.h"

namespace momiji::money {

int64_t slipNumberWord(const std::string& word) {
    // An empty word, one over eight characters, or any non-digit gives 0, so stoll never sees a
    // sign, blank or overflowing value.
    if (word.empty() || word.size() > 8) return 0;
    for (unsigned char c : word)
        if (c < '0' || c > '9') return 0;
    return std::stoll(word);
}

int64_t nextSlipNumber(int64_t denno, bool next) {
    data::Recordset rs;
    data::fnOpenRs(rs,
                   next ? "select denno from jyuden where denno > ? order by denno"
                        : "select denno from jyuden where denno < ? order by denno desc",
                   false, 1, {data::Value(static_cast<long long>(denno))});
    return rs.eof() ? 0 : rs.integer("denno");
}

}  // namespace momiji::money
