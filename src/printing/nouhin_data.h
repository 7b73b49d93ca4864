#pragma once
// The contents of a delivery note (納品書): one slip with its orderer,
// consignee and goods lines, the texts of the note kept per payment method,
// the shop's note settings, and the print rows that fill the controls of the
// note layouts rptNouhinA4v2 (with amounts) and rptNouhinA4 (without).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace momiji::printing {

inline constexpr const char* kFreeGoodsCode = "xZa9s8d7f6Zx";  // goods name typed into zgname
inline constexpr int kNoteNameBytes = 50;                    // goods names are cut to 50 bytes

struct NoteCustomer {
    std::string code, zip, adr1, adr2, adr3, adr4, name, tel, keitai, mail, kmail;
    int sex = 0;  // 3 = a company
};

struct NoteLine {
    int line = 0;
    std::string gcode;
    std::string gname;  // goods name (or the typed name of a free line), uncut
    std::string unit;
    int64_t suu = 0, tanka = 0, total = 0;
};

struct NoteSlip {
    int64_t denno = 0;
    int jday = 0, sday = 0;
    int pcode = 0;
    int64_t dtotal = 0, taxtotal = 0;
    std::string dmemo1, dmemo2;   // delivery-note remarks (memo2, nbikou2)
    std::string memo3, dbikou2;   // order remarks
    std::string omemo, obikou2;   // label remarks (memo, obikou2)
    std::string otherno;          // a shopping mall's order number
    NoteCustomer orderer;         // jyuden.mcode
    NoteCustomer consignee;       // jyuden.omcode
    std::vector<NoteLine> lines;  // in line order
};

// Reads one slip with its lines (the note statement, one record per goods
// line).  False when the slip has no lines to print or its customers are
// missing; err then tells why.
bool fnLoadNoteSlip(int64_t denno, NoteSlip& out, std::string& err);

// Title, twelve header lines and five footer lines of a payment method and
// note kind (nouhin2; kubun 0 with amounts, 1 without).  Empty texts when the
// shop has not set them.
struct NoteTexts {
    std::string title;
    std::array<std::string, 12> header;
    std::array<std::string, 5> footer;
};
NoteTexts fnLoadNoteTexts(int pcode, int kubun);

// The shop's note settings (nouhin row 1) and its own lines (sysfile
// naire1..naire12), read once per batch.
//   jname, tel  the shop's name and telephone above its lines (when set)
//   minus       1: negative amounts are printed with "▲" instead of "-"
//   oheader1/2  captions of the orderer and delivery blocks
//               (default "ご注文者" / "お届け先")
//   no2         1: a shopping mall's order number is printed under the slip number
//   hkbn0..6    1 leaves out: customer codes, phone numbers, goods codes,
//               the order date, the remarks, the payment method, the logo
//   outnaire    1: a payment method without header lines of its own prints
//               the shop's lines naire1..naire12 instead
struct NoteSettings {
    std::string jname, tel;
    int minus = 0;
    std::string oheader1, oheader2;
    int no2 = 0;
    std::array<int, 7> hkbn{};
    int outnaire = 0;
    std::string imgPath;
    std::array<std::string, 12> naire;
};
NoteSettings fnLoadNoteSettings();

enum NoteHide : int {
    kHideCodes = 0,
    kHidePhones = 1,
    kHideGoodsCodes = 2,
    kHideOrderDate = 3,
    kHideRemarks = 4,
    kHidePayment = 5,
    kHideLogo = 6,
};

// The payment method's text on the note: 1/10 "郵便振替", 2 "代金引換",
// 3/11 "銀行振込", 4/8 "クレジットカード", 6 "郵便振替、コンビニエンスストア決済",
// 9 "NP後払い", any other code the name of the payment method (bunrui kind 1).
std::string fnNotePayText(int pcode);

// Name with its honorific: "御中" for a company (sex 3), else "様".
std::string fnHonorific(const std::string& name, int sex);

// "¥1,234" (negative: "-¥800", or "▲¥800" with the shop's minus setting).
std::string fnNoteYen(int64_t amount, bool triangle);

struct NoteOptions {
    bool withAmounts = true;  // rptNouhinA4v2
    bool mail = false;        // print the orderer's mail address
    int titleKbn = 0;         // 1: a reprint, "（再発行）" after the title
};

// What each control of a note receives: the page header and footer once per
// page, one map per goods line for the detail.
struct NotePrintRows {
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> lines;
    std::map<std::string, std::string> footer;
    std::string picture;  // logo file for Image1, "" when none or missing
    std::vector<std::string> hidden;  // controls left off the page
};
NotePrintRows fnNoteRows(const NoteSlip& slip, const NoteTexts& texts, const NoteSettings& settings,
                         const NoteOptions& options);

// The 33 captions of the delivery-note CSV file, and the values of one goods
// line in the same order.
const std::vector<std::string>& noteCsvHeader();
std::vector<std::string> fnNoteCsvValues(const NoteSlip& slip, const NoteLine& line);

}  // namespace momiji::printing
