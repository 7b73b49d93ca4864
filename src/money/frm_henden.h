#pragma once
// frmHenden 返品伝票: a shipped order slip comes back as a whole.  The slip
// number is typed into txtDenno, the return date into txtYy/txtMm/txtDd (or
// picked with dtpDay); the slip's lines are shown read-only.  Checks and
// recording live in money::ReturnEntry.  Launch mode "6"; the order screen
// opens it for its slip (Denno, DispHenden) and hears back through HendenOk.
#include <cstdint>

#include "money/return_entry.h"
#include "orders/frm_jyuden.h"
#include "ui/base_screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace momiji::ui {
class DateBox;
}

namespace momiji::money {

class frmHenden : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(qlonglong Denno READ Denno WRITE setDenno)

public:
    explicit frmHenden(QWidget* parent = nullptr);
    ~frmHenden() override;

    static QWidget* fromCommandLine();
    static void openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& request);

    qlonglong Denno() const { return denno_; }
    void setDenno(qlonglong denno) { denno_ = denno; }
    // Loads and shows the slip of Denno.
    void DispHenden();

    const ReturnEntry& entry() const { return entry_; }

    void cmdOkClick();
    void cmdCancelClick();

signals:
    // The slip's return was recorded or deleted.
    void returnChanged(qlonglong denno);

protected:
    void formLoad() override;
    void functionKey(int key) override;
    bool arrowsMoveFocus() const override { return true; }
    bool queryUnload() override;
    void showEvent(QShowEvent* event) override;
    void fieldEntered(QWidget* w) override;
    bool fieldLeft(QWidget* w) override;
    bool keyCompletesEdit(int key) const override;

private:
    void loadSlip(int64_t denno);
    void clearScreen();
    void showSlip();
    void updateMask();
    void nextPrevious(bool next);
    void lookupSlip();
    void record();
    void cancel();
    void deleteReturn();
    void done(int64_t denno);

    ReturnEntry entry_;
    qlonglong denno_ = 0;
    int64_t startDenno_ = 0;
    bool shownOnce_ = false;
    QString shownNumber_;
    int shownDate_ = 0;  // the return date the slip was shown with

    QLineEdit* txtDenno_ = nullptr;
    QLabel* lblDen_ = nullptr;
    QLabel* lblDay_ = nullptr;
    QLabel* lblMember_ = nullptr;
    ui::DateBox* dtpDay_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QTableWidget* fgdMei_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace momiji::money
