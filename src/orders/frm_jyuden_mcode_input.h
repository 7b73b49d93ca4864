#pragma once
// frmJyudenMcodeInput: the code of a new customer where codes are not
// numbered by the program.  Leaving txtCode checks the code: a code that a
// stored customer already has is refused with "既に登録済みです （name）" and
// the dialog stays open.  Enter or cmdOk returns the code (padded like every
// customer code); Escape and closing the window return nothing.
#include <string>

#include "lookups/qt/popup_screen.h"
#include "orders/mcode_input.h"

class QLineEdit;
class QPushButton;

namespace momiji::orders {

class frmJyudenMcodeInput : public lookups::PopupScreen {
    Q_OBJECT
public:
    explicit frmJyudenMcodeInput(QWidget* parent = nullptr);
    ~frmJyudenMcodeInput() override;

    // The accepted code, "" when none was accepted.
    const std::string& Code() const { return code_; }

    // Enter in txtCode (check always) or cmdOk (the check made when the
    // focus left txtCode for the button counts).
    void ok(bool checkAgain = false);

    // Opens the dialog modally; the accepted code or "".
    static std::string ask(QWidget* parent);

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;
    void escapeKey() override;

private:
    // Checks the code in txtCode; false (after the message) when it is taken.
    bool check();

    std::string code_;
    // The text last checked and whether it was refused: a click on cmdOk
    // first takes the focus from txtCode, which checks and shows the message.
    QString checked_;
    bool refused_ = false;
    QLineEdit* txtCode_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
};

}  // namespace momiji::orders
