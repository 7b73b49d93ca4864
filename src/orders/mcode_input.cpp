/*
 * Checks a customer code typed for a new customer: blanks are trimmed and the code padded, then
 * member is searched so the screen can report a code that is already taken, with its owner's name.
 */
#include "orders/mcode_input.h"

#include "common/text.h"
#include "data/db.h"
#include "orders/customer.h"

namespace momiji::orders {

McodeCheck checkNewCustomerCode(const std::string& typed) {
    McodeCheck c;
    c.code = padCustomerCode(trimBlanksWide(typed));
    if (c.code.empty()) return c;
    data::Recordset rs;
    data::fnOpenRs(rs, "select code,name from member where code = ?", false, 1, {data::Value(c.code)});
    if (!rs.eof()) {
        c.exists = true;
        c.name = rs.text("name");
    }
    return c;
}

std::string mcodeExistsText(const std::string& name) { return "既に登録済みです （" + name + "）"; }

}  // namespace momiji::orders
