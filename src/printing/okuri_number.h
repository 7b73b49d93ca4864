#pragma once
// Tracking numbers (お問合わせ番号) of the carrier labels: the check-digit
// stepping shared by the label batch and the tracking-number entry, the
// numbering ranges of the self-numbered Japan Post labels in sysfile, and the
// numbers handed out to a batch printed on the carriers' pre-numbered stock.
//
// Numbers are texts of decimal digits, stored without hyphens.  Yamato,
// Sagawa and Japan Post numbers end in a check digit (the preceding digits
// modulo 7), so from one number to the next the base rises by one and the
// check digit by one, 6 wrapping to 0.  Kangaroo numbers (carriers 22, 23)
// have no check digit and simply count up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace momiji::printing {

// ---- numbers as text -----------------------------------------------------

// The text with its hyphens removed ("4001-2345-6736" -> "400123456736").
std::string fnOkurinoDigits(const std::string& text);
// True when the text is one or more digits 0-9 and nothing else.
bool fnIsOkurinoDigits(const std::string& digits);
// Shown with the mask "####-####-####": groups of four from the right, the
// leading zeros kept ("400123456736" -> "4001-2345-6736",
// "1000000005" -> "10-0000-0005").  Text that is not all digits is returned
// as it is.
std::string fnFormatOkurino(const std::string& digits);

// False for the carriers whose numbers have no check digit (22 and 23).
bool fnOkurinoHasCheckDigit(int hcode);

// The number that follows `number` on the carrier's stock, same length
// (longer only when the digits run over): with a check digit the base rises
// by one and the check digit by one (6 -> 0); without, the number + 1.
// "" when number is not all digits.
std::string fnStepOkurino(const std::string& number, bool checkDigit);
// The number of the n-th label (n >= 1) of a batch starting at first: first
// stepped n - 1 times.
std::string fnNthOkurino(const std::string& first, int n, bool checkDigit);

// ---- numbering ranges in sysfile (self-numbered labels) ---------------------

// Range kinds: 1 normal (sokuno/eokuno/lastno), 2 cash on delivery
// (dsokuno/deokuno/dlastno), 3 (mdsokuno/mdeokuno/mdlastno).
struct OkuriRange {
    std::string sokuno, eokuno, lastno;
};
// Reads the triple of the kind from sysfile (id 1); false when there is no
// such row or the kind is not 1..3.
bool fnReadOkuriRange(int kind, OkuriRange& range, std::string& err);
// The range is set: neither its first nor its last number is empty or 0.
bool fnOkuriRangeIsSet(const OkuriRange& range);
// The next number of the range: the first number when nothing was used yet,
// when the last used number is the end number, lies outside the range, or
// when the next one would run past the end; otherwise the last used number
// stepped once (keeping its length).
std::string fnNextOkurinoOf(const OkuriRange& range);
// fnNextOkurinoOf of the range read from sysfile ("" when it cannot be read).
std::string fnNextOkurino(int kind);

// Stores a drawn number at once, in a short transaction of its own: the
// range's last used number and the slip's tracking number with oflag = 1.
// Nothing is stored when either update fails.
bool fnStoreOkurino(int kind, int64_t denno, const std::string& number, std::string& err);

// ---- pre-numbered stock (frmOkurijoNo) --------------------------------------

// The typed pair checked against a batch of n labels: hyphens removed, the
// pair swapped when given in reverse order (text comparison), and the last
// number compared with the first stepped n - 1 times.
struct OkurinoPair {
    std::string first, last;  // digits, in order
    bool swapped = false;     // the boxes must show the pair swapped
    std::string expected;     // the last number the batch needs
    bool matches = false;
};
OkurinoPair fnCheckOkurinoPair(const std::string& typedFirst, const std::string& typedLast, int n, int hcode);

// Where a stored number goes on the screen (the list row of the slip).
using OkuriListSetter = std::function<void(int64_t denno, const std::string& okurino)>;

// Hands out the numbers to the slips of the batch in print order, starting at
// first, in one transaction: each slip's okurino is set, the list row told.
// A failure rolls everything back (the list is told only after the commit).
bool fnStorePrenumbered(const std::vector<int64_t>& dennos, const std::string& first, int hcode,
                        const OkuriListSetter& toList, std::string& err);

// The slip numbers the batch statement selects, in its order.
std::vector<int64_t> fnBatchDennos(const std::string& batchSql);

}  // namespace momiji::printing
