#pragma once
// The customer-code entry of the order screen (frmJyudenMcodeInput): a code
// typed for a new customer is padded like every customer code and must not
// belong to a stored customer.
#include <string>

namespace momiji::orders {

struct McodeCheck {
    std::string code;      // padded to 12 characters; "" for an empty entry
    bool exists = false;   // a stored customer has this code
    std::string name;      // that customer's name
};

// Pads the typed code and looks it up with
// "select code,name from member where code = ?".
McodeCheck checkNewCustomerCode(const std::string& typed);

// "既に登録済みです （" + name + "）".
std::string mcodeExistsText(const std::string& name);

}  // namespace momiji::orders
