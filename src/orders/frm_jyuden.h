#pragma once
// frmJyuden 受注伝票: the order-entry screen.  The slip, its lines and its
// delivery settings live in the models (OrderSlip, OrderLinesModel,
// DeliveryModel, DeliveryDates); the screen copies its controls into them,
// calls their actions and shows them again.
//
// Controls carry their established names as objectName; a control of a
// control array carries its index as a suffix: txtCode_0 / txtCode_1,
// lblTotal_6, txtYy_7 (the year box of date field 7).
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orders/delivery_dates.h"
#include "orders/delivery_model.h"
#include "orders/follow_up.h"
#include "orders/jyuden_keys.h"
#include "orders/order_lines_model.h"
#include "orders/order_slip.h"
#include "ui/base_screen.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QGridLayout;

namespace momiji::lookups {
class clsZipdb;
}
namespace momiji::ui {
class DateBox;
}

namespace momiji::orders {

// Date fields of the screen (index of txtYy/txtMm/txtDd/dtpDay).
enum DateField : int {
    kDateOrder = 0,     // 受注日
    kDateShip = 1,      // 出荷日(売上日)
    kDateDue = 2,       // 入金予定日
    kDateReturn = 3,    // 返品日
    kDateBirth0 = 4,    // 受注先の誕生日
    kDateBirth1 = 5,    // 送り先の誕生日
    kDateDelivery = 7,  // 配達指定日
    kDateDone = 8,      // 出荷完了日
    kDateCount = 9,
};

class frmJyuden : public ui::BaseScreen, public SlipScreen {
    Q_OBJECT
    // Set by the screens opened for the slip when they are done; the slip is
    // then shown again.
    Q_PROPERTY(bool NouhinOk READ NouhinOk WRITE setNouhinOk)
    Q_PROPERTY(bool OkuriOk READ OkuriOk WRITE setOkuriOk)
    Q_PROPERTY(QString OkuriNo READ OkuriNo WRITE setOkuriNo)
    Q_PROPERTY(bool YufuriOk READ YufuriOk WRITE setYufuriOk)
    Q_PROPERTY(bool InmoneyOk READ InmoneyOk WRITE setInmoneyOk)
    Q_PROPERTY(bool HendenOk READ HendenOk WRITE setHendenOk)

public:
    explicit frmJyuden(QWidget* parent = nullptr);
    ~frmJyuden() override;

    // ---- report-back properties ------------------------------------------
    bool NouhinOk() const { return nouhinOk_; }
    void setNouhinOk(bool v);
    bool OkuriOk() const { return okuriOk_; }
    void setOkuriOk(bool v);
    QString OkuriNo() const { return okuriNo_; }
    void setOkuriNo(const QString& v);
    bool YufuriOk() const { return yufuriOk_; }
    void setYufuriOk(bool v);
    bool InmoneyOk() const { return inmoneyOk_; }
    void setInmoneyOk(bool v);
    bool HendenOk() const { return hendenOk_; }
    void setHendenOk(bool v);

    // Puts the grid's edit box on a cell (line row 1..20, column).
    void fnSelMove2(int row, int col);

    // ---- opening ------------------------------------------------------------
    // The screen of launch mode "1": the second word of the command line, when
    // it is a slip number (numeric, at most 99999999), is put into txtDenno on
    // load.  The screen comes back loaded.
    static frmJyuden* fromCommandLine();
    // A slip number put into txtDenno on load (command line, other screens).
    void setStartDenno(int64_t denno) { startDenno_ = denno; }
    // A customer code that fills the ordering customer when the screen shows.
    void setStartCustomer(const std::string& code) { startCustomer_ = code; }

    // The screens a follow-up button opens.  A button whose screen has no
    // opener stays disabled.
    struct FollowUpRequest {
        int64_t denno = 0;
        int sday = 0;   // shipping date
        int hcode = 0;  // label kind
        std::string mcode;  // ordering customer
    };
    using FollowUpOpener = std::function<void(frmJyuden& screen, const FollowUpRequest& request)>;
    static void setFollowUpOpener(FollowUp action, FollowUpOpener opener);
    static bool hasFollowUpOpener(FollowUp action);

    // Shows a stored slip (a row picked in the order history).
    void displaySlip(int64_t denno);

    // ---- the models behind the screen ----------------------------------------
    OrderSlip& slip() { return slip_; }
    const OrderLinesModel& lines() const { return lines_; }
    const DeliveryModel& delivery() const { return delivery_; }
    JyudenMode mode() const;

    // The follow-up buttons' actions (also reached by clicking them).
    void cmdNouhinClick();
    void cmdOkuriClick();
    void cmdYufuriClick();
    void cmdInmoneyClick();
    void cmdHendenClick();
    void cmdMailClick();
    void cmdRirekiClick();

    // ---- SlipScreen -----------------------------------------------------------
    std::string chooseCustomer(SearchKind kind, const std::vector<CustomerHit>& hits) override;
    std::string askCustomerCode(int tab) override;
    void startProgram(const std::string& program, const std::vector<std::string>& args) override;

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;
    bool queryUnload() override;
    void formUnload() override;
    void closeDatabases() override;
    void showEvent(QShowEvent* event) override;
    void fieldEntered(QWidget* w) override;
    bool fieldLeft(QWidget* w) override;
    bool keyCompletesEdit(int key) const override;

private:
    struct CustomerWidgets {
        QLineEdit* code = nullptr;
        QLineEdit* kana = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* tel = nullptr;
        QLineEdit* keitai = nullptr;
        QLineEdit* fax = nullptr;
        QLineEdit* zip = nullptr;
        std::array<QLineEdit*, 4> adr{};
        QLineEdit* mail = nullptr;    // txtEmail PC
        QLineEdit* kmail = nullptr;   // txtEmail mobile
        QLineEdit* bikou = nullptr;   // txtBikou
        QLineEdit* cbar = nullptr;    // txtCbar (hidden)
        ui::DateBox* birth = nullptr;
        std::array<QRadioButton*, 3> sex{};
        std::array<QRadioButton*, 3> tanka{};
        QButtonGroup* sexGroup = nullptr;
        QButtonGroup* tankaGroup = nullptr;
        QCheckBox* dm = nullptr;
        QLabel* area = nullptr;
        QLabel* nenrei = nullptr;
        QLabel* inmoneyMember = nullptr;
        QToolButton* detail = nullptr;  // folds the detail part
        QWidget* detailPart = nullptr;
    };

    // What a focused control is, for the key masks and the keys.
    struct FieldInfo {
        JyudenField kind = JyudenField::Plain;
        int tab = -1;                        // customer tab of a customer field
        RemarkKind remark = RemarkKind::Order;
        int date = -1;                       // date field of a date box part
    };

    // ---- building (frm_jyuden.cpp) ----
    void buildHeader(QVBoxLayout* lay);
    QWidget* buildCustomerPanel();
    QWidget* buildCustomerTab(int tab);
    QWidget* buildGrid();
    QWidget* buildTotals();
    QWidget* buildRemarks();
    QWidget* buildDeliveryTab();
    QWidget* buildButtons();
    ui::DateBox* dateBox(int field, QWidget* parent);
    QLineEdit* lineEdit(const QString& name, QWidget* parent, int tag, int maxBytes);
    QLabel* caption(const QString& text, QWidget* parent);
    void registerField(QWidget* w, JyudenField kind, int tab = -1);
    void setTabChain();

    // ---- load and unload (frm_jyuden_load.cpp) ----
    void loadLists();
    void readScreenState();
    void writeScreenState();
    void firstShow();
    void afterReport();

    // ---- model and view (frm_jyuden_view.cpp) ----
    void collectModel();
    void collectCustomer(int tab);
    void showAll();
    void showHeader();
    void showCustomer(int tab);
    void showLines();
    void showLine(int row);
    void showTotals();
    void showDelivery();
    void showView();
    void applyMode();
    void clearScreen(int64_t keepNumber = 0);
    void showStoredSlip();
    void showReloaded();
    void showRegion(int tab);
    void setComboData(QComboBox* box, int data);
    int comboData(const QComboBox* box) const;
    QWidget* control(const char* name, int index) const;
    int dateValue(int field) const;
    void setDateValue(int field, int ymd);
    std::string receivingZip() const;
    void refreshZone();
    void setStatus(const QString& text);

    // ---- focus and keys (frm_jyuden_keys.cpp) ----
    // The leave handling of the fields; false when the value was refused.
    void updateMask();
    FieldInfo infoOf(QWidget* w) const;
    bool dennoLeft();
    bool searchLeft();
    bool codeLeft(int tab);
    void zipLeft(int tab);
    void baitaiLeft();
    bool hktimeLeft();
    void okuriLeft();
    void dateLeft(int field);
    void paymentMethodChosen();
    void labelKindChosen();
    void customerFilled(int tab);
    void henpinToggled(bool on);
    void nextPrevious(bool next);
    void lookup();
    void openMaster();
    bool record();
    void cancel();
    void deleteSlip();
    void focusOutcome(const RecordOutcome& out);
    void focusField(QWidget* w);
    void showAddressPick(int tab);

    // ---- grid (frm_jyuden_grid.cpp) ----
    void gridEntered();
    void openEditor(int row, int col);
    // Commits the edit box into the line model; false when the cursor must
    // stay on the cell (unknown or discontinued goods).
    bool commitEditor();
    void closeEditor();
    void moveEditor(int row, int col);
    void editorNext(bool leaveOnEmptyCode);
    void editorPrevious();
    void editorVertical(int delta);
    void leaveGrid(bool forward);
    void insertGridRow();
    void deleteGridRow();
    bool editorKey(int key, Qt::KeyboardModifiers modifiers);
    void offerPriceLevels(int row);
    void goodsStep(bool next);
    void goodsLookup();

    // ---- follow-up (frm_jyuden_follow.cpp) ----
    bool recordFirst(FollowUp action);
    void openFollowUp(FollowUp action);
    void updateFollowUpButtons();

    // models
    OrderSlip slip_{this};
    OrderLinesModel lines_;
    DeliveryModel delivery_;
    DeliveryDates dates_;
    std::unique_ptr<lookups::clsZipdb> zipdb_;
    std::string rcodeInForce_;
    bool firstUse_ = false;
    int64_t startDenno_ = 0;
    std::string startCustomer_;
    bool shownOnce_ = false;
    int historyOldestFirst_ = 0;  // kanmido.ini [Jyuden] Rireki

    // report-back properties
    bool nouhinOk_ = false, okuriOk_ = false, yufuriOk_ = false, inmoneyOk_ = false, hendenOk_ = false;
    QString okuriNo_;

    // header
    QLineEdit* txtDenno_ = nullptr;
    QLabel* lblDen_ = nullptr;
    QLineEdit* txtSdate_ = nullptr;
    QCheckBox* chkHenpin_ = nullptr;
    QLabel* lblHenpin_ = nullptr;
    QLabel* lblOther_ = nullptr;
    QComboBox* cboJcode_ = nullptr;
    QComboBox* cboPcode_ = nullptr;
    QLineEdit* txtBaitai_ = nullptr;
    QLabel* lblBaiName_ = nullptr;
    std::array<ui::DateBox*, kDateCount> dateBoxes_{};
    QLabel* lblNouhin_ = nullptr;
    QLabel* lblOkuri_ = nullptr;
    QLabel* lblYufuri_ = nullptr;
    QLabel* lblMail_ = nullptr;

    // customers
    QLineEdit* txtSearch_ = nullptr;
    QLabel* lblMode_ = nullptr;
    QTabWidget* sstMember_ = nullptr;
    std::array<CustomerWidgets, 2> cust_{};
    QLabel* lblZandaka_ = nullptr;   // balance as of today
    QLabel* lblNyukin_ = nullptr;    // payments of the slip

    // lines
    QTableWidget* fgdMei_ = nullptr;
    QLineEdit* txtEdit_ = nullptr;
    int editRow_ = 0, editCol_ = 0;
    bool gridBusy_ = false;
    std::array<QLabel*, 12> lblTotal_{};
    QLabel* lblWeight_ = nullptr;

    // remarks and delivery
    QTabWidget* sstBikou_ = nullptr;
    std::array<QLineEdit*, 2> txtDbikou_{}, txtNbikou_{}, txtObikou_{};
    std::array<QCheckBox*, 2> chkNouhin_{};
    QComboBox* cboHaisou_ = nullptr;
    QLineEdit* txtOkuri_ = nullptr;
    QLineEdit* txtHktime_ = nullptr;
    QLabel* lblTime_ = nullptr;
    std::array<QCheckBox*, 2> chkCold_{}, chkChilledYubin_{};
    std::array<QCheckBox*, 6> chkMarks_{};  // chkNama … chkDou
    QCheckBox* chkSokutatu_ = nullptr;
    QCheckBox* chkKakitome_ = nullptr;
    QCheckBox* chkGift_ = nullptr;
    QLabel* lblRcode_ = nullptr;
    std::array<QComboBox*, 2> cboArea_{};
    QComboBox* cboSize_ = nullptr;
    QLabel* lblSize_ = nullptr;
    QComboBox* cboWeight_ = nullptr;

    // buttons and message line
    QPushButton* cmdNouhin_ = nullptr;
    QPushButton* cmdOkuri_ = nullptr;
    QPushButton* cmdYufuri_ = nullptr;
    QPushButton* cmdInmoney_ = nullptr;
    QPushButton* cmdHenden_ = nullptr;
    QPushButton* cmdMail_ = nullptr;
    QPushButton* cmdRireki_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QLineEdit* txtOutMsg_ = nullptr;

    // focus bookkeeping
    QHash<QWidget*, FieldInfo> fields_;
    QPointer<QWidget> current_;          // the field that has the focus
    QHash<QWidget*, QString> entryText_;  // text of a field when it got the focus
    QSet<QWidget*> refused_;              // fields whose value their handling refused
};

}  // namespace momiji::orders
