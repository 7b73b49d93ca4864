/*
 * Loads and saves the JyuRead section of the settings file and backs the settings dialog. load
 * turns the label-kind texts into numbers, save writes them back and marks the settings confirmed,
 * settingsLabelKinds lists the label kinds of bunrui for the rate scheme in force, and
 * checkSettingsGoodsCode tests one goods code against the goods master for its kind.
 */
#include "import/jyuread_settings.h"

#include <cctype>

#include "common/app_path.h"
#include "common/str_util.h"
#include "common/yupack_rcode.h"
#include "data/db.h"

namespace momiji::importer {

namespace {

constexpr const char* kSection = "JyuRead";

// One to four ASCII digits after trimming give their number, anything else 0, so "NASI", "" and
// "12345" all mean not set; four digits keep stoi in range.
int labelKindOf(const std::string& text) {
    const std::string t = trimBlanks(text);
    if (t.empty() || t.size() > 4) return 0;
    for (unsigned char c : t)
        if (!std::isdigit(c)) return 0;
    return std::stoi(t);
}

}  // namespace

JyuReadSettings JyuReadSettings::load() {
    const std::string ini = fnIniFile();
    JyuReadSettings s;
    s.gcode1 = trimBlanks(data::fnGetIniString(kSection, "Gcode1", kDefaultGcode1, ini));
    s.gcode2 = trimBlanks(data::fnGetIniString(kSection, "Gcode2", kDefaultGcode2, ini));
    s.gcode3 = trimBlanks(data::fnGetIniString(kSection, "Gcode3", kDefaultGcode3, ini));
    s.moku = labelKindOf(data::fnGetIniString(kSection, "Moku", kNoLabelKind, ini));
    s.doku = labelKindOf(data::fnGetIniString(kSection, "Doku", "0", ini));
    s.jyuReadOk = data::fnGetIniInt(kSection, "JyuReadOk", 0, ini);
    return s;
}

bool JyuReadSettings::save() const {
    const std::string ini = fnIniFile();
    // put is true when the write reports success; the && chain stops at the first failed key,
    // leaving the later keys unwritten.
    auto put = [&](const char* key, const std::string& v) { return data::fnPutIniString(kSection, key, v, ini) != 0; };
    return put("Gcode1", gcode1) && put("Gcode2", gcode2) && put("Gcode3", gcode3) &&
           put("Moku", moku > 0 ? std::to_string(moku) : std::string(kNoLabelKind)) &&
           put("Doku", std::to_string(doku)) && put("JyuReadOk", "1");
}

std::vector<LabelKindEntry> settingsLabelKinds() {
    // Under a Yu-Pack rate scheme the Yu-Pack kinds of the label program are
    // left out: scheme 3 keeps the other carriers' kinds, schemes 1 and 2
    // keep them and the two Yu-Pack kinds this program prints itself.
    const std::string scheme = fnGetYuPackRcode();
    // Kind-3 rows except code 99 and those without a positive jun; any other scheme adds no code
    // filter.
    std::string sql = "select * from bunrui where kubun=3 and code<>99 and jun>0";
    if (scheme == "3") sql += " and code in(7,8,9,10,11,12,13,14)";
    else if (scheme == "1" || scheme == "2") sql += " and code in(7,8,9,10,11,12,13,14,15,18)";
    sql += " order by jun,code";
    std::vector<LabelKindEntry> out;
    data::Recordset rs;
    data::fnOpenRs(rs, sql, false, 1);
    for (; !rs.eof(); rs.moveNext()) out.push_back({static_cast<int>(rs.integer("code")), rs.text("name")});
    return out;
}

std::string checkSettingsGoodsCode(int goodsKind, const std::string& code, std::string* name) {
    static const char* const what[] = {"", "送料", "手数料", "値引き"};
    // A kind outside 1..3 gives an empty word in the messages.
    const char* w = (goodsKind >= 1 && goodsKind <= 3) ? what[goodsKind] : "";
    const std::string c = trimBlanks(code);
    if (c.empty()) return std::string(w) + "の商品コードを指定してください";
    data::Recordset rs;
    // The code must exist with gkubun equal to the kind, so a fee code checked as the shipping
    // code is not found.
    data::fnOpenRs(rs, "select name,gkubun,tkubun from goods where code=? and gkubun=" + std::to_string(goodsKind),
                   false, 1, {data::Value(c)});
    if (rs.eof()) return std::string(w) + "の商品コード「" + c + "」が商品マスターに登録されていません";
    if (name) *name = rs.text("name");
    return {};
}

}  // namespace momiji::importer
