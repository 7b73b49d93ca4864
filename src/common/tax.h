#pragma once
// Consumption-tax rate by date and the rounding of money.
#include <cstdint>

#include "data/recordset.h"

namespace momiji {

// Rounding modes as stored in the rounding settings of sysfile.
enum RoundMode : int { kRoundDown = 0, kRoundHalfUp = 1, kRoundUp = 2 };

// The rate in percent of the latest taxrate row dated on or before date; 0
// when there is none.  rs is the caller's recordset, reused for the read.
double fnGetTaxRate(data::Recordset& rs, int date);
double fnGetTaxRate(int date);

// Rounds value to a multiple of unit (1, 10, 100 …): mode 0 truncates toward
// zero, mode 1 rounds halves away from zero, mode 2 raises any remainder of
// more than a millionth of a unit away from zero.  A unit below 1 counts as 1.
double fnRound(double value, int mode, int unit);

// fnRound as whole yen.
int64_t roundYen(double value, int mode, int unit);

// The integer part of value (toward zero), cut from its decimal text with 15
// significant digits, so that 1.15 * 100 gives 115 and not 114.
double fnFix(double value);

}  // namespace momiji
