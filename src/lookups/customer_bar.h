#pragma once
// Data characters of the Japan Post customer barcode: the postal code and
// the address number (block, lot, building, floor, room) taken from an
// address.  Drawing the symbol (start/stop, fill, check character, letter
// codes) is the barcode element's job, not this routine's.
#include <string>

namespace momiji::lookups {

// zip: the postal code as entered (with or without "-");
// address1: adr1 + adr2 (prefecture … block and lot numbers);
// address2: adr3 + adr4 (building, floor, room).
// Returns the data string, or "" when nothing but an all-zero postal code is
// found.
std::string fnCustomerBarData(const std::string& zip, const std::string& address1,
                              const std::string& address2);

}  // namespace momiji::lookups
