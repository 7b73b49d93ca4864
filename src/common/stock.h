#pragma once
// Stock figures of goods items from their movements (gdai) and stocktakings.
#include <cstdint>
#include <string>

namespace momiji {

// Stock quantity of a goods item at the end of date: the latest stocktaking
// on or before date (kind 9) plus the receipts (0) and returns (2) less the
// shipments (1) from the day after it.
int32_t fnGetZaiko(const std::string& gcode, int date);

// True when a stocktaking slip dated date has a line for gcode.  Without
// wholeDay the slip numbered denno is not counted (the slip being edited).
bool fnTanaExists(int date, const std::string& gcode, bool wholeDay, int64_t denno);

}  // namespace momiji
