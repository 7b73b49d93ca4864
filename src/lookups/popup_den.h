#pragma once
// The order-slip search of frmPopupDen: the statement built from the search
// fields, the list rows with paid amount and balance, the label-kind list
// and the names of the two customers.
#include <cstdint>
#include <string>
#include <vector>

#include "lookups/lookup_list.h"

namespace momiji::lookups {

// cboOsysKey: the external system of an imported order.
enum class OsysKey { None = 0, Yahoo = 1, Rakuten = 2, OwnShop = 3 };
// Entry texts of cboOsysKey in entry order.
const std::vector<std::string>& osysKeyEntries();

// The search fields as entered.
struct DenSearch {
    std::string denno;        // txtDenno: from this slip number on
    int jdayFrom = 0;         // order date from (jday)
    int sdayFrom = 0;         // shipping date from (sday)
    int eitherFrom = 0;       // order or shipping date from
    std::string mcode;        // txtCode_0: ordering customer
    std::string omcode;       // txtCode_1: delivery customer
    int hcode = 0;            // cboHaisou: label kind, 0 = any
    std::string okurino;      // txtOkuri: part of the tracking number
    std::string uketuke;      // txtUketuke: part of the card acceptance number
    std::string moneyFrom;    // txtMoney_0
    std::string moneyTo;      // txtMoney_1
    OsysKey osys = OsysKey::None;
    std::string osysMemo;     // txtOsysMemo: part of the external order number
};

struct DenSettings {
    int mno = 0;
    int maxline = 0;
    int rnou = 0;  // 1: label kinds in plain order, otherwise codes above 6 first
    int codeInputKind() const { return mno == 1 ? 6 : 4; }
};
// "SELECT mno,maxline,rnou FROM Sysfile WHERE Id = 1".
DenSettings readDenSettings();

const std::vector<std::string>& denColumns();

StatementPlan planDenSearch(const DenSearch& search);

// Rows in slip-number order; the first key of each row is the slip number.
LookupResult searchDen(const DenSearch& search, int maxLine);

// The label kinds the search offers (bunrui list 3, codes 1 to 10), in the
// order of the setting rnou.
struct LabelKind {
    int code = 0;
    std::string name;
};
std::vector<LabelKind> denLabelKinds(int rnou);
// The statement of that list.
std::string denLabelKindSql(int rnou);

// A customer code as stored (right-aligned in 12 characters); "" stays "".
std::string denCustomerCode(const std::string& typed);
// "select name from member where code = ?"; "" when there is none.
std::string denCustomerName(const std::string& code);

// Remaining balance of a slip: total less paid; a returned slip (denku 2)
// owes nothing, so its balance is what was paid, negated.
int64_t slipBalance(int64_t total, int denku, int64_t paid);

}  // namespace momiji::lookups
