/*
 * Reads function-key masks digit by digit and maps key numbers 1..12 to fixed tables of tips and
 * captions.
 */
#include "common/function_keys.h"

namespace momiji {

std::string fnMaskDigits(const std::string& mask) {
    std::string out;
    out.reserve(mask.size());
    for (char c : mask)
        if (c != '-') out += c;
    return out;
}

bool fnMaskKeyOn(const std::string& mask, int key) {
    const std::string digits = fnMaskDigits(mask);
    if (key < 1 || key > static_cast<int>(digits.size())) return false;
    // Example: "1111-1101-1001" becomes "111111011001", so key 7 is off and key 8 is on. Any
    // character other than "1" counts as off.
    return digits[static_cast<size_t>(key - 1)] == '1';
}

std::string fnFunctionKeyTip(int key) {
    static const char* const kTips[kFunctionKeyCount] = {
        "F1 ヘルプを表示", "F2 次のデータを検索", "F3 前のデータを検索", "F4 一覧表を表示",
        "F5 保存",         "F6 ｷｬﾝｾﾙ",            "F7",                  "F8 削除",
        "F9 マスター画面を呼出", "F10 印刷",     "F11",                 "F12 終了",
    };
    // The range check keeps the index inside the table of kFunctionKeyCount entries.
    if (key < 1 || key > kFunctionKeyCount) return {};
    return kTips[key - 1];
}

std::string fnFunctionKeyCaption(int key) {
    static const char* const kCaptions[kFunctionKeyCount] = {
        "ヘルプ", "次検索", "前検索", "一覧", "保存",   "ｷｬﾝｾﾙ",
        "",       "削除",   "マスター", "印刷", "",     "終了",
    };
    if (key < 1 || key > kFunctionKeyCount) return {};
    return kCaptions[key - 1];
}

}  // namespace momiji
