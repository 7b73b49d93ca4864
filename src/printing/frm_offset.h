#pragma once
// frmOffset: the print offsets of one document (carrier label or transfer
// form) on this shop's printer, in millimetres.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace momiji::printing {

class frmOffset : public QDialog {
    Q_OBJECT
public:
    // kubun: document family (0 labels, 2 transfer form); code: carrier code
    // or 1; name: the document's display name.
    frmOffset(int kubun, int code, const std::string& name, QWidget* parent = nullptr);

    // Shows the dialog modally; true when the offsets were stored.
    static bool edit(QWidget* parent, int kubun, int code, const std::string& name);

    // Leaving the boxes (also applied on OK).
    void leaveTop();
    void leaveLeft();
    void leaveHight();

    // OK: stores the offsets; on failure shows "記録エラー" and stays open.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int kubun_;
    int code_;
    QLabel* lblName_ = nullptr;
    QLineEdit* txtTop_ = nullptr;
    QLineEdit* txtLeft_ = nullptr;
    QLineEdit* txtHight_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace momiji::printing
