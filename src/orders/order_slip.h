#pragma once
// The order slip behind the order screen: what it holds for one slip and its
// two customers, and the actions on it (number entry, record, save,
// display, delete, return, search).  Every question and message goes through
// the prompter; the screen copies its controls into the model, calls an
// action and shows the model again.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "orders/customer.h"
#include "orders/order_line.h"
#include "orders/order_lines_model.h"
#include "orders/slip_store.h"

namespace momiji::orders {

inline constexpr int64_t kMaxSlipNumber = 99999999;
inline constexpr int kMaxSlipLines = 20;
inline constexpr int kNoSelection = -1;  // a drop-down list with nothing chosen

// Header values of the slip (jyuden) as the screen holds them.
struct SlipHeader {
    int64_t denno = 0;  // txtDenno; 0 = no number yet
    int denku = 0;      // 0 order slip, 2 returned slip (as stored)
    int jday = 0;       // 受注日 (date field 0)
    int sday = 0;       // 出荷日 (date field 1)
    int nday = 0;       // 入金予定日 (date field 2)
    int hday = 0;       // 返品日 (date field 3)
    int haiday = 0;     // 配達指定日 (date field 7)
    int cday = 0;       // 出荷完了日 (date field 8)
    std::string baitai;           // txtBaitai as typed ("" = none)
    int jcode = kNoSelection;     // cboJcode item data
    int pcode = kNoSelection;     // cboPcode item data
    int hcode = 0;                // cboHaisou item data (0 = nothing chosen)
    std::string okurino;          // txtOkuri (hyphens are removed when stored)
    int htime = 0;                // txtHktime
    int chilled = 0;              // 0, 1, 2
    bool sokutatu = false;
    int rcode = 0;
    int chcode = 99;              // cboArea item data (99 = "なし")
    int hakosaizu = 0;            // cboSize item data
    int saizu = 0;                // cboWeight item data (class limit in grams)
    bool kakitome = false;
    std::string memo, obikou2;    // label remarks
    std::string memo2, nbikou2;   // delivery-note remarks
    std::string memo3, dbikou2;   // order remarks
    std::string otherkbn, otherno;
    bool flnama = false, flkoware = false, flbin = false, flsakasama = false, flmoti = false,
         fldou = false;
    bool sout = false;  // chkNouhin(0)
    bool nout = false;  // chkNouhin(1)
    bool gift = false;  // chkGift
    // Kept from the stored row (printing and other programs own them).
    int nflag = 0, n2flag = 0, oflag = 0, uflag = 0;
    int hikiday = 0, kouday = 0, matomeday = 0;
    int cflag = 0, npcsv = 0, npyosin = 0, nphaisou = 0;
    std::string sdate;  // last save, "yyyy/mm/dd hh:nn:ss"
    bool operator==(const SlipHeader&) const = default;
};

// Everything the screen holds for one slip.
struct SlipModel {
    SlipHeader header;
    std::vector<OrderLine> rows;  // grid rows 1..20 in order (blank rows allowed)
    LineTotals totals;            // from the line model (the stored ones after Display)
    std::array<CustomerPanel, 2> customers;  // 受注先, 送り先
    bool stored = false;        // the slip is in the database ("修正" / "返品")
    bool returnMode = false;    // chkHenpin
    bool paid = false;          // payment management: the slip has payments of a managed customer
    bool sdayByHand = false;    // the operator typed the shipping date
    bool ndayByHand = false;    // the operator typed the payment-due date
    // The stored slip's version when it was read (slip store); a save or
    // delete is refused when the slip was written meanwhile.  Not compared.
    int64_t version = 0;

    bool operator==(const SlipModel& o) const;
};

// What the screen shows beside the model after Display.
struct SlipView {
    std::string mode = "新規";   // lblDen: "新規", "修正", "返品"
    bool dennoEnabled = true;    // txtDenno
    bool yufuriMark = false;     // lblYufuri
    bool okuriMark = false;      // lblOkuri
    std::string nouhinMark;      // lblNouhin: "納請印", "納品印", "請/納印"
    std::string mailMark;        // lblMail: "受/送信済", "出/送信済", "受/出送信済"
    std::string source;          // source label ("楽天：" + number ...)
    std::string timeName;        // lblTime
    std::string baitaiName;      // lblBaiName
    int64_t paidAmount = 0;      // payments of the slip (payment management)
    int64_t balance = 0;         // the ordering customer's balance as of today
    bool operator==(const SlipView&) const = default;
};

// Settings the order screen reads once.
struct SlipSettings {
    int inmoney = 0;  // sysfile.inmoney: payment management when 1
    int zaiko = 0;    // sysfile.zaiko: stock management when 1
    int mno = 1;      // sysfile.mno: numeric customer codes when 1
    int hsite = 0, ysite = 0, maesite = 0;
    std::string opt;  // sysfile.opt (comma-separated options)
    std::string mdsdcode, mdkycode;
    // Payment methods of the deferred-payment service (kanmido.ini
    // [Jyuden] NpPcode, comma-separated codes).
    std::set<int> deferredPayCodes;
    int carrierFamily = 0;               // for the payment/label-kind check
    std::string caption = "受注伝票";     // the screen's caption (operation log)
    std::string giftCaption = "ギフト";   // caption of chkGift

    bool paymentManagement() const { return inmoney == 1; }
    bool stockManagement() const { return zaiko == 1; }
    bool deferredServiceInUse() const;  // the seventh item of opt is 1
};

// Where the screen puts the cursor after a refused record.
enum class Focus {
    None, Denno, Search, OrderDate, ShippingDate, Jcode, Pcode, Haisou, Weight, GridCode, Baitai,
    Kakitome
};

enum class NumberEntry {
    NewSlip,        // empty or unusable text: a new slip
    Displayed,      // a stored slip is shown
    NoData,         // "ﾃﾞｰﾀなし": nothing at or above the number; screen cleared
    Refused,        // a gap number with a card row; screen cleared
    Declined,       // the operator did not want the gap number; screen cleared
    NewWithNumber,  // a new slip that will take the typed gap number
};

enum class RecordStatus { Saved, Stopped, Failed };
struct RecordOutcome {
    RecordStatus status = RecordStatus::Stopped;
    Focus focus = Focus::None;
    int row = 0;  // grid row (1..20) for Focus::GridCode
    // The slip had been changed or deleted elsewhere: nothing was written and
    // the model now holds the slip as stored (empty when it was deleted, or
    // left as it was when the operator did not want it read again).
    bool reloaded = false;
};

enum class SearchStatus { Filled, Empty, Kept, NotFound, Cancelled, AlreadyOther };
struct SearchOutcome {
    SearchStatus status = SearchStatus::Empty;
    SearchKind kind = SearchKind::None;  // lblMode shows searchKindCaption(kind)
    bool mobileMail = false;
};

// Parts of the order screen the slip needs: the customer list for several
// hits, the code dialog for letter codes, and starting the settings program.
class SlipScreen : public CustomerChooser {
public:
    // frmJyudenMcodeInput: the code for a new customer when codes are not
    // numbered automatically; "" cancels.
    virtual std::string askCustomerCode(int tab) = 0;
    // Starts a program of the suite (the settings program with its screen number).
    virtual void startProgram(const std::string& program, const std::vector<std::string>& args) = 0;
};

class OrderSlip {
public:
    explicit OrderSlip(SlipScreen* screen = nullptr) : screen_(screen) {}

    SlipSettings settings;
    SlipModel model;
    SlipView view;

    // Reads sysfile and the screen's settings.
    bool loadSettings();

    // Empties every field: "新規" with an empty number.
    void clear();

    // txtDenno lost the focus with this text.
    NumberEntry enterNumber(const std::string& text);

    // Shows a stored slip; false when there is none.
    bool display(int64_t denno);

    // 記録: checks, questions, save, display again.
    RecordOutcome record();
    // The check list before recording (it may clear fields as it says).
    RecordOutcome checkBeforeRecord();
    // The save transaction alone.  On failure the model is left as it was
    // (unless reloaded, as RecordOutcome::reloaded).
    bool save(bool* reloaded = nullptr);

    // 削除: checks, announcements, confirmation, delete; the screen is cleared.
    // reloaded: as RecordOutcome::reloaded.
    bool deleteSlip(bool* reloaded = nullptr);

    // Whether the screen differs from the stored slip.
    bool hasChanged() const;

    // ---- customers ----
    SearchOutcome searchCustomer(int tab, const std::string& text);
    // A code typed into txtCode.
    bool enterCustomerCode(int tab, const std::string& text);
    // Fills a tab from a member row (with the last-order defaults for the
    // ordering customer of a new slip).
    void fillCustomer(int tab, const data::Recordset& memberRow);
    bool hasCustomerChanged(int tab) const;
    // Ordering customer's balance into view.balance.
    void refreshBalance();

    // The lines that count (a goods code), in grid order.
    std::vector<OrderLine> countedLines() const;

private:
    // How a gap number typed for a new slip is to be used, as the operator
    // decided before the write transaction.
    struct NumberChoice {
        int64_t number = 0;     // 0: the next free number
        bool overwrite = false;  // the slip found at number is written over
        int64_t seenVersion = 0;  // that slip's version when the operator was asked
    };
    enum class SaveStep { Saved, Failed, AskAgain, SlipLimit, CustomerLimit, Changed };
    NumberChoice chooseNumber(int64_t typed);
    void mergeCustomerTabs(SlipModel& w);
    SaveStep saveTransaction(SlipModel& w, const NumberChoice& choice, std::string& err, std::string& customerLog,
                             SlipState& state);
    bool reloadAfterChange(int64_t n, SlipState state, const std::string& verb);
    bool saveOrderSlip(SlipModel& w, int64_t n, const std::string& mcode, const std::string& omcode,
                       const std::string& stamp, std::string& err);
    bool saveReturn(SlipModel& w, int64_t n, const std::string& stamp, std::string& err);
    // The delete's writes, inside the caller's transaction.
    bool deleteRows(int64_t n, bool undoReturn, std::string& err);
    bool checkNameChanges();
    int dueDateForSave(const SlipHeader& h) const;
    void writeLog(int kind, const std::string& detail);
    void applyLastOrderDefaults(const data::Recordset& row);
    bool askGiftAndNotice();
    bool askConfirmation();
    void showDuplicates();

    SlipScreen* screen_ = nullptr;
};


}  // namespace momiji::orders
