#pragma once
// Print offsets per document (table offset): the small shift of every
// printed field that each printer needs on pre-printed label stock and
// transfer forms.  Millimetres with one decimal.
#include <string>

namespace momiji::printing {

// Document families of the offset table.
inline constexpr int kOffsetLabel = 0;     // carrier labels, code = carrier code
inline constexpr int kOffsetTransfer = 2;  // postal transfer form, code 1

struct PrintOffset {
    double top = 0;
    double left = 0;
    double hight = 0;
};

// Reads the offsets of a document.  False when it has no row: such a
// document cannot be printed until the offsets dialog was confirmed once.
bool fnLoadOffset(int kubun, int code, PrintOffset& out);

// Stores the offsets of a document, adding its row when missing, in one
// transaction.  False with the reason in err.
bool fnSaveOffset(int kubun, int code, const PrintOffset& offset, std::string& err);

// "##0.0": one decimal, rounded half away from zero.
std::string fnFormatOffset(double mm);

// The top and left boxes on leaving: empty is 0, the value is held within
// -30..30 and shown "##0.0".
std::string fnOffsetBoxText(const std::string& text);
// The height box on leaving: empty becomes "0".
std::string fnHightBoxText(const std::string& text);

// Top or left margin of the transfer form in twips: offset x 56.7 + 300 when
// the offset is -5 mm or more, else 300.
double fnTransferMargin(double offsetMm);

}  // namespace momiji::printing
