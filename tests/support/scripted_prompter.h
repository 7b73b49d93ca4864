#pragma once
// A prompter for tests: records every message and answers from a script.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace momiji::test {

struct ShownMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    int defaultAnswer;
    std::string title;
};

class ScriptedPrompter : public Prompter {
public:
    // Answers given in order; when the script runs out, answerFor answers when
    // set, else the default button is taken.
    std::deque<int> answers;
    std::function<int(const ShownMessage&)> answerFor;
    std::vector<ShownMessage> shown;

    int ask(const std::string& text, MsgButtons buttons, MsgIcon icon, int defaultAnswer,
            const std::string& title) override;

    std::vector<std::string> texts() const;
};

// Installs a fresh ScriptedPrompter for the lifetime of the object.
class PrompterScope {
public:
    PrompterScope();
    ~PrompterScope();
    ScriptedPrompter& operator*() { return *p_; }
    ScriptedPrompter* operator->() { return p_.get(); }

private:
    std::shared_ptr<ScriptedPrompter> p_;
};

}  // namespace momiji::test
