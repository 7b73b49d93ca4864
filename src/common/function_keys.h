#pragma once
// Function-key masks: twelve "0"/"1" digits for F1..F12, written in groups of
// four for readability ("1111-1101-1001"); "1" means the key is available.
#include <string>

namespace momiji {

inline constexpr int kFunctionKeyCount = 12;

// The mask with every "-" removed.
std::string fnMaskDigits(const std::string& mask);

// True when digit `key` (1-based, F1 = 1) of the mask is "1".  A digit
// beyond the end of the mask counts as "0".
bool fnMaskKeyOn(const std::string& mask, int key);

// Tool-tip text of key Fi (the program's strings 101..112); empty outside 1..12.
std::string fnFunctionKeyTip(int key);

// The usual short caption under key Fi's cap on the bar ("保存", "終了"),
// for a screen whose key table names none; empty outside 1..12 and for the
// keys without a usual meaning (F7, F11).
std::string fnFunctionKeyCaption(int key);

}  // namespace momiji
