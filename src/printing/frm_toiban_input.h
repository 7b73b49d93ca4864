#pragma once
// The two input windows of the tracking-number screen: frmOkurijoNo2 takes
// the first and the last number of a label run, frmOkurijoNo3 one slip's
// number.  Both take digits and hyphens; Enter in the last box or cmdOk
// accepts, cmdCancel, Escape and F12 close without an answer.
#include <array>
#include <functional>
#include <string>

#include "lookups/qt/popup_screen.h"

class QLineEdit;
class QPushButton;

namespace momiji::printing {

class frmOkurijoNo2 : public lookups::PopupScreen {
    Q_OBJECT
public:
    // check: asked with the typed first and last number; false keeps the
    // window open (it has told the operator why).
    using Check = std::function<bool(const std::string& first, const std::string& last)>;
    explicit frmOkurijoNo2(Check check, QWidget* parent = nullptr);

    // The pair accepted; both empty when the input ended without one.
    const std::string& First() const { return first_; }
    const std::string& Last() const { return last_; }

    void cmdOkClick();

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;
    void escapeKey() override;

private:
    Check check_;
    std::array<QLineEdit*, 2> txtNo_{};
    QPushButton* cmdOk_ = nullptr;
    std::string first_, last_;
};

class frmOkurijoNo3 : public lookups::PopupScreen {
    Q_OBJECT
public:
    // current: the number the slip has now, shown for editing.
    explicit frmOkurijoNo3(const std::string& current, QWidget* parent = nullptr);

    // The number accepted as typed; empty when none was.
    const std::string& Number() const { return number_; }
    bool accepted() const { return accepted_; }

    void cmdOkClick();

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;
    void escapeKey() override;

private:
    QLineEdit* txtNo_ = nullptr;
    std::string number_;
    bool accepted_ = false;
};

}  // namespace momiji::printing
