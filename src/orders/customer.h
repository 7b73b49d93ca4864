#pragma once
// The two customers of an order slip (受注先 / 送り先): the values of the
// customer panel, the search field, and the reading and writing of member
// rows.  No widgets: the order screen copies its fields into a CustomerPanel
// and back.
#include <cstdint>
#include <string>
#include <vector>

#include "data/recordset.h"

namespace momiji::orders {

// Tabs of the customer panel (sstMember).
inline constexpr int kOrderingTab = 0;   // 受注先
inline constexpr int kReceivingTab = 1;  // 送り先

inline constexpr int kCustomerCodeWidth = 12;
inline constexpr int64_t kMaxCustomerCode = 999999999999LL;

// A customer code as stored: right-aligned in 12 characters, padded with
// blanks on the left ("123" → "         123").  An empty code stays empty.
// Every code that enters (screen, master loader, import) goes through here:
// blanks around it are dropped and full-width letters and digits become ASCII.
std::string padCustomerCode(const std::string& code);
// The code without its padding, blanks dropped, full-width ASCII narrowed.
std::string normalizeCustomerCode(const std::string& code);
// Whether the code fits the 12 characters of the column.
bool fitsCustomerCode(const std::string& code);
// The number a new customer gets: the highest all-digit code + 1 (1 for none).
bool nextCustomerNumber(int64_t& next, std::string& err);

// What one tab of the customer panel holds (index 0 ordering, 1 receiving).
struct CustomerPanel {
    std::string code;     // txtCode, padded; empty for a customer not yet stored
    std::string kana;     // txtKana
    std::string name;     // txtName
    std::string tel;      // txtTel
    std::string keitai;   // txtKeitai
    std::string fax;      // txtFax
    std::string zip;      // txtZip
    std::string adr1, adr2, adr3, adr4;  // txtAdr1..txtAdr4
    int birthday = 0;     // yyyymmdd, 0 = none
    int sex = 0;          // optSex: 1, 2, 3 (0 = none ticked)
    int tlevel = 0;       // optTanka: price level 1..3 (0 = none ticked)
    bool dm = false;      // chkDM
    bool dmShown = true;  // false when the receiving tab does not show chkDM
    std::string mail;     // txtEmail (PC)
    std::string kmail;    // txtEmail (mobile)
    std::string memo;     // txtBikou
    std::string cbar;     // txtCbar (rebuilt on every save)
    int area = 0;         // region code of the address (postal dictionary)

    // Shown only
    bool inmoneyMember = false;  // lblInmoneyMember: per-customer payment management

    bool operator==(const CustomerPanel&) const = default;
    // Nothing typed at all: no code, name, reading, telephone or address.
    bool isBlank() const;
    // The panel names a customer (a code or a name).
    bool holdsCustomer() const { return !code.empty() || !name.empty(); }
};

// The search columns derived from a panel.
std::string searchTel(const std::string& tel);    // stel / sktel: without "-"
std::string searchName(const std::string& name);  // sname: without half- and full-width blanks
std::string searchKana(const std::string& kana);  // skana: without any blank

// ---- search field (txtSearch) -------------------------------------------

enum class SearchKind { None, Phone, Code, Kana, Mail, Name };
// Caption of lblMode: "電話", "ｺｰﾄﾞ", "カナ", "mail", "氏名" ("" for None).
const char* searchKindCaption(SearchKind kind);

// The statement a search text leads to; every typed value is a parameter.
struct SearchPlan {
    SearchKind kind = SearchKind::None;
    std::string text;       // the search text after its conversions
    std::string sql;
    data::Params params;
    bool mobileMail = false;  // Mail: the address is a mobile one
};
SearchPlan planCustomerSearch(const std::string& typed);

// A pattern for "like ? escape '\'" that matches text literally at its start.
std::string likePrefix(const std::string& text);

// One row of a search result (the columns of the search statement).
struct CustomerHit {
    std::string code, kana, name, zip, adr1, adr2, adr3, adr4, tel, keitai, mail, kmail;
    int dmflg = 0;
};
// The hit of the current row of a customer search.
CustomerHit customerHitFromRow(const data::Recordset& rs);

// The customer list for several hits; the order screen implements it with
// its lookup window, tests answer it directly.
class CustomerChooser {
public:
    virtual ~CustomerChooser() = default;
    // Shows the hits with the key column of the kind ("電話", "ｺｰﾄﾞ", "カナ"
    // or "mail") and "氏名"; returns the chosen code, or "" when none was chosen.
    virtual std::string chooseCustomer(SearchKind kind, const std::vector<CustomerHit>& hits) = 0;
};

// ---- member rows ----------------------------------------------------------

// Copies a member row (select * from member) into a panel.
void fillPanelFromRow(CustomerPanel& panel, const data::Recordset& row);

// Whether the panel differs from the member row in the fields the order
// screen edits.
bool panelDiffersFromRow(const CustomerPanel& panel, const data::Recordset& row);

// Reads "select * from member where code = ?" on the data connection; false
// when there is no such row (or the read failed: err set).
bool readMember(const std::string& code, data::Recordset& rs, std::string* err = nullptr);

// What a customer save needs beyond the panel.
struct CustomerSaveContext {
    bool numericCodes = true;        // sysfile.mno = 1
    bool paymentManagement = false;  // sysfile.inmoney = 1 (flag of a new row)
    bool receivingOnly = false;      // a customer that is only the receiving one
    std::string stamp;               // "yyyy/mm/dd hh:nn:ss"
};

enum class CustomerSaveStatus { Saved, CodeLimit, Failed };

// Writes the panel into member inside the caller's transaction on the data
// connection.  A new customer (empty code) gets the next numeric code, which
// is put into panel.code; it is inserted, never written over an existing row.
// On failure err holds the reason.
CustomerSaveStatus saveCustomerRow(CustomerPanel& panel, const CustomerSaveContext& ctx,
                                   std::string& err);

// Customers that may be the same person as the panel's (before a new
// customer is saved): same search name and the same mail addresses (order
// method 8, mail order) or telephone numbers.
std::vector<CustomerHit> findDuplicateCustomers(const CustomerPanel& panel, bool byMail);
// The warning listing them ("受注顧客が重複している可能性があります。 " …).
std::string duplicateMessage(int tab, const std::vector<CustomerHit>& hits);

// Open balance of a customer: sales − payments − returns.
int64_t customerBalance(const std::string& code);

}  // namespace momiji::orders
