/*
 * Keeps one static table of label-stock paper sizes and finds a form by exact name or by a carrier
 * code it lists, each by a linear scan that returns the first match.
 */
#include "printing/paper_forms.h"

namespace momiji::printing {

const std::vector<PaperForm>& paperForms() {
    static const std::vector<PaperForm> forms = {
        {"*ゆうパック(C)", 205700, 114300, {7}},
        {"*ゆうパック(B-2)", 205700, 127000, {1}},
        {"*ヤマト送り状", 203200, 114300, {11, 12}},
        {"*佐川送り状", 190500, 101600, {13, 14}},
        {"*カンガルー便元払", 203200, 114300, {22}},
        {"*カンガルー便代引", 241300, 114300, {23}},
        {"*ユ00768(通常払込)", 254000, 127000, {20}},
        {"*ユ00769(電信払込)", 254000, 152400, {21}},
    };
    return forms;
}

const PaperForm* findPaperForm(const std::string& name) {
    for (const auto& f : paperForms())
        if (f.name == name) return &f;
    return nullptr;
}

// Were a code listed under two forms, the earlier form in table order would win.
const PaperForm* paperFormForCarrier(int carrierCode) {
    for (const auto& f : paperForms())
        for (int c : f.carrierCodes)
            if (c == carrierCode) return &f;
    return nullptr;
}

}  // namespace momiji::printing
