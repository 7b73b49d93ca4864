/*
 * Keeps the delivery tab's values in a DeliveryValues and derives each control's enabled, visible
 * and ticked state from the label kind (hcode), the rate scheme and the return flag. The screen
 * fills its lists from the static entry functions and bunrui, then routes each operator change
 * through a setter, and the gated setters ignore changes to controls that are disabled.
 * chooseLabelKind clears what the new kind no longer allows, rereads the kind's time table and
 * recomputes the zone. setRateScheme chooses which zone list is visible and whether a box size may
 * be set, and the zone itself comes from the injected ZoneLookup, fed with the receiving postal
 * code and rcode.
 */
#include "orders/delivery_model.h"

#include <cctype>

#include "common/domain.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "common/text.h"
#include "data/db.h"
#include "lookups/cls_zipdb.h"

namespace momiji::orders {

// The groups overlap: 18, 20 and 21 are parcel-post and offer registered mail; 13, 14, 19 and
// 22..98 belong to no temperature group but still take a tracking number, a delivery date and a
// time; 0 and 99 take none of these.
bool isParcelPostKind(int k) { return (k >= 1 && k <= 8) || (k >= 15 && k <= 18) || k == 20 || k == 21; }
bool isCoolKind(int k) { return k >= 9 && k <= 12; }
bool offersRegistered(int k) { return k == 4 || k == 6 || k == 8 || (k >= 18 && k <= 21); }
bool takesTrackingNumber(int k) { return k >= 1 && k <= 98; }

// DeliveryDate stands for four widgets, all at index 7 of their arrays; a value outside the enum
// maps to no widget.
std::vector<ControlRef> controlRefs(DeliveryControl c) {
    switch (c) {
    case DeliveryControl::ChkCold0: return {{"chkCold", 0}};
    case DeliveryControl::ChkCold1: return {{"chkCold", 1}};
    case DeliveryControl::ChkChilledYubin0: return {{"chkChilledYubin", 0}};
    case DeliveryControl::ChkChilledYubin1: return {{"chkChilledYubin", 1}};
    case DeliveryControl::DeliveryDate:
        return {{"txtYy", 7}, {"txtMm", 7}, {"txtDd", 7}, {"dtpDay", 7}};
    case DeliveryControl::TxtHktime: return {{"txtHktime", -1}};
    case DeliveryControl::TxtOkuri: return {{"txtOkuri", -1}};
    case DeliveryControl::ChkKakitome: return {{"chkKakitome", -1}};
    case DeliveryControl::ChkSokutatu: return {{"chkSokutatu", -1}};
    case DeliveryControl::CboSize: return {{"cboSize", -1}};
    case DeliveryControl::LblSize: return {{"lblSize", -1}};
    case DeliveryControl::CboArea0: return {{"cboArea", 0}};
    case DeliveryControl::CboArea1: return {{"cboArea", 1}};
    }
    return {};
}

const std::vector<DeliveryControl>& allDeliveryControls() {
    // Lists all thirteen enumerators so that the screen can refresh every control in one pass.
    static const std::vector<DeliveryControl> all = {
        DeliveryControl::ChkCold0,     DeliveryControl::ChkCold1,    DeliveryControl::ChkChilledYubin0,
        DeliveryControl::ChkChilledYubin1, DeliveryControl::DeliveryDate, DeliveryControl::TxtHktime,
        DeliveryControl::TxtOkuri,     DeliveryControl::ChkKakitome, DeliveryControl::ChkSokutatu,
        DeliveryControl::CboSize,      DeliveryControl::LblSize,     DeliveryControl::CboArea0,
        DeliveryControl::CboArea1};
    return all;
}

namespace {

bool allDigits(const std::string& s) {
    // The limit of nine digits keeps std::stoi and std::stoll within range (at most 999999999); an
    // empty string fails.
    if (s.empty() || s.size() > 9) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

bool listHas(const std::vector<CodeName>& list, int code) {
    for (const auto& e : list)
        if (e.code == code) return true;
    return false;
}

}  // namespace

ZoneLookup zipdbZoneLookup(lookups::clsZipdb& zipdb) {
    // The lambda holds a reference to zipdb and sets the slip's scheme on it before every
    // question, because the object is shared between calls.
    return [&zipdb](const std::string& zip, int rcode) -> long {
        zipdb.Rcode(rcode);
        return zipdb.HaisouChitai(zip);
    };
}

// ---------------------------------------------------------------------------

DeliveryModel::DeliveryModel() { setRateScheme(""); }

bool DeliveryModel::loadLabelKinds() {
    labelKinds_.clear();
    data::Recordset rs;
    // Kinds with jun 0 are left out of the list.
    data::fnOpenRs(rs, "select * from bunrui where kubun=3 and jun>0 order by jun,code", false, 1);
    for (; !rs.eof(); rs.moveNext())
        labelKinds_.push_back({static_cast<int>(rs.integer("code")), rs.text("name")});
    if (labelKinds_.empty()) {
        showMessage("送り状設定がありません", MsgIcon::Exclamation);
        return false;
    }
    return true;
}

const std::vector<CodeName>& DeliveryModel::areaEntries(int listIndex) {
    static const std::vector<CodeName> prefecture = {
        {0, "県内"},     {1, "第１地帯"}, {2, "第２地帯"}, {3, "第３地帯"}, {4, "第４地帯"},
        {5, "第５地帯"}, {6, "第６地帯"}, {7, "第７地帯"}, {kChcodeNone, "なし"}};
    static const std::vector<CodeName> city = {{0, "市内"},     {1, "第１地帯"}, {2, "第２地帯"},
                                               {3, "第３地帯"}, {4, "第４地帯"}, {kChcodeNone, "なし"}};
    // Any index other than 1 gets the first list; both end with kChcodeNone ("なし").
    return listIndex == 1 ? city : prefecture;
}

const std::vector<CodeName>& DeliveryModel::sizeEntries() {
    static const std::vector<CodeName> sizes = {{60, "60ｻｲｽﾞ"},   {80, "80ｻｲｽﾞ"},   {100, "100ｻｲｽﾞ"},
                                                {120, "120ｻｲｽﾞ"}, {140, "140ｻｲｽﾞ"}, {160, "160ｻｲｽﾞ"},
                                                {170, "170ｻｲｽﾞ"}};
    return sizes;
}

std::vector<CodeName> DeliveryModel::weightEntries() {
    // Walk the classes of fnWeightClass from the lightest to the heaviest.
    std::vector<CodeName> out;
    int grams = 0;
    // The loop stops only when a query returns the limit just added, so it relies on the heaviest
    // class answering with its own limit for any greater weight; each step asks for the gram just
    // above the previous limit.
    for (;;) {
        int limit = 0;
        std::string caption = fnWeightClass(grams, limit);
        if (!out.empty() && out.back().code == limit) break;
        out.push_back({limit, caption});
        grams = limit + 1;
    }
    return out;
}

// ---- slips -------------------------------------------------------------------

void DeliveryModel::clear(const std::string& schemeInForce) {
    v_ = DeliveryValues{};
    timeTable_ = 0;
    timeName_.clear();
    // The zone selections are reset before setRateScheme, because scheme 0 leaves them as they
    // are.
    areaSel_[0] = areaSel_[1] = kChcodeNone;
    setRateScheme(schemeInForce);
    v_.chcode = areaSel_[areaIndex_];
}

void DeliveryModel::showSlip(const DeliveryValues& v) {
    v_ = v;
    // The time table must be read first: the name query below uses timeTable_.
    readTimeTable(v.hcode);
    timeName_.clear();
    if (v_.htime != 0) {
        data::Recordset rs;
        data::fnOpenRs(rs, "select hkname from hktime where code=? and hkcode=?", false, 1,
                       {data::Value(timeTable_), data::Value(v_.htime)});
        if (!rs.eof()) timeName_ = rs.text("hkname");
    }
    // A nonzero scheme resets both zone selections, so the stored zone is taken from the argument
    // v, not from v_.
    setRateScheme(std::to_string(v.rcode));
    const int stored = v.chcode;
    // A stored zone missing from the visible list shows as "なし"; e.g. rcode 3 selects list 1,
    // which has no zone 6, so a stored 6 becomes 99.
    areaSel_[areaIndex_] = listHas(areaEntries(areaIndex_), stored) ? stored : kChcodeNone;
    v_.chcode = areaSel_[areaIndex_];
}

void DeliveryModel::setReturnMode(bool on) {
    // A return only locks 書留; unticking the return box shows it as it was.
    returnMode_ = on;
}

// ---- control state -------------------------------------------------------------

DeliveryModel::TempGroup DeliveryModel::tempGroup(int hcode) {
    if (isCoolKind(hcode)) return TempGroup::Cool;
    if (isParcelPostKind(hcode)) return TempGroup::ParcelPost;
    return TempGroup::None;
}

bool DeliveryModel::enabled(DeliveryControl c) const {
    const int k = v_.hcode;
    switch (c) {
    case DeliveryControl::ChkCold0:
    case DeliveryControl::ChkCold1: return isCoolKind(k);
    case DeliveryControl::ChkChilledYubin0:
    case DeliveryControl::ChkChilledYubin1: return isParcelPostKind(k);
    case DeliveryControl::DeliveryDate:
    case DeliveryControl::TxtHktime:
    case DeliveryControl::TxtOkuri: return takesTrackingNumber(k);
    // During a return the box is disabled but v_.kakitome keeps its tick.
    case DeliveryControl::ChkKakitome: return offersRegistered(k) && !returnMode_;
    case DeliveryControl::ChkSokutatu: return isParcelPostKind(k);
    case DeliveryControl::CboSize:
    case DeliveryControl::LblSize: return sizeEnabled_;
    case DeliveryControl::CboArea0:
    case DeliveryControl::CboArea1: return true;
    }
    return false;
}

bool DeliveryModel::visible(DeliveryControl c) const {
    if (c == DeliveryControl::CboArea0) return areaIndex_ == 0;
    if (c == DeliveryControl::CboArea1) return areaIndex_ == 1;
    return true;
}

bool DeliveryModel::ticked(DeliveryControl c) const {
    switch (c) {
    // Both pairs share v_.chilled, so at most one box of a pair is ticked, and a value left over
    // from the other group shows no tick.
    case DeliveryControl::ChkCold0: return isCoolKind(v_.hcode) && v_.chilled == 1;
    case DeliveryControl::ChkCold1: return isCoolKind(v_.hcode) && v_.chilled == 2;
    case DeliveryControl::ChkChilledYubin0: return isParcelPostKind(v_.hcode) && v_.chilled == 1;
    case DeliveryControl::ChkChilledYubin1: return isParcelPostKind(v_.hcode) && v_.chilled == 2;
    case DeliveryControl::ChkKakitome: return v_.kakitome != 0;
    case DeliveryControl::ChkSokutatu: return v_.sokutatu != 0;
    default: return false;
    }
}

// ---- label kind ------------------------------------------------------------------

void DeliveryModel::readTimeTable(int hcode) {
    data::Recordset rs;
    data::fnOpenRs(rs, "select flag2 from bunrui where kubun = 3 and code=?", false, 1,
                   {data::Value(hcode)});
    // An unknown kind has time table 0.
    timeTable_ = rs.eof() ? 0 : static_cast<int>(rs.integer("flag2"));
}

void DeliveryModel::applyKindRules() {
    if (!enabled(DeliveryControl::DeliveryDate)) v_.haiday = 0;
    if (!enabled(DeliveryControl::TxtHktime)) {
        v_.htime = 0;
        timeName_.clear();
    }
    if (!enabled(DeliveryControl::TxtOkuri)) v_.okurino.clear();
    // This checks offersRegistered instead of enabled(), so that return mode disables the box
    // without clearing its tick.
    if (!offersRegistered(v_.hcode)) v_.kakitome = 0;
    if (!enabled(DeliveryControl::ChkSokutatu)) v_.sokutatu = 0;
}

void DeliveryModel::chooseLabelKind(int hcode) {
    const TempGroup before = tempGroup(v_.hcode);
    v_.hcode = hcode;
    // The temperature boxes of the former group are gone: their tick goes too.
    if (tempGroup(hcode) != before || tempGroup(hcode) == TempGroup::None) v_.chilled = 0;
    applyKindRules();
    const int previousTable = timeTable_;
    readTimeTable(hcode);
    // A time code means something only within its table, so it is cleared when the new kind uses
    // another table.
    if (timeTable_ != previousTable) {
        v_.htime = 0;
        timeName_.clear();
    }
    // The zone depends on hcode: kinds 0 and 99 give "なし".
    recomputeZone();
}

// ---- values -------------------------------------------------------------------------

void DeliveryModel::setColdBox(int index, bool on) {
    // Ticking one box replaces the other's value; unticking clears only its own, so with chilled
    // 2, unticking index 0 leaves 2.
    if (!isCoolKind(v_.hcode) || index < 0 || index > 1) return;
    if (on) v_.chilled = index + 1;
    else if (v_.chilled == index + 1) v_.chilled = 0;
}

void DeliveryModel::setChilledYubinBox(int index, bool on) {
    if (!isParcelPostKind(v_.hcode) || index < 0 || index > 1) return;
    if (on) v_.chilled = index + 1;
    else if (v_.chilled == index + 1) v_.chilled = 0;
}

void DeliveryModel::setDeliveryDate(int yyyymmdd) {
    if (enabled(DeliveryControl::DeliveryDate)) v_.haiday = yyyymmdd;
}

void DeliveryModel::setTrackingNumber(const std::string& text) {
    // " 1234-5678 " is stored as "12345678".
    if (enabled(DeliveryControl::TxtOkuri)) v_.okurino = fnDelStr(trimBlanks(text), "-");
}

void DeliveryModel::setRegistered(bool on) {
    if (enabled(DeliveryControl::ChkKakitome)) v_.kakitome = on ? 1 : 0;
}

void DeliveryModel::setExpress(bool on) {
    if (enabled(DeliveryControl::ChkSokutatu)) v_.sokutatu = on ? 1 : 0;
}

static int* markField(DeliveryValues& v, HandlingMark m) {
    switch (m) {
    case HandlingMark::Nama: return &v.flnama;
    case HandlingMark::Koware: return &v.flkoware;
    case HandlingMark::Bin: return &v.flbin;
    case HandlingMark::Sakasama: return &v.flsakasama;
    case HandlingMark::Moti: return &v.flmoti;
    case HandlingMark::Dou: return &v.fldou;
    }
    // Reached only by a value outside the enum.
    return &v.flnama;
}

void DeliveryModel::setMark(HandlingMark m, bool on) { *markField(v_, m) = on ? 1 : 0; }
bool DeliveryModel::mark(HandlingMark m) const {
    // Uses the same mapping as setMark but only reads through the pointer.
    return *markField(const_cast<DeliveryValues&>(v_), m) != 0;
}

void DeliveryModel::setSize(int code) {
    if (sizeEnabled_) v_.hakosaizu = code;
}

void DeliveryModel::setWeightClass(int code) { v_.saizu = code; }

void DeliveryModel::setZone(int code) {
    // A code that is not in the visible list is stored as "なし".
    areaSel_[areaIndex_] = listHas(areaEntries(areaIndex_), code) ? code : kChcodeNone;
    v_.chcode = areaSel_[areaIndex_];
}

// ---- delivery time -------------------------------------------------------------------

std::string DeliveryModel::deliveryTimeText() const {
    return v_.htime == 0 ? std::string() : std::to_string(v_.htime);
}

bool DeliveryModel::findTime(const std::string& sql, const std::string& value) {
    data::Recordset rs;
    // value always holds only digits here: it comes from allDigits or std::to_string. Only the
    // first row is used, which the ORDER BY of the callers makes the nearest code.
    data::fnOpenRs(rs, sql, false, 1, {data::Value(timeTable_), data::Value(std::stoll(value))});
    // With no row, the shown time and name stay unchanged.
    if (rs.eof()) return false;
    v_.htime = static_cast<int>(rs.integer("hkcode"));
    timeName_ = rs.text("hkname");
    return true;
}

bool DeliveryModel::enterDeliveryTime(const std::string& text) {
    const std::string value = trimBlanks(text);
    if (value.empty()) {
        v_.htime = 0;
        timeName_.clear();
        return true;
    }
    // Text that is not all digits, or longer than nine, is treated as unregistered without a
    // query.
    if (allDigits(value) && findTime("select * from hktime where code=? and hkcode=?", value))
        return true;
    fnMsg("未登録");
    v_.htime = 0;
    timeName_.clear();
    return false;
}

bool DeliveryModel::nextDeliveryTime() {
    // Example: with time 3 shown, the first hkcode above 3 in the kind's table is taken; at the
    // end of the table false is returned and 3 stays.
    return findTime("select * from hktime where code=? and hkcode>? order by hkcode",
                    std::to_string(v_.htime));
}

bool DeliveryModel::previousDeliveryTime() {
    return findTime("select * from hktime where code=? and hkcode<? order by hkcode desc",
                    std::to_string(v_.htime));
}

// ---- rate scheme and zone ---------------------------------------------------------------

void DeliveryModel::setRateScheme(const std::string& scheme) {
    const std::string s = trimBlanks(scheme);
    // Text that is not all digits becomes scheme 0; schemes above 3 have no caption but still show
    // list 1 with box size disabled.
    const int n = allDigits(s) ? std::stoi(s) : 0;
    v_.rcode = n;
    switch (n) {
    case 1: rcodeText_ = "料金別納"; break;
    case 2: rcodeText_ = "特別料金(2)"; break;
    case 3: rcodeText_ = "特別料金(3)"; break;
    default: rcodeText_.clear(); break;
    }
    if (n != 0) {
        // Schemes 1 and 2 use list 0 with box size allowed; scheme 3 uses list 1 without it.
        // Scheme 0 keeps the current selections.
        areaIndex_ = (n == 1 || n == 2) ? 0 : 1;
        sizeEnabled_ = (n == 1 || n == 2);
        areaSel_[0] = areaSel_[1] = kChcodeNone;
    } else {
        areaIndex_ = 0;
        sizeEnabled_ = true;
    }
    v_.chcode = areaSel_[areaIndex_];
}

void DeliveryModel::setReceivingZip(const std::string& zip) {
    receivingZip_ = zip;
    recomputeZone();
}

void DeliveryModel::recomputeZone() {
    int zone = kChcodeNone;
    // A zone is looked up only with a label kind chosen (not 0 or 99), a lookup set and a postal
    // code that is not blank; a negative answer or a zone missing from the visible list gives
    // "なし". The result replaces any zone chosen through setZone.
    if (v_.hcode != 0 && v_.hcode != kHcodeNone && zoneLookup_ && !trimBlanks(receivingZip_).empty()) {
        const long z = zoneLookup_(receivingZip_, v_.rcode);
        if (z >= 0 && listHas(areaEntries(areaIndex_), static_cast<int>(z))) zone = static_cast<int>(z);
    }
    areaSel_[areaIndex_] = zone;
    v_.chcode = zone;
}

}  // namespace momiji::orders
