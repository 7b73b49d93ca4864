#pragma once
// The text of a file that a shop or another program wrote: UTF-8, Shift_JIS
// (code page 932) or UTF-16, found out by ICU's charset detection unless the
// caller names the encoding.  Line ends come back as LF whatever the file had
// (CR LF, LF or CR alone).
#include <string>

namespace momiji {

struct TextFile {
    std::string text;      // UTF-8, line ends LF, without a byte-order mark
    std::string encoding;  // what the bytes were read as: "UTF-8", "Shift_JIS", "UTF-16LE", "UTF-16BE"
    // When the bytes are no text of that encoding: the line (1-based, counted
    // as the file's own line ends count) and what is wrong there.
    int badLine = 0;
    std::string problem;
};

// Reads bytes as text.  encoding: "" to detect, else a name the operator
// typed ("utf-8", "utf8", "sjis", "shift_jis", "cp932", "utf-16", "utf-16le",
// "utf-16be"; case does not matter).  False with out.problem set (and
// out.badLine for a bad byte) when the bytes cannot be read so, or the name
// is none of those.
bool decodeTextFile(const std::string& bytes, const std::string& encoding, TextFile& out);

}  // namespace momiji
