#pragma once
// A small, coherent demo shop for trying the program: shop settings,
// classification lists, delivery times, tax rates, goods, customers, print
// settings and a few slips.
#include <string>

#include "data/engine.h"

namespace momiji::app {

// Fills an initialised main database with the demo shop in one transaction.
// Refuses a database that already holds slips, customers, goods or
// classification lists, so that demo rows never mix with a real shop's.
bool fillDemoShop(data::Connection& c, std::string& message);

// The search forms the lookups match on: telephone numbers without "-",
// names and readings without half-width or full-width blanks.
std::string searchTel(const std::string& tel);
std::string searchName(const std::string& name);

// A customer code as stored (orders::padCustomerCode).
std::string memberCode(const std::string& code);

}  // namespace momiji::app
