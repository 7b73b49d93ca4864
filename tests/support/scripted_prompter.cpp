/*
 * Records each message a test triggers and answers it from a queue of scripted answers, then from
 * the answerFor callback, then from the box's own default. PrompterScope installs a fresh instance
 * as the program's prompter and removes it again on destruction.
 */
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include "data/db.h"

namespace momiji::test {

int ScriptedPrompter::ask(const std::string& text, MsgButtons buttons, MsgIcon icon,
                          int defaultAnswer, const std::string& title) {
    // Recorded first, so answerFor can be handed the message as shown.back().
    shown.push_back({text, buttons, icon, defaultAnswer, title});
    // An operator reading a box must never hold the write lock that every
    // other workstation's save waits for.
    if (data::gcnData && data::gcnData->isOpen() && data::gcnData->inTransaction())
        ADD_FAILURE() << "asked while a write transaction is open: " << text;
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    if (answerFor) return answerFor(shown.back());
    if (defaultAnswer != kAnsNone) return defaultAnswer;
    // With no default given, Yes/No and Yes/No/Cancel boxes answer Yes, and any other button set
    // answers Ok.
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? kAnsYes : kAnsOk;
}

std::vector<std::string> ScriptedPrompter::texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
}

PrompterScope::PrompterScope() : p_(std::make_shared<ScriptedPrompter>()) { setPrompter(p_); }
PrompterScope::~PrompterScope() { setPrompter(nullptr); }

}  // namespace momiji::test
