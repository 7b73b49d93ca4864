#pragma once
// Registration of checked import rows: the already-read test, the customer
// of the order (matched by mail address, telephone or postal code with the
// name; the duplicate dialog when in doubt; a new customer otherwise), and
// the slip, written through the order screen's own save.  Each row is one
// transaction: it is registered whole or not at all.  Every question is
// asked before a row's transaction begins.
#include <cstdint>
#include <string>
#include <vector>

#include "import/import_check.h"
#include "orders/customer.h"
#include "orders/order_slip.h"

namespace momiji::importer {

// The four answers of the customer-duplicate dialog frmPopupJyuRead.
enum class DuplicateChoice {
    UseSelected,  // 選択した顧客で受注伝票を作成
    Overwrite,    // 上記の顧客に顧客データを上書き
    CreateNew,    // 顧客新規作成
    Stop,         // F12 処理中止: the registration run stops
};
struct DuplicateAnswer {
    DuplicateChoice choice = DuplicateChoice::Stop;
    std::string code;  // the chosen candidate for UseSelected and Overwrite
};

// The duplicate dialog; the import screen shows frmPopupJyuRead, tests answer directly.
class DuplicateChooser {
public:
    virtual ~DuplicateChooser() = default;
    // tab 0: the ordering customer, 1: the separate destination.
    virtual DuplicateAnswer chooseDuplicate(int tab, const orders::CustomerPanel& read,
                                            const std::vector<orders::CustomerHit>& candidates) = 0;
};

// Customers that may be the one of an imported order: same name without
// blanks and the same mail address, else the same telephone or mobile
// number, else the same postal code.
std::vector<orders::CustomerHit> findImportCandidates(const orders::CustomerPanel& read);

// Region code (municipality) of a postal code for a new customer: the
// dictionary row whose prefecture, city and town begin the address, else the
// code's first row; 0 when the dictionary has none.
int areaOfAddress(const std::string& zip, const std::string& address);

enum class RegisterStatus {
    Registered,   // 済: the slip number is in denno
    AlreadyRead,  // a slip of the same order exists
    Failed,       // nothing written; message says why
    Stopped,      // 処理中止 in the duplicate dialog: nothing written, the run ends
};
struct RegisterResult {
    RegisterStatus status = RegisterStatus::Failed;
    int64_t denno = 0;
    std::string message;  // the row's text
};

class ImportRegistrar {
public:
    explicit ImportRegistrar(DuplicateChooser* chooser);

    // Reads the slip settings; false without a data connection.
    bool prepare();
    // SetRecOk: a single candidate is taken without asking.
    bool takeSingleMatches = true;
    // Caption written with the operation-log rows.
    std::string caption = "受注読込";

    // The already-read test alone: the number of the slip of the same order, 0 when none.
    static int64_t readSlipOf(const std::string& source, const std::string& orderNo);

    // Registers one checked row (its errors must be empty).
    RegisterResult registerRow(const CheckedRow& row);

private:
    // Settles one customer of the order before the write; false on Stop.
    bool resolveCustomer(int tab, orders::CustomerPanel& panel);

    DuplicateChooser* chooser_ = nullptr;
    orders::OrderSlip slip_;
};

}  // namespace momiji::importer
