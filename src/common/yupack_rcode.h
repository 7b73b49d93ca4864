#pragma once
// The Yu-Pack rate scheme in force, from the parcel-post zone settings.
#include <string>

namespace momiji {

// yupackfile.rcode_now of row ID 1, trimmed; empty when there is no row or it
// cannot be read (no message is shown).
std::string fnGetYuPackRcode();

}  // namespace momiji
