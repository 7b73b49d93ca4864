#pragma once
// Settings of the order import: section "JyuRead" of kanmido.ini (goods codes
// for shipping, fee and discount amounts; label kinds for prepaid and
// cash-on-delivery orders; whether the settings were confirmed) and the
// checks of the settings dialog frmJyuRead2.
#include <string>
#include <vector>

namespace momiji::importer {

inline constexpr const char* kDefaultGcode1 = "S99999999999";
inline constexpr const char* kDefaultGcode2 = "T99999999999";
inline constexpr const char* kDefaultGcode3 = "N99999999999";
inline constexpr const char* kNoLabelKind = "NASI";  // Moku/Doku not set

struct JyuReadSettings {
    std::string gcode1 = kDefaultGcode1;  // 送料 (goods kind 1)
    std::string gcode2 = kDefaultGcode2;  // 手数料 (goods kind 2)
    std::string gcode3 = kDefaultGcode3;  // 値引き (goods kind 3)
    int moku = 0;        // 元払種類: label kind for prepaid orders (0 = not set)
    int doku = 0;        // 代引種類: label kind for cash-on-delivery orders (0 = not set)
    int jyuReadOk = 0;   // 1 once the settings dialog was confirmed

    // Reads section "JyuRead" of the settings file.
    static JyuReadSettings load();
    // Writes every key and JyuReadOk = 1; false when the file cannot be written.
    bool save() const;
};

// What the settings dialog offers as label kinds (bunrui kind 3), by the
// rate scheme in force (yupackfile.rcode_now).
struct LabelKindEntry {
    int code = 0;
    std::string name;
};
std::vector<LabelKindEntry> settingsLabelKinds();

// The dialog's check of one goods code for goods kind 1, 2 or 3.  Empty:
// "送料の商品コードを指定してください" (and the same for 手数料, 値引き);
// not found among goods of that kind: "…が商品マスターに登録されていません".
// Returns "" when the code is fine, else the message; name receives the
// goods name when found.
std::string checkSettingsGoodsCode(int goodsKind, const std::string& code, std::string* name = nullptr);

// Caption of the settings button, quoted in registration messages.
inline constexpr const char* kSettingsCaption = "受注読込設定";

}  // namespace momiji::importer
