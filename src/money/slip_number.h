#pragma once
// The slip number of the payment and return screens: the launch line's
// second word, and the next and previous slips (F2 / F3).
#include <cstdint>
#include <string>

namespace momiji::money {

// The slip number a launch word names, 0 when it is not one (digits only,
// at most eight).
int64_t slipNumberWord(const std::string& word);

// "select * from jyuden where denno > n order by denno" (or "< n … desc"):
// the first slip found, 0 when none.
int64_t nextSlipNumber(int64_t denno, bool next);

}  // namespace momiji::money
