#pragma once
// frmPrintNouhin: delivery notes (納品書) of the slips shipped in a date and
// slip range, printed, previewed or written to one PDF file, and the notes'
// data written to a CSV file.  Launch mode "2"; the order screen opens it
// for its slip (Sday, Denno).
#include <QList>

#include <array>
#include <cstdint>
#include <memory>

#include "orders/frm_jyuden.h"
#include "ui/base_screen.h"

#include "printing/qt/print_ui.h"
#include "printing/qt/range_fields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace momiji::printing {

class frmPrintNouhin : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(int Sday READ Sday WRITE setSday)
    Q_PROPERTY(qlonglong Denno READ Denno WRITE setDenno)

public:
    // ui: the printer, dialogs and progress window (nullptr: the desktop's).
    explicit frmPrintNouhin(std::unique_ptr<qt::PrintUi> ui = nullptr, QWidget* parent = nullptr);
    ~frmPrintNouhin() override;

    // The screen of launch mode "2".
    static QWidget* fromCommandLine();
    // Opened by the order screen for its slip; a note printed for the slip
    // is reported back through NouhinOk.
    static void openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& request);

    int Sday() const { return sday_; }
    void setSday(int ymd);  // both dates
    qlonglong Denno() const { return denno_; }
    void setDenno(qlonglong denno);  // both slip numbers

    // cmdPrint(0) prints (the CSV export for the last kind), cmdPrint(1)
    // writes PDF; the test print uses the test record.
    void cmdPrintClick(int index);
    void cmdTestPrintClick();
    void cmdPrintsetClick();
    void kubunChanged();

signals:
    // Slips whose note was marked printed by a run.
    void notesMarked(const QList<qlonglong>& dennos);

protected:
    void formLoad() override;
    void functionKey(int key) override;
    void formUnload() override;
    void showEvent(QShowEvent* event) override;

private:
    void firstActivation();
    void setBusy(bool busy);
    void run(int output, bool test);

    std::unique_ptr<qt::PrintUi> ui_;
    qt::RangeFields range_;
    QComboBox* cboKubun_ = nullptr;
    QCheckBox* chkHaisou_ = nullptr;
    QCheckBox* chkPreview_ = nullptr;
    QCheckBox* chkSaiPrint_ = nullptr;
    std::array<QPushButton*, 2> cmdPrint_{};
    QPushButton* cmdPrintset_ = nullptr;
    QPushButton* cmdTestPrint_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    int sday_ = 0;
    qlonglong denno_ = 0;
    bool activated_ = false;
    bool noPrinter_ = false;
};

}  // namespace momiji::printing
