/*
 * Turns barcode data into a BarcodeSymbol of bar rectangles. encodeBarcode cleans the data for its
 * kind and passes it to zint through fromZint, which copies zint's vector rectangles and sorts
 * them by x. For Codabar, codabarData strips blanks and hyphens and frames the digits with
 * start/stop letters. For the Japan Post code, when zint fails with "Error 477", japanPostPattern
 * builds a 67-letter bar pattern with its check character, and japanPostSymbol turns that pattern
 * into rectangles in zint's geometry.
 */
#include "printing/report/barcode.h"

#include <zint.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace momiji::report {
namespace {

// Bars of the 19 character values: 0-9, "-", control codes CC1..CC8.
constexpr const char* kJapanBars[19] = {
    "FTT", "FFT", "FDA", "DFA", "FAD", "FTF", "DAF", "AFD", "ADF", "TFF",
    "TFT", "DAT", "DTA", "ADT", "TDA", "ATD", "TAD", "TTF", "FFF"};
// Indexes into kJapanBars: kCC1 + 1 and kCC1 + 2 are the control codes used for the letters K–T
// and U–Z.
constexpr int kHyphen = 10;
constexpr int kCC1 = 11;
constexpr int kCC4 = 14;  // filler

// Lets the unique_ptr free the zint symbol on every return path of fromZint, the error paths
// included.
struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// On failure it returns ok false, with error set and no bars; text is set in either case.
BarcodeSymbol fromZint(int symbology, const std::string& data, const std::string& text) {
    BarcodeSymbol out;
    out.text = text;
    std::unique_ptr<zint_symbol, ZintDeleter> s(ZBarcode_Create());
    if (!s) {
        out.error = "zint: out of memory";
        return out;
    }
    s->symbology = symbology;
    s->show_hrt = 0;  // the renderer prints the digits in the layout's font
    s->input_mode = DATA_MODE;
    // Return codes below ZINT_ERROR are warnings and still give a symbol; only codes from
    // ZINT_ERROR up, or a missing vector, count as failure.
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        s.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector) {
        out.error = s->errtxt;
        return out;
    }
    out.width = s->vector->width;
    out.height = s->vector->height;
    for (auto* r = s->vector->rectangles; r; r = r->next)
        out.bars.push_back(BarRect{r->x, r->y, r->width, r->height});
    // zint lists bars grouped by shape; keep them left to right.
    std::stable_sort(out.bars.begin(), out.bars.end(),
                     [](const BarRect& a, const BarRect& b) { return a.x < b.x; });
    out.ok = true;
    return out;
}

// Example: " a12-34b " becomes "A12-34B", which is framed because A and B are start/stop letters;
// the body "12-34" gives digits "1234", so the function returns "A1234B" with text "1234".
// "123-45" returns "A12345A".
std::string codabarData(const std::string& data, std::string& text) {
    std::string d;
    for (char c : data)
        if (c != ' ' && c != '\t') d += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto isStartStop = [](char c) { return c >= 'A' && c <= 'D'; };
    // At least two characters are required, so a lone "A" is not read as both start and stop; it
    // stays as the body.
    const bool framed = d.size() >= 2 && isStartStop(d.front()) && isStartStop(d.back());
    std::string body = framed ? d.substr(1, d.size() - 2) : d;
    // A tracking number may come with its display hyphens; the bars carry digits.
    std::string digits;
    for (char c : body)
        if (c != '-') digits += c;
    text = digits;
    return framed ? std::string(1, d.front()) + digits + d.back() : "A" + digits + "A";
}

}  // namespace

// Maps each character to values: digits to 0–9, the hyphen to 10, and each letter to a control
// code followed by a digit 0–9 (A–J after 11, K–T after 12, U–Z after 13). A letter therefore
// takes two of the 20 positions. Example: "1A" gives 1, 11, 0 and then 17 fillers of 14.
std::string japanPostPattern(const std::string& data, std::string* err) {
    std::vector<int> v;
    for (char raw : data) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c >= '0' && c <= '9') {
            v.push_back(c - '0');
        } else if (c == '-') {
            v.push_back(kHyphen);
        } else if (c >= 'A' && c <= 'J') {
            v.push_back(kCC1);
            v.push_back(c - 'A');
        } else if (c >= 'K' && c <= 'T') {
            v.push_back(kCC1 + 1);
            v.push_back(c - 'K');
        } else if (c >= 'U' && c <= 'Z') {
            v.push_back(kCC1 + 2);
            v.push_back(c - 'U');
        } else {
            if (err) *err = std::string("invalid character '") + raw + "'";
            return {};
        }
    }
    if (v.size() > 20) {
        // A letter whose control code is the 20th character: its digit is dropped.
        const bool straddles = v.size() == 21 && v[19] >= kCC1 && v[19] <= kCC1 + 2;
        if (!straddles) {
            if (err) *err = "data longer than 20 characters";
            return {};
        }
        v.pop_back();
    }
    while (v.size() < 20) v.push_back(kCC4);
    int sum = 0;
    for (int x : v) sum += x;
    // Example "1A": the sum is 1 + 11 + 0 + 17×14 = 250, and 250 % 19 = 3, so check = 16. A sum
    // that is a multiple of 19 gives 19, which the next line turns into 0.
    int check = 19 - sum % 19;
    if (check == 19) check = 0;
    // The pattern is 2 start letters, 20 × 3 character letters, 3 check letters and 2 stop
    // letters: 67 in all.
    std::string p = "FD";
    for (int x : v) p += kJapanBars[x];
    p += kJapanBars[check];
    p += "DF";
    return p;
}

// Each letter becomes one bar, 2 wide, at x = 4i. The width n*4-2 ends at the right edge of the
// last bar, so 67 letters give 266. Any letter other than F, A or D draws the tracker. An empty
// pattern gives ok false with no bars and no error text.
BarcodeSymbol japanPostSymbol(const std::string& pattern) {
    BarcodeSymbol s;
    const double n = static_cast<double>(pattern.size());
    s.width = n > 0 ? n * 4 - 2 : 0;
    s.height = 16;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const double x = static_cast<double>(i) * 4;
        switch (pattern[i]) {
        case 'F': s.bars.push_back({x, 0, 2, 16}); break;
        case 'A': s.bars.push_back({x, 0, 2, 10}); break;
        case 'D': s.bars.push_back({x, 6, 2, 10}); break;
        default: s.bars.push_back({x, 6, 2, 4}); break;
        }
    }
    s.ok = !pattern.empty();
    return s;
}

BarcodeSymbol encodeBarcode(BarcodeKind kind, const std::string& data) {
    if (kind == BarcodeKind::Codabar) {
        std::string text;
        const std::string framed = codabarData(data, text);
        // Text is empty for blank input and also for input of only start/stop letters and hyphens,
        // such as "A-A".
        if (text.empty()) {
            BarcodeSymbol s;
            s.error = "no data";
            return s;
        }
        return fromZint(BARCODE_CODABAR, framed, text);
    }
    // For the Japan Post kind only spaces are removed (tabs stay) and letters are upper-cased; the
    // same string serves as both data and text.
    std::string upper;
    for (char c : data)
        if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty()) {
        BarcodeSymbol s;
        s.error = "no data";
        return s;
    }
    BarcodeSymbol s = fromZint(BARCODE_JAPANPOST, upper, upper);
    // The rfind(…, 0) == 0 test checks the prefix. Only this error leads to the local encoder; if
    // that encoder also fails, zint's result and its error are returned.
    if (!s.ok && s.error.rfind("Error 477", 0) == 0) {
        // zint refuses a letter cut by the end of the symbol; the postal rule
        // keeps its control code, which our own encoder does.
        std::string why;
        const std::string p = japanPostPattern(upper, &why);
        if (!p.empty()) {
            BarcodeSymbol own = japanPostSymbol(p);
            own.text = upper;
            return own;
        }
    }
    return s;
}

}  // namespace momiji::report
