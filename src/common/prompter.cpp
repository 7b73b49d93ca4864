/*
 * Keeps the process-wide Prompter in one lazily created slot that every accessor reads, falling
 * back to a prompter that writes to standard error; showMessage is an OK-only ask through it.
 */
#include "common/prompter.h"

#include <iostream>

namespace momiji {
namespace {

class StderrPrompter final : public Prompter {
public:
    int ask(const std::string& text, MsgButtons buttons, MsgIcon, int defaultAnswer,
            const std::string& title) override {
        std::cerr << "[" << title << "] " << text << "\n";
        // Without a preselected answer the affirmative answer is taken: OK for OK boxes, Yes for
        // Yes/No boxes.
        if (defaultAnswer != kAnsNone) return defaultAnswer;
        switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return kAnsOk;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return kAnsYes;
        }
        return kAnsOk;
    }
};

std::shared_ptr<Prompter>& slot() {
    static std::shared_ptr<Prompter> p = std::make_shared<StderrPrompter>();
    return p;
}

}  // namespace

Prompter& prompter() { return *slot(); }

std::shared_ptr<Prompter> currentPrompter() { return slot(); }

void setPrompter(std::shared_ptr<Prompter> p) {
    // A null prompter reinstalls the standard-error one, so the slot is never empty.
    slot() = p ? std::move(p) : std::make_shared<StderrPrompter>();
}

void showMessage(const std::string& text, MsgIcon icon, const std::string& title) {
    prompter().ask(text, MsgButtons::Ok, icon, kAnsOk, title);
}

}  // namespace momiji
