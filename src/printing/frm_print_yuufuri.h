#pragma once
// frmPrintYuufuri: postal transfer forms (払込取扱票) for the slips paid by
// postal transfer, printed on the pre-printed form or previewed, with a
// direct-printed test pattern and the form's offsets.  Launch mode "4"; the
// order screen opens it for its slip (Hcode, Sday, Denno, Preview, SaiPrint).
#include <QList>

#include <array>
#include <memory>

#include "orders/frm_jyuden.h"
#include "printing/qt/print_ui.h"
#include "printing/qt/range_fields.h"
#include "ui/base_screen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace momiji::printing {

class frmPrintYuufuri : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(int Hcode READ Hcode WRITE setHcode)
    Q_PROPERTY(int Sday READ Sday WRITE setSday)
    Q_PROPERTY(qlonglong Denno READ Denno WRITE setDenno)
    Q_PROPERTY(bool Preview READ Preview WRITE setPreview)
    Q_PROPERTY(bool SaiPrint READ SaiPrint WRITE setSaiPrint)

public:
    explicit frmPrintYuufuri(std::unique_ptr<qt::PrintUi> ui = nullptr, QWidget* parent = nullptr);
    ~frmPrintYuufuri() override;

    static QWidget* fromCommandLine();
    // Opened by the order screen for its slip; a form printed and marked for
    // the slip is reported back through YufuriOk.
    static void openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& request);

    int Hcode() const { return hcode_; }
    void setHcode(int code);  // selects the carrier
    int Sday() const { return sday_; }
    void setSday(int ymd);
    qlonglong Denno() const { return denno_; }
    void setDenno(qlonglong denno);
    bool Preview() const;
    void setPreview(bool on);
    bool SaiPrint() const;
    void setSaiPrint(bool on);

    void cmdPrintClick();
    void cmdTestPrintClick();
    void cmdOffsetClick();

signals:
    void formsMarked(const QList<qlonglong>& dennos);

protected:
    void formLoad() override;
    void formUnload() override;
    void functionKey(int key) override;
    void showEvent(QShowEvent* event) override;

private:
    void setBusy(bool busy);

    std::unique_ptr<qt::PrintUi> ui_;
    qt::RangeFields range_;
    QComboBox* cboKouza_ = nullptr;
    QCheckBox* chkSaiPrint_ = nullptr;
    QCheckBox* chkPreview_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdTestPrint_ = nullptr;
    QPushButton* cmdOffset_ = nullptr;
    int hcode_ = 0;
    int sday_ = 0;
    qlonglong denno_ = 0;
    bool activated_ = false;
    bool noPrinter_ = false;
};

}  // namespace momiji::printing
