/*
 * Builds the data rows of the carrier label reports as maps from control name to text. It holds a
 * table of label specs by carrier code, loads the shop (sysfile id 1) and one slip with its
 * consignee, ordering customer and goods names, and has value rules for zip boxes, dates,
 * tracking-number text and handling marks. fnOkuriRow fills a record-set label for one carrier
 * code, and fnOkuriSheetRow fills one position of a multi-label sheet by appending the position to
 * every control name. fnOkuriTestRow takes the set of controls from either builder, using a blank
 * slip, and fills every control with a placeholder.
 */
#include "printing/okuri_rows.h"

#include <cctype>

#include "common/numbers.h"
#include "common/text.h"
#include "common/utf8.h"
#include "data/db.h"
#include "lookups/customer_bar.h"
#include "printing/print_shared.h"

namespace momiji::printing {

namespace {

// The goods code of a free-text order line; its name is in zgname.
constexpr const char* kFreeTextGoods = "xZa9s8d7f6Zx";

// Byte limits handed to leftB and fnLeftB when a text is cut to fit its control.
constexpr int kYamatoBikouBytes = 38;
constexpr int kKangarooBikouBytes = 40;
constexpr int kGnameBytes = 40;
constexpr int kTekiyoBytes = 40;        // each of the two lines of lblTekiyo1/2
constexpr int kSheetGnameBytes = 40;    // txtGname of the sheets
constexpr int kSheetSenderBytes = 48;   // each of the three sender lines of 00770

// The text a mark box gets when it is set; a box that is not set gets "".
const std::string kMark = "○";

std::string str(int64_t v) { return std::to_string(v); }

}  // namespace

// ---- the labels ------------------------------------------------------------

const std::vector<OkuriLabelSpec>& okuriLabelSpecs() {
    using F = OkuriFamily;
    // The table is built once, on the first call, so the pointers fnOkuriLabelSpec returns stay
    // valid for the life of the program. Codes 9 and 10 are External and have no report name.
    static const std::vector<OkuriLabelSpec> specs = {
        {1, "rptOkuriYuPackPrint", "ゆうパック(B-2)", F::RecordSet, 1, 0},
        {6, "rptYu00770", "ゆうパックラベル（ユ00770）", F::Sheet, 2, 3},
        {7, "rptYuuPackAPrint", "ゆうパック(C)", F::RecordSet, 1, 0},
        {9, "", "", F::External, 1, 0},
        {10, "", "", F::External, 1, 0},
        {11, "rptOkuriYamato", "ヤマト送り状", F::RecordSet, 1, 0},
        {12, "rptOkuriYamatoDaibiki", "ヤマト送り状（代引）", F::RecordSet, 1, 0},
        {13, "rptOkuriSagawa", "佐川送り状", F::RecordSet, 1, 0},
        {14, "rptOkuriSagawaDaibiki", "佐川送り状（代引）", F::RecordSet, 1, 0},
        {15, "rptYu00780", "ゆうパックラベル（ユ00780）", F::Sheet, 2, 1},
        {16, "rptYu00781", "ゆうパックラベル（ユ00781）", F::Sheet, 4, 1},
        {17, "rptYu00782", "ゆうパックラベル（ユ00782）", F::Sheet, 1, 1},
        {18, "rptYu00422", "ゆうパック代金引換ラベル（ユ00422）", F::Sheet, 1, 2},
        {20, "rptYu00768", "ゆうパック代金引換（ユ00768 通常払込）", F::RecordSet, 1, 0},
        {21, "rptYu00769", "ゆうパック代金引換（ユ00769 電信払込）", F::RecordSet, 1, 0},
        {22, "rptKangaroo", "カンガルー便（元払）", F::RecordSet, 1, 0},
        {23, "rptKangarooDaibiki", "カンガルー便（代引）", F::RecordSet, 1, 0},
    };
    return specs;
}

// A linear scan of the table; a code that is not listed gives nullptr.
const OkuriLabelSpec* fnOkuriLabelSpec(int code) {
    for (const auto& s : okuriLabelSpecs())
        if (s.code == code) return &s;
    return nullptr;
}

// ---- the data --------------------------------------------------------------

std::string OkuriParty::phone() const { return trimBlanksWide(tel).empty() ? keitai : tel; }

OkuriShop fnLoadOkuriShop() {
    OkuriShop s;
    data::Recordset rs;
    data::fnOpenRs(rs,
                   "select name,zip,adr1,adr2,adr3,adr4,tel,otodoke,acount1,acount2,acount3,kanyu,ypkbn,mdsdcode"
                   "  from sysfile where id=1",
                   false, 1);
    // With no sysfile row, the shop keeps its default empty texts and zero codes.
    if (rs.eof()) return s;
    s.party.name = rs.text("name");
    s.party.zip = rs.text("zip");
    s.party.adr1 = rs.text("adr1");
    s.party.adr2 = rs.text("adr2");
    s.party.adr3 = rs.text("adr3");
    s.party.adr4 = rs.text("adr4");
    s.party.tel = rs.text("tel");
    s.otodoke = static_cast<int>(rs.integer("otodoke"));
    s.acount1 = rs.text("acount1");
    s.acount2 = rs.text("acount2");
    s.acount3 = rs.text("acount3");
    s.kanyu = rs.text("kanyu");
    s.ypkbn = static_cast<int>(rs.integer("ypkbn"));
    s.mdsdcode = rs.text("mdsdcode");
    return s;
}

namespace {

// Prefix "" reads the consignee columns and "j" the jzip…jkeitai aliases of the ordering customer,
// matching the select in fnLoadOkuriSlip.
OkuriParty readParty(const data::Recordset& rs, const std::string& prefix) {
    OkuriParty p;
    p.zip = rs.text(prefix + "zip");
    p.adr1 = rs.text(prefix + "adr1");
    p.adr2 = rs.text(prefix + "adr2");
    p.adr3 = rs.text(prefix + "adr3");
    p.adr4 = rs.text(prefix + "adr4");
    p.name = rs.text(prefix + "name");
    p.tel = rs.text(prefix + "tel");
    p.keitai = rs.text(prefix + "keitai");
    return p;
}

// The goods of one order line: zgname, else the name of its goods row.
std::string lineGoodsName(const std::string& gcode, const std::string& zgname) {
    // A non-blank free-text name wins. Otherwise only a goods row with gkubun 0 supplies a name,
    // and no such row gives "".
    if (!trimBlanksWide(zgname).empty()) return zgname;
    data::Recordset rs;
    data::fnOpenRs(rs, "select name from goods where code=? and gkubun=0", false, 1, {data::Value(gcode)});
    return rs.eof() ? std::string() : rs.text("name");
}

}  // namespace

bool fnLoadOkuriSlip(int64_t denno, OkuriSlip& out) {
    // out is reset first, so a slip that cannot be found leaves a blank slip behind the false
    // result.
    out = OkuriSlip{};
    data::Recordset rs;
    // Member m (joined by omcode) is the consignee and jm (joined by mcode) is the ordering
    // customer. The inner join yields no row, and therefore false, when either member is missing.
    data::fnOpenRs(rs,
                   "select m.zip as zip,m.adr1 as adr1,m.adr2 as adr2,m.adr3 as adr3,m.adr4 as adr4,"
                   "       m.name as name,m.tel as tel,m.keitai as keitai,"
                   "       jm.zip as jzip,jm.adr1 as jadr1,jm.adr2 as jadr2,jm.adr3 as jadr3,jm.adr4 as jadr4,"
                   "       jm.name as jname,jm.tel as jtel,jm.keitai as jkeitai,"
                   "       d.denno,d.hcode,d.jday,d.sday,d.haiday,d.htime,d.gift,d.chilled,d.kakitome,d.rcode,"
                   "       d.daikbn,d.saizu,d.hakosaizu,d.flnama,d.flkoware,d.flbin,d.flsakasama,d.flmoti,d.fldou,"
                   "       d.sokutatu,d.total,d.taxtotal,d.utax,d.memo as omemo,d.obikou2,d.okurino"
                   "  from jyuden as d,member as m,member as jm"
                   " where d.omcode=m.code"
                   "   and d.mcode=jm.code"
                   "   and d.denno=" + str(denno),
                   false, 1);
    if (rs.eof()) return false;
    auto i = [&](const char* f) { return static_cast<int>(rs.integer(f)); };
    out.denno = rs.integer("denno");
    out.hcode = i("hcode");
    out.jday = i("jday");
    out.sday = i("sday");
    out.haiday = i("haiday");
    out.htime = i("htime");
    out.gift = i("gift");
    out.chilled = i("chilled");
    out.kakitome = i("kakitome");
    out.rcode = i("rcode");
    out.daikbn = i("daikbn");
    out.saizu = i("saizu");
    out.hakosaizu = i("hakosaizu");
    out.flnama = i("flnama");
    out.flkoware = i("flkoware");
    out.flbin = i("flbin");
    out.flsakasama = i("flsakasama");
    out.flmoti = i("flmoti");
    out.fldou = i("fldou");
    out.sokutatu = i("sokutatu");
    out.total = rs.integer("total");
    out.taxtotal = rs.integer("taxtotal");
    out.utax = rs.integer("utax");
    out.omemo = rs.text("omemo");
    out.obikou2 = rs.text("obikou2");
    out.okurino = rs.text("okurino");
    out.consignee = readParty(rs, "");
    out.orderer = readParty(rs, "j");

    data::Recordset lines;
    data::fnOpenRs(lines, "select gcode,zgname  from jyumei where denno=" + str(denno) + " order by line", false, 1);
    // Only the first two order lines by line number are read; a slip with one line leaves gname2
    // empty. jpGname is looked up separately through fnOkuriGname.
    for (int n = 0; n < 2 && !lines.eof(); ++n, lines.moveNext())
        (n == 0 ? out.gname1 : out.gname2) = lineGoodsName(lines.text("gcode"), lines.text("zgname"));
    out.jpGname = fnOkuriGname(denno);
    // Table 1 of hktime feeds the sheets (hkname1) and table 2 feeds the record-set labels
    // (hkname2).
    out.hkname1 = fnHaisouTimeName(out.htime, 1);
    out.hkname2 = fnHaisouTimeName(out.htime, 2);
    return true;
}

// ---- shared value rules ----------------------------------------------------

std::vector<std::string> fnZipBoxes(const std::string& zip) {
    // Seven boxes, one UTF-8 character each, after the ASCII and fullwidth hyphens are removed:
    // "123-4567" fills boxes "1" to "7". Extra characters are dropped, and a short zip leaves its
    // trailing boxes "".
    std::vector<std::string> boxes(7);
    const std::string digits = fnDelStr(fnDelStr(trimBlanksWide(zip), "-"), "－");
    size_t k = 0;
    for (const Utf8Char& c : utf8Chars(digits))
        if (k < boxes.size()) boxes[k++] = digits.substr(c.pos, c.len);
    return boxes;
}

DateParts fnDateParts(int ymd) {
    // 12345678 splits into "1234", "56" and "78". Zero, negative values and any value that is not
    // eight digits give empty parts.
    if (ymd <= 0) return {};
    const std::string s = std::to_string(ymd);
    if (s.size() != 8) return {};
    return {s.substr(0, 4), s.substr(4, 2), s.substr(6, 2)};
}

std::string fnOkuriNoText(const std::string& number) {
    std::string digits;
    for (char c : number)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Groups of four from the right; anything beyond twelve digits stays
    // with the first group.
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t fromRight = n - i;
        // Every non-digit, hyphens included, is dropped first. Twelve digits give
        // "4001-2345-6736", and fourteen digits "12345678901234" give "123456-7890-1234", which
        // differs from fnFormatOkurino, where fourteen digits would give "12-3456-7890-1234".
        if (i > 0 && fromRight % 4 == 0 && fromRight <= 8) out += '-';
        out += digits[i];
    }
    return out;
}

std::string fnRyoukinKbnName(int rcode) {
    if (rcode == 1) return "料金別納";
    if (rcode == 2 || rcode == 3) return "料金後納";
    return {};
}

std::string fnWeightText(int grams) {
    // Only the listed gram values have a text; one-digit weights get a leading space to fill four
    // places, and any other value gives "".
    switch (grams) {
    case 2000: return " 2kg";
    case 4000: return " 4kg";
    case 6000: return " 6kg";
    case 8000: return " 8kg";
    case 11000: return "11kg";
    case 12000: return "12kg";
    case 14000: return "14kg";
    case 16000: return "16kg";
    case 18000: return "18kg";
    case 21000: return "21kg";
    case 25000: return "25kg";
    case 30000: return "30kg";
    default: return {};
    }
}

std::string fnOkuriMarkText(const OkuriSlip& s) {
    const int h = s.hcode;
    std::string t;
    // Yu-Pack codes get the full set of marks and codes 9 to 12 only the chill marks; any other
    // code gives "". Each mark keeps its trailing space. chilled 1 reads チルド on Yu-Pack but 冷蔵 on
    // codes 9 to 12.
    if ((h >= 1 && h <= 8) || h == 15 || h == 16 || h == 18) {
        if (s.chilled == 1) t += "チルド ";
        if (s.chilled == 2) t += "冷凍 ";
        if (s.flnama == 1) t += "なまもの ";
        if (s.flkoware == 1) t += "こわれもの ";
        if (s.flbin == 1) t += "ﾋﾞﾝ類 ";
        if (s.flsakasama == 1) t += "逆さま厳禁 ";
        if (s.flmoti == 1) t += "持込 ";
        if (s.fldou == 1) t += "同一 ";
        if (s.sokutatu == 1) t += "速達 ";
    } else if (h >= 9 && h <= 12) {
        if (s.chilled == 1) t += "冷蔵 ";
        if (s.chilled == 2) t += "冷凍 ";
    }
    return t;
}

// ---- helper values read from the database ----------------------------------

std::string fnOkuriGname(int64_t denno, int width) {
    data::Recordset rs;
    const std::string d = str(denno);
    // The union joins catalogue lines (gkubun 0) with free-text lines ordered by line, and only
    // the name of the first row is returned. A width of 0 or less returns it uncut.
    data::fnOpenRs(rs,
                   "select line,name as gname"
                   "  from jyumei as m,goods as g"
                   " where m.gcode=g.code"
                   "   and m.denno=" + d +
                   "   and g.gkubun=0 "
                   " union all "
                   "select line,zgname as gname"
                   "  from jyumei"
                   " where denno=" + d +
                   "   and gcode='" + kFreeTextGoods + "'"
                   " order by line",
                   false, 1);
    if (rs.eof()) return {};
    const std::string name = rs.text("gname");
    return width > 0 ? leftB(name, width) : name;
}

std::string fnHaisouTimeName(int htime, int table) {
    // Slot 0 means no time was chosen, so no query is run.
    if (htime == 0) return {};
    data::Recordset rs;
    data::fnOpenRs(rs,
                   "select hkname"
                   "  from hktime"
                   " where code=" + str(table) + "   and hkcode=" + str(htime),
                   false, 1);
    return rs.eof() ? std::string() : rs.text("hkname");
}

// Reads only hcode and the flag columns into a scratch slip, so the mark follows the same rule as
// fnOkuriMarkText; an unknown slip gives "".
std::string fnOkuriMark(int64_t denno) {
    data::Recordset rs;
    data::fnOpenRs(rs,
                   "select hcode,chilled,flnama,flkoware,flbin,flsakasama,flmoti,fldou,sokutatu"
                   "  from jyuden"
                   " where denno=" + str(denno),
                   false, 1);
    if (rs.eof()) return {};
    OkuriSlip s;
    auto i = [&](const char* f) { return static_cast<int>(rs.integer(f)); };
    s.hcode = i("hcode");
    s.chilled = i("chilled");
    s.flnama = i("flnama");
    s.flkoware = i("flkoware");
    s.flbin = i("flbin");
    s.flsakasama = i("flsakasama");
    s.flmoti = i("flmoti");
    s.fldou = i("fldou");
    s.sokutatu = i("sokutatu");
    return fnOkuriMarkText(s);
}

// ---- print rows ------------------------------------------------------------

namespace {

enum class ZipStyle { None, Boxes, Single };

// Names of one address block on a record-set label.
struct BlockNames {
    const char* zip;  // prefix of the boxes (…1..…7) or the single field
    ZipStyle zipStyle;
    const char* adr;  // prefix of the four address lines
    const char* name;
    const char* tel;
};

constexpr BlockNames kTxtBoxes{"txtZip", ZipStyle::Boxes, "txtAdr", "txtName", "txtTel"};
constexpr BlockNames kTxtNoZip{"txtZip", ZipStyle::None, "txtAdr", "txtName", "txtTel"};
constexpr BlockNames kTxtSingle{"txtZip1", ZipStyle::Single, "txtAdr", "txtName", "txtTel"};
constexpr BlockNames kLblBoxes{"lblNzip", ZipStyle::Boxes, "lblAdr", "lblName", "lblTel"};
constexpr BlockNames kLblNoZip{"lblNzip", ZipStyle::None, "lblAdr", "lblName", "lblTel"};
constexpr BlockNames kLblSingle{"lblNzip", ZipStyle::Single, "lblAdr", "lblName", "lblTel"};
constexpr BlockNames kJBoxes{"txtJzip", ZipStyle::Boxes, "txtJadr", "txtJname", "txtJtel"};
constexpr BlockNames kJSingle{"txtJzip1", ZipStyle::Single, "txtJadr", "txtJname", "txtJtel"};

// An address block; party nullptr leaves every control of the block empty.
void putBlock(OkuriRow& r, const BlockNames& n, const OkuriParty* p) {
    // With no party, the block gets empty texts, and the phone is written as "" explicitly rather
    // than through phone().
    const OkuriParty none;
    const OkuriParty& q = p ? *p : none;
    if (n.zipStyle == ZipStyle::Boxes) {
        const auto boxes = fnZipBoxes(q.zip);
        for (int i = 0; i < 7; ++i) r[std::string(n.zip) + str(i + 1)] = boxes[static_cast<size_t>(i)];
    } else if (n.zipStyle == ZipStyle::Single) {
        r[n.zip] = q.zip;
    }
    r[std::string(n.adr) + "1"] = q.adr1;
    r[std::string(n.adr) + "2"] = q.adr2;
    r[std::string(n.adr) + "3"] = q.adr3;
    r[std::string(n.adr) + "4"] = q.adr4;
    r[n.name] = q.name;
    r[n.tel] = p ? q.phone() : std::string();
}

// The sender by the sender rule: nothing unless sender printing is on;
// then the ordering customer of a gift, otherwise the shop.
const OkuriParty* senderOf(const OkuriSlip& s, const OkuriContext& ctx) {
    // When the sender is off, putBlock still writes every sender control, as empty text.
    if (!ctx.printSender) return nullptr;
    return s.gift == 1 ? &s.orderer : &ctx.shop.party;
}

void putShipDate(OkuriRow& r, const OkuriSlip& s) {
    const DateParts d = fnDateParts(s.sday);
    r["lblNen"] = d.year;
    r["lblTuki"] = d.month;
    r["lblHi"] = d.day;
}

void putWishedDate(OkuriRow& r, const OkuriSlip& s) {
    const DateParts d = fnDateParts(s.haiday);
    r["lblHday1"] = d.month;
    r["lblHday2"] = d.day;
}

void putGoods(OkuriRow& r, const OkuriSlip& s, int lines) {
    r["lblGname1"] = leftB(s.gname1, kGnameBytes);
    if (lines > 1) r["lblGname2"] = leftB(s.gname2, kGnameBytes);
}

// Time-slot boxes first..first+count-1; slot n marks box first+n-1.
void putTimeBoxes(OkuriRow& r, const OkuriSlip& s, int first, int count) {
    // Yamato uses first 1 (lblHktime1..6) and Yu-Pack uses first 0 (lblHktime0..5); in both cases
    // slot 1 marks the first box. An htime outside 1..count marks no box.
    for (int i = 0; i < count; ++i) r["lblHktime" + str(first + i)] = (s.htime == i + 1) ? kMark : std::string();
}

// Month and day of a yyyymmdd date as VB's "##/##" writes mmdd: "3/05", "12/25".
std::string monthDaySharp(int ymd) {
    const DateParts d = fnDateParts(ymd);
    if (d.month.empty()) return {};
    // std::stoi drops the month's leading zero, while the day keeps its own.
    return std::to_string(std::stoi(d.month)) + "/" + d.day;
}

// Month and day "00/00".
std::string monthDayZero(int ymd) {
    const DateParts d = fnDateParts(ymd);
    return d.month.empty() ? std::string() : d.month + "/" + d.day;
}

// The account number one digit per box, part by part from the right
// (5 boxes, 1 box, the rest for the third part).
void putAccountBoxes(OkuriRow& r, const OkuriShop& shop, int boxes) {
    // acount1 fills boxes 1 to 5, acount2 box 6, and acount3 boxes 7 up to boxes: code 20 passes
    // 13, giving seven boxes, and code 21 passes 14, giving eight.
    fnDealRightInto(r, "txtUKouza", 1, shop.acount1, 5);
    fnDealRightInto(r, "txtUKouza", 6, shop.acount2, 1);
    fnDealRightInto(r, "txtUKouza", 7, shop.acount3, boxes - 6);
}

}  // namespace

OkuriRow fnOkuriRow(int code, const OkuriSlip& s, const OkuriContext& ctx) {
    OkuriRow r;
    r["denno"] = str(s.denno);
    const OkuriParty* sender = senderOf(s, ctx);
    putShipDate(r, s);
    // Sheet codes, external codes and unknown codes fall to default, so their rows carry only
    // denno and the shipping date.
    switch (code) {
    case 11:
    case 12:  // Yamato
        putBlock(r, kTxtBoxes, &s.consignee);
        putBlock(r, kLblBoxes, sender);
        putGoods(r, s, 2);
        putWishedDate(r, s);
        putTimeBoxes(r, s, 1, 6);
        r["lblReizo"] = s.chilled == 1 ? kMark : std::string();
        r["lblReito"] = s.chilled == 2 ? kMark : std::string();
        r["txtBikou"] = leftB(s.omemo, kYamatoBikouBytes);
        // The total's digits are dealt from the right into txtMoney1..6 for Yamato; Sagawa and
        // Yu-Pack cash on delivery use seven boxes.
        if (code == 12) fnDealRightInto(r, "txtMoney", 1, str(s.total), 6);
        break;
    case 13:
    case 14: {  // Sagawa: the wished date and time go into the remarks
        putBlock(r, kTxtNoZip, &s.consignee);
        putBlock(r, kLblNoZip, sender);
        putGoods(r, s, 2);
        std::string bikou;
        // With a wished date whose month is 3 and day 5 and no time slot, the text "配達希望日 3/05 "
        // is trimmed to "配達希望日 3/05". With no date but a slot, the date part stays empty.
        if (s.haiday != 0 || s.htime != 0) {
            bikou = "配達希望日 " + monthDaySharp(s.haiday) + " " + s.hkname2;
            while (!bikou.empty() && bikou.back() == ' ') bikou.pop_back();
        }
        r["txtBikou"] = bikou;
        if (code == 14) fnDealRightInto(r, "txtMoney", 1, str(s.total), 7);
        break;
    }
    case 22:
    case 23:  // Kangaroo
        putBlock(r, kTxtSingle, &s.consignee);
        putBlock(r, kJSingle, sender);
        putGoods(r, s, 1);
        putWishedDate(r, s);
        r["lblHtime"] = s.hkname2;
        r["txtBikou"] = leftB(s.omemo, kKangarooBikouBytes);
        if (code == 23) {
            r["lblTotal"] = formatComma(s.total);
            r["lblTax"] = formatComma(s.taxtotal);
        }
        break;
    case 1:
    case 7:  // Yu-Pack B-2 and C
        putBlock(r, kTxtBoxes, &s.consignee);
        // B-2 writes the sender into the txtJ controls and C into the lbl controls, both with zip
        // boxes.
        putBlock(r, code == 1 ? kJBoxes : kLblBoxes, sender);
        putGoods(r, s, 2);
        putWishedDate(r, s);
        putTimeBoxes(r, s, 0, 6);
        r["lblTekiyo"] = fnOkuriMarkText(s);
        r["txtBikou"] = s.omemo;
        break;
    case 20:
    case 21: {  // Yu-Pack cash on delivery with the transfer form
        putBlock(r, kTxtBoxes, &s.consignee);
        putBlock(r, kLblSingle, sender);
        putGoods(r, s, 2);
        putWishedDate(r, s);
        r["lblHtime"] = s.hkname2;
        fnDealRightInto(r, "txtMoney", 1, str(s.total), 7);
        putAccountBoxes(r, ctx.shop, code == 20 ? 13 : 14);
        r["txtKanyu"] = ctx.shop.kanyu;
        // Exactly one of the two boxes is marked: 普通 for any kakitome other than 1.
        r["lblHutuu"] = s.kakitome == 1 ? std::string() : kMark;
        r["lblKakitome"] = s.kakitome == 1 ? kMark : std::string();
        std::string rest = fnDelCrLf(s.obikou2);
        r["lblTekiyo1"] = fnLeftB(rest, kTekiyoBytes);
        r["lblTekiyo2"] = fnLeftB(rest, kTekiyoBytes);
        break;
    }
    default:
        break;
    }
    return r;
}

std::string fnSheetControl(const std::string& base, int position) {
    // A base ending in a digit gets an underscore before the position: "txtAdr1" at position 2
    // becomes "txtAdr1_2", and "txtName" becomes "txtName2".
    const bool digit = !base.empty() && std::isdigit(static_cast<unsigned char>(base.back()));
    return base + (digit ? "_" : "") + str(position);
}

OkuriRow fnOkuriSheetRow(int code, int position, const OkuriSlip& s, const OkuriContext& ctx,
                         const std::string& number) {
    // Every value goes in under its base name first; the loop at the end renames all of them, so
    // no control of the row lacks its position.
    OkuriRow b;  // base names; the position is appended at the end
    b["txtOkuriNo"] = fnOkuriNoText(number);
    b["BarCode"] = fnDelStr(number, "-");
    const OkuriParty& m = s.consignee;
    b["txtZip"] = "〒" + m.zip;
    b["txtAdr1"] = m.adr1;
    b["txtAdr2"] = m.adr2;
    b["txtAdr3"] = m.adr3;
    b["txtAdr4"] = m.adr4;
    b["txtName"] = m.name + "　様";
    b["txtTel"] = "TEL " + m.phone();

    const OkuriParty* sender = senderOf(s, ctx);
    const OkuriParty none;
    const OkuriParty& j = sender ? *sender : none;
    // Label 00770 has three sender lines built from one joined text of "〒", the zip and the four
    // address lines; txtMdsdcode is filled only when a sender is printed.
    if (code == 6) {
        // Three lines of the label's width: "〒" zip, then the address.
        std::string rest;
        if (sender)
            rest = "〒" + trimBlanksWide(j.zip) + " " + trimBlanksWide(j.adr1) + trimBlanksWide(j.adr2) +
                   trimBlanksWide(j.adr3) + trimBlanksWide(j.adr4);
        b["txtMadr1"] = fnLeftB(rest, kSheetSenderBytes);
        b["txtMadr2"] = fnLeftB(rest, kSheetSenderBytes);
        b["txtMadr3"] = fnLeftB(rest, kSheetSenderBytes);
        b["txtMdsdcode"] = sender ? ctx.shop.mdsdcode : std::string();
    } else {
        b["txtMzip"] = sender ? "〒" + j.zip : std::string();
        b["txtMadr1"] = j.adr1;
        b["txtMadr2"] = j.adr2;
        b["txtMadr3"] = j.adr3;
        b["txtMadr4"] = j.adr4;
    }
    b["txtMname"] = j.name;
    b["txtMtel"] = sender ? "TEL " + j.phone() : std::string();

    b["txtGname"] = leftB(s.jpGname, kSheetGnameBytes);
    // Month and day keep their zeros ("03/05"), unlike the Sagawa remark.
    b["txtHday"] = s.haiday != 0 ? monthDayZero(s.haiday) : std::string();
    b["txtHtime"] = s.htime != 0 ? s.hkname1 : std::string();
    b["txtMark"] = fnOkuriMarkText(s);
    b["txtRyoukin"] = fnRyoukinKbnName(s.rcode);

    if (code == 15 || code == 16) {
        // Box size from hakosaizu, weight from saizu (the stored meanings).
        b["txtSize"] = (s.hakosaizu == 0 && s.saizu == 0)
                           ? std::string()
                           : fnRSet(str(s.hakosaizu), 3) + "/" + fnWeightText(s.saizu);
    }
    if (code == 17)
        b["CustomerBar"] = lookups::fnCustomerBarData(m.zip, m.adr1 + m.adr2, m.adr3 + m.adr4);
    if (code == 18) {
        b["txtTotal"] = formatComma(s.total);
        b["txtUtax"] = formatComma(s.utax);
        b["txtKakitome"] = s.kakitome == 1 ? "書留" : "普通";
        // daikbn 1: the parcel is handed over at the counter.
        b["txtKind"] = std::string(s.kakitome == 1 ? "書留小包/" : "普通小包/") + (s.daikbn == 1 ? "窓口交付" : "配達");
        const std::string a1 = trimBlanksWide(ctx.shop.acount1);
        // A blank account part stays empty; otherwise fnRSet fills it to five places with "0".
        b["txtKouza1"] = a1.empty() ? std::string() : fnRSet(a1, 5, "0");
        b["txtKouza2"] = ctx.shop.acount2;
        b["txtKouza3"] = ctx.shop.acount3;
        b["txtKanyu"] = ctx.shop.kanyu;
    }

    OkuriRow r;
    for (auto& [name, value] : b) r[fnSheetControl(name, position)] = std::move(value);
    return r;
}

// ---- test print -------------------------------------------------------------

namespace {

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool isDigitBox(const std::string& n) {
    // Controls starting with these prefixes hold one character per box, so the test pattern puts a
    // single "*" in each.
    for (const char* p : {"txtZip", "lblNzip", "txtJzip", "txtMoney", "txtUKouza", "lblTotal", "lblTax"})
        if (startsWith(n, p)) return true;
    return false;
}

}  // namespace

OkuriRow fnOkuriTestRow(int code) {
    const OkuriLabelSpec* spec = fnOkuriLabelSpec(code);
    // External and unknown codes have no report to fill, so the row is empty.
    if (!spec || spec->family == OkuriFamily::External) return {};
    OkuriSlip blank;
    OkuriContext ctx;
    ctx.printSender = true;
    // The blank slip serves only to list the control names the real builders write; their values
    // are replaced below, and denno is skipped.
    const OkuriRow shape = spec->family == OkuriFamily::Sheet ? fnOkuriSheetRow(code, 1, blank, ctx, "")
                                                              : fnOkuriRow(code, blank, ctx);
    const std::string stars = "＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊";
    OkuriRow r;
    for (const auto& [name, value] : shape) {
        if (name == "denno") continue;
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The order of the tests matters. Mark boxes come first. Any name containing "tel" in any
        // case (txtTel, lblTel, txtJtel, txtMtel) gets twelve stars before the date and digit-box
        // rules are tried. Bar codes are left empty, and every remaining control gets sixteen
        // fullwidth stars.
        if (startsWith(name, "lblHktime") || name == "lblReizo" || name == "lblReito" || name == "lblHutuu" ||
            name == "lblKakitome")
            r[name] = kMark;
        else if (lower.find("tel") != std::string::npos)
            r[name] = "************";
        else if (name == "lblNen")
            r[name] = "****";
        else if (name == "lblTuki" || name == "lblHi" || name == "lblHday1" || name == "lblHday2")
            r[name] = "**";
        else if (isDigitBox(name))
            r[name] = "*";
        else if (startsWith(name, "BarCode") || startsWith(name, "CustomerBar"))
            r[name] = "";
        else
            r[name] = stars;
    }
    return r;
}

}  // namespace momiji::printing
