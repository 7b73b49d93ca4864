#pragma once
// What goes onto each carrier label (送り状): the label of every carrier
// code, one slip as the labels read it, and the print row of a label — the
// value of every control of its layout, already shaped (postal-code boxes,
// date parts, remarks cut in code-page-932 bytes, time-slot and cool marks,
// cash-on-delivery amounts dealt into boxes, tracking numbers).  No widget
// here: the label reports (rpt_okuri.h) only copy a row into their controls.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace momiji::printing {

// ---- the labels ------------------------------------------------------------

enum class OkuriFamily {
    RecordSet,  // pre-numbered label stock: one page per slip of the batch
    Sheet,      // self-numbered Japan Post sheet: 1, 2 or 4 labels per page
    External,   // printed by the suite program "Lb008.exe" (codes 9, 10)
};

struct OkuriLabelSpec {
    int code = 0;              // carrier code (jyuden.hcode)
    const char* report = "";   // layout name: layouts/<report>.rpt ("" for External)
    const char* title = "";    // report caption and print job name
    OkuriFamily family = OkuriFamily::RecordSet;
    int perSheet = 1;          // labels per page
    int rangeKind = 0;         // numbering range of a sheet (1, 2, 3); 0 = pre-numbered stock
};

// The label of a carrier code; nullptr for a code without a label.
const OkuriLabelSpec* fnOkuriLabelSpec(int code);
// Every label, in carrier-code order.
const std::vector<OkuriLabelSpec>& okuriLabelSpecs();

// ---- the data a label reads ------------------------------------------------

struct OkuriParty {
    std::string zip, adr1, adr2, adr3, adr4, name, tel, keitai;
    // The phone printed: tel, or the mobile phone when tel is empty.
    std::string phone() const;
};

// The shop (sysfile id=1): sender data and the cash-on-delivery account.
struct OkuriShop {
    OkuriParty party;  // name, zip, adr1..adr4, tel
    int otodoke = 0;
    std::string acount1, acount2, acount3, kanyu, mdsdcode;
    int ypkbn = 0;
};
OkuriShop fnLoadOkuriShop();

// One slip with its consignee (m: the customer of omcode) and ordering
// customer (jm: the customer of mcode).
struct OkuriSlip {
    int64_t denno = 0;
    int hcode = 0;
    int jday = 0, sday = 0, haiday = 0, htime = 0;
    int gift = 0, chilled = 0, kakitome = 0, rcode = 0, daikbn = 0;
    int saizu = 0;      // weight class in grams (2000 .. 30000)
    int hakosaizu = 0;  // box size code (60 .. 170)
    int flnama = 0, flkoware = 0, flbin = 0, flsakasama = 0, flmoti = 0, fldou = 0, sokutatu = 0;
    int64_t total = 0, taxtotal = 0, utax = 0;
    std::string omemo, obikou2, okurino;
    OkuriParty consignee, orderer;
    // Goods of the first two lines (zgname, else the goods name), uncut.
    std::string gname1, gname2;
    // fnOkuriGname's goods name (uncut).
    std::string jpGname;
    // Time-slot names of htime from hktime code 1 and code 2 ("" for none).
    std::string hkname1, hkname2;
};

// Reads one slip; false when the slip or one of its customer rows is missing.
bool fnLoadOkuriSlip(int64_t denno, OkuriSlip& out);

// What every label of a batch shares.
struct OkuriContext {
    bool printSender = false;  // sender choice at index 1
    OkuriShop shop;
};

// ---- print rows ------------------------------------------------------------

// Control name → value.  A row names every data control of its label; a
// control the row leaves empty prints nothing.
using OkuriRow = std::map<std::string, std::string>;

// The row of a record-set label (pre-numbered stock) for one slip.  Holds
// also "denno" (no control: the slip the page prints).
OkuriRow fnOkuriRow(int code, const OkuriSlip& slip, const OkuriContext& ctx);

// The controls of sheet position 1..4 for one slip; number = the tracking
// number drawn for it (digits).  Control names carry the position: see
// fnSheetControl.
OkuriRow fnOkuriSheetRow(int code, int position, const OkuriSlip& slip, const OkuriContext& ctx,
                         const std::string& number);

// The name of a sheet control at a position: the position's digit appended,
// after "_" when the name ends in a digit ("txtName" → "txtName2",
// "txtAdr1" → "txtAdr1_2").  The layouts write these names as "txtName#"
// and "txtAdr1_#".
std::string fnSheetControl(const std::string& base, int position);

// The test-print row of a label: every control of a normal row filled with
// the fill pattern (texts full-width asterisks, digit and amount boxes "*",
// phones "************", mark boxes "○").  Sheets fill position 1.
OkuriRow fnOkuriTestRow(int code);

// ---- shared value rules ----------------------------------------------------

// Seven postal-code boxes: hyphens removed, one character per box (missing
// characters leave their boxes empty).
std::vector<std::string> fnZipBoxes(const std::string& zip);

// Year, month and day digits of a yyyymmdd date ("" each when 0).
struct DateParts {
    std::string year, month, day;
};
DateParts fnDateParts(int ymd);

// A tracking number shown with the mask "####-####-####": digits fill the
// groups from the right, leading zeros kept, no hyphen before the first digit.
std::string fnOkuriNoText(const std::string& number);

// "料金別納" for 1, "料金後納" for 2 and 3, else "".
std::string fnRyoukinKbnName(int rcode);

// " 2kg" … "30kg" for the weight classes in grams; "" for any other value.
std::string fnWeightText(int grams);

// Handling and cool marks of a carrier code (see fnOkuriMark).
std::string fnOkuriMarkText(const OkuriSlip& slip);

// ---- helper values read from the database ----------------------------------

// The goods name of a slip for the Japan Post labels: the first line's goods
// name (goods rows of gkubun 0, or the free text of a free-text line), cut
// to width bytes when width > 0.
std::string fnOkuriGname(int64_t denno, int width = 0);

// The name of a time slot: hktime of that table code (1: Japan Post,
// 2: Sagawa, Kangaroo and the transfer labels).  "" when htime is 0 or unknown.
std::string fnHaisouTimeName(int htime, int table = 1);

// The handling and cool marks of a slip as one text ("チルド なまもの " …).
std::string fnOkuriMark(int64_t denno);

}  // namespace momiji::printing
