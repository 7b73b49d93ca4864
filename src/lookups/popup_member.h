#pragma once
// The customer search of frmPopupMember: the statement built from the search
// fields, the list rows, and the short list of the order screen's search
// field when it finds several customers.
#include <string>
#include <vector>

#include "lookups/lookup_list.h"
#include "orders/customer.h"

namespace momiji::lookups {

// The search fields as typed.
struct MemberSearch {
    std::string code;  // txtCode: customers from this code on
    std::string tel;   // txtTel
    std::string kana;  // txtKana
    std::string name;  // txtName
    std::string adr;   // txtAdr
    std::string zip;   // txtZip
    std::string mail;  // txtMail
    std::string memo;  // txtMemo
};

struct MemberSettings {
    int mno = 0;      // 1: numeric customer codes (txtCode input kind 6), else kind 4
    int maxline = 0;  // rows shown at most
    int codeInputKind() const { return mno == 1 ? 6 : 4; }
};
// "select mno,maxline from sysfile where id = 1".
MemberSettings readMemberSettings();

// Column captions of the list.
const std::vector<std::string>& memberColumns();

// The statement for the search fields; every typed value is a parameter.
StatementPlan planMemberSearch(const MemberSearch& search);

// Runs the search: rows in code order, at most maxline of them ("最大行"
// when more are found).  Each row's first key is the customer code as stored.
LookupResult searchMembers(const MemberSearch& search, int maxLine);

// The short list of the order screen's search field: the key column of the
// search kind and "氏名".
std::vector<std::string> memberHitColumns(orders::SearchKind kind);
LookupRow memberHitRow(orders::SearchKind kind, const orders::CustomerHit& hit);

}  // namespace momiji::lookups
