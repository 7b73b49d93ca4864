#pragma once
// F2/F3 (next/previous stored slip) and F4 (slip lookup) on the slip-number
// field of the payment and return screens.
#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace momiji::money {

// Puts the next (or previous) stored slip number into the field and loads it;
// the field keeps the focus with its text selected.
void fnStepSlipField(QLineEdit* field, bool next, const std::function<void(int64_t)>& load);
// Lets the operator pick a slip in the slip lookup and loads it.
void fnLookupSlipField(QWidget* parent, QLineEdit* field, const std::function<void(int64_t)>& load);

}  // namespace momiji::money
