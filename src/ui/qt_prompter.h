#pragma once
#include "common/prompter.h"

namespace momiji::ui {

// Message boxes of the windowed program.
class QtPrompter final : public Prompter {
public:
    int ask(const std::string& text, MsgButtons buttons, MsgIcon icon, int defaultAnswer,
            const std::string& title) override;
};

}  // namespace momiji::ui
