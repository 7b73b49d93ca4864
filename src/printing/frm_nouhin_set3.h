#pragma once
// frmNouhinSet3: the texts of the delivery note per payment method and kind
// of note (title, twelve header lines, five footer lines), printing the
// orderer's mail address, and the shop's logo picture.
#include <QDialog>

#include <array>
#include <memory>
#include <string>

#include "printing/qt/print_ui.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace momiji::printing {

class frmNouhinSet3 : public QDialog {
    Q_OBJECT
public:
    // ui answers the file dialog (nullptr: the desktop's).
    explicit frmNouhinSet3(QWidget* parent = nullptr, qt::PrintUi* ui = nullptr);
    ~frmNouhinSet3() override;

    // Shows the dialog modally.
    static void edit(QWidget* parent, qt::PrintUi* ui = nullptr);

    // Loads the texts of the chosen payment method and kind of note.
    void loadTexts();
    // OK (F5): stores the settings and shows "記録しました".
    void cmdOkClick();
    // Cancel (F6): after the question the texts are read again.
    void cmdCancelClick();
    // The logo: chosen in the file dialog, typed, dropped or cleared.
    void cmdSanshoClick();
    void gpathLeft();
    bool setLogo(const std::string& path);
    void cmdPicNoneClick();
    // Whether the settings could be loaded (no payment method: not).
    bool usable() const { return usable_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void functionKey(int key);
    void showLogo();

    std::unique_ptr<qt::PrintUi> ownUi_;
    qt::PrintUi* ui_;
    QToolBar* bar_ = nullptr;
    QComboBox* cboMoney_ = nullptr;
    QComboBox* cboPcode_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    std::array<QLineEdit*, 12> txtNaire_{};
    std::array<QLineEdit*, 5> txtFooter_{};
    QCheckBox* chkMail_ = nullptr;
    QLineEdit* txtGpath_ = nullptr;
    QLabel* imgGazou_ = nullptr;
    QPushButton* cmdSansho_ = nullptr;
    QPushButton* cmdPicNone_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    std::string logo_;
    bool usable_ = true;
};

}  // namespace momiji::printing
