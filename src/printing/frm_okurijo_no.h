#pragma once
// frmOkurijoNo: after labels were printed on the carrier's pre-numbered
// stock, the operator types the first and the last number used; the pair is
// checked against the batch and the numbers are handed out in print order.
#include <QDialog>

#include <array>
#include <string>

#include "printing/okuri_number.h"

class QLineEdit;
class QPushButton;

namespace momiji::printing {

class frmOkurijoNo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SQL READ sql WRITE setSql)
    Q_PROPERTY(int Hcode READ hcode WRITE setHcode)

public:
    explicit frmOkurijoNo(QWidget* parent = nullptr);

    QString sql() const { return QString::fromStdString(sql_); }
    void setSql(const QString& s) { sql_ = s.toStdString(); }
    int hcode() const { return hcode_; }
    void setHcode(int h) { hcode_ = h; }
    // Where each stored number is shown (the list of the label screen).
    void setListSetter(OkuriListSetter setter) { toList_ = std::move(setter); }

    // The OK button: check, then store; the dialog closes when stored.
    void cmdOkClick();

private:
    void setControlsEnabled(bool on);

    std::array<QLineEdit*, 2> txtNo_{};
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    std::string sql_;
    int hcode_ = 0;
    OkuriListSetter toList_;
};

}  // namespace momiji::printing
