#pragma once
// The barcode element of the layouts: the Japan Post customer barcode and
// NW-7 (Codabar) for tracking numbers.  zint encodes; the result is a list of
// bar rectangles that the renderer scales into the control's box.
#include <string>
#include <vector>

#include "printing/report/report_layout.h"

namespace momiji::report {

struct BarRect {
    double x = 0, y = 0, width = 0, height = 0;  // symbol units, y downwards
    bool operator==(const BarRect&) const = default;
};

struct BarcodeSymbol {
    bool ok = false;
    std::string error;       // zint's text ("Error 477: ...") or ours
    double width = 0;        // extent of the whole symbol in symbol units
    double height = 0;
    std::vector<BarRect> bars;
    std::string text;        // the human-readable text (data without start/stop)
};

// Encodes data for the symbology.  Codabar data without start/stop characters
// gets "A" at both ends; hyphens of a tracking number are dropped.
BarcodeSymbol encodeBarcode(BarcodeKind kind, const std::string& data);

// The Japan Post customer barcode as 67 bar letters: F long bar, A ascender,
// D descender, T tracker (start "FD", 20 characters of 3 bars, the check
// character, stop "DF").  Our own encoder, used where zint refuses a symbol
// whose last letter only half fits: Japan Post then keeps the letter's control
// code in the last position and drops its digit.  Empty with err set for data
// that cannot be encoded.
std::string japanPostPattern(const std::string& data, std::string* err = nullptr);

// Bars of a pattern from japanPostPattern in zint's geometry (bar width 2,
// pitch 4, long bars 16 high, short parts 10, tracker 4).
BarcodeSymbol japanPostSymbol(const std::string& pattern);

}  // namespace momiji::report
