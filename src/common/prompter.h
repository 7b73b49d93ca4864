#pragma once
// Every message box of the program goes through a Prompter, so that the
// windowed program shows QMessageBox and tests answer from a script.
#include <memory>
#include <string>

namespace momiji {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// Answers use the classic message-box codes.
enum MsgAnswer : int { kAnsNone = 0, kAnsOk = 1, kAnsCancel = 2, kAnsYes = 6, kAnsNo = 7 };

inline constexpr const char* kAppTitle = "ＴＮもみじまる";

class Prompter {
public:
    virtual ~Prompter() = default;
    // defaultAnswer: the answer code of the preselected button (kAnsNone = the first one).
    virtual int ask(const std::string& text, MsgButtons buttons, MsgIcon icon,
                    int defaultAnswer = kAnsNone, const std::string& title = kAppTitle) = 0;
};

// The process-wide prompter, installed by the program's composition root.
// Without one, messages go to standard error and the default answer is taken.
Prompter& prompter();
std::shared_ptr<Prompter> currentPrompter();
void setPrompter(std::shared_ptr<Prompter> p);

// Shortcut for an OK box.
void showMessage(const std::string& text, MsgIcon icon, const std::string& title = kAppTitle);

}  // namespace momiji
