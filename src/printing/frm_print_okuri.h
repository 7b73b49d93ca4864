#pragma once
// frmPrintOkuri: the carrier labels (送り状) of one carrier for the slips
// shipped in a date and slip range, with the tracking numbers they receive.
// Launch mode "3"; the order screen opens it for its slip (Hcode, Sday,
// Denno, Preview, SaiPrint) and hears back OkuriOk / OkuriNo.
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "orders/frm_jyuden.h"
#include "printing/frm_image.h"
#include "printing/okuri_batch.h"
#include "printing/qt/print_ui.h"
#include "printing/qt/range_fields.h"
#include "ui/base_screen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace momiji::printing {

class frmPrintOkuri : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(int Hcode READ Hcode WRITE setHcode)
    Q_PROPERTY(int Sday READ Sday WRITE setSday)
    Q_PROPERTY(qlonglong Denno READ Denno WRITE setDenno)
    Q_PROPERTY(bool Preview READ Preview WRITE setPreview)
    Q_PROPERTY(bool SaiPrint READ SaiPrint WRITE setSaiPrint)

public:
    explicit frmPrintOkuri(std::unique_ptr<qt::PrintUi> ui = nullptr, QWidget* parent = nullptr);
    ~frmPrintOkuri() override;

    // The screen of launch mode "3".
    static QWidget* fromCommandLine();
    // Opened by the order screen for its slip; reports back OkuriOk and OkuriNo.
    static void openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& request);

    // Setting any of these switches the screen to single-slip mode.
    int Hcode() const { return hcode_; }
    void setHcode(int code);
    int Sday() const { return sday_; }
    void setSday(int ymd);
    qlonglong Denno() const { return denno_; }
    void setDenno(qlonglong denno);
    bool Preview() const { return preview_; }
    void setPreview(bool on);
    bool SaiPrint() const;
    void setSaiPrint(bool on);
    bool singleSlip() const { return single_; }

    void cmdFindClick();
    void cmdPrintClick();
    void cmdTestPrintClick();
    void cmdOffsetClick();
    void lblUrlClick();
    // mnuSubPop: the tracking number of the selected row typed by hand.
    void mnuOkurinoClick();
    // The carrier chosen in cboHaisou.
    void cboHaisouClick();

    // The tracking number of a slip into its list row.
    void fnSetListOkurino(qlonglong denno, const QString& okurino);

    // The input box of the manual number (tests answer it): nullopt = cancelled.
    using InputBox = std::function<std::optional<std::string>(const std::string& title, const std::string& prompt,
                                                              const std::string& value)>;
    void setInputBox(InputBox box) { inputBox_ = std::move(box); }
    // frmOkurijoNo shown modally (tests replace it).
    using NumberDialog = std::function<bool(frmPrintOkuri& screen, const std::string& sql, int hcode)>;
    void setNumberDialog(NumberDialog dlg) { numberDialog_ = std::move(dlg); }

    frmImage* imageWindow() const { return image_; }
    const std::string& searchSql() const { return sql_; }

signals:
    // A run printed labels: the slips marked printed, and in single-slip mode
    // the slip's tracking number read back.
    void labelsPrinted(const QList<qlonglong>& marked);
    void okurinoReadBack(qlonglong denno, const QString& okurino);

protected:
    void formLoad() override;
    void formUnload() override;
    void functionKey(int key) override;
    bool fieldLeft(QWidget* field) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Ports;
    void applyCarrierState();
    void setBusy(bool busy);
    int carrier() const;

    std::unique_ptr<qt::PrintUi> ui_;
    qt::RangeFields range_;
    QComboBox* cboNinusi_ = nullptr;
    QCheckBox* chkSaiPrint_ = nullptr;
    QLineEdit* txtStart_ = nullptr;
    QTreeWidget* listView_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdTestPrint_ = nullptr;
    QPushButton* cmdOffset_ = nullptr;
    QLabel* lblUrl_ = nullptr;
    QMenu* mnuSubPop_ = nullptr;
    QPointer<frmImage> image_;
    InputBox inputBox_;
    NumberDialog numberDialog_;
    std::string sql_;
    OkuriSelection sel_;
    int hcode_ = 0;
    int sday_ = 0;
    qlonglong denno_ = 0;
    bool preview_ = false;
    bool single_ = false;
    bool activated_ = false;
    bool noPrinter_ = false;
};

}  // namespace momiji::printing
