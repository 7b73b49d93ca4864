#pragma once
// Japanese text in code page 932 (Shift_JIS as Windows writes it).
//
// Text is UTF-8 everywhere in the program; field limits in the database and on
// printed forms are byte limits of code page 932, and the files exchanged with
// shops and carriers are Shift_JIS.  All conversions go through ICU.
#include <string>

namespace momiji {

// Byte width in code page 932: full-width characters 2, ASCII and half-width
// katakana 1.  A character that has no code page 932 form counts 2 (it is
// written as a full-width substitute, see toCp932).
int fnLenB(const std::string& utf8);

// Byte width of one code point (1 or 2), as fnLenB counts it.
int cp932Width(char32_t cp);

// UTF-8 → code page 932.  −〜—‖¢¬¥ are written in their Windows forms
// (－～―∥￠￢￥); a character without any code page 932 form becomes the
// full-width "？" so that the byte count stays what fnLenB said.
std::string toCp932(const std::string& utf8);

// Code page 932 → UTF-8.  Bytes that are not valid code page 932 become U+FFFD.
std::string fromCp932(const std::string& bytes);

// True when the bytes are well-formed UTF-8 (plain ASCII included).  Shift_JIS
// text with any double-byte character is practically never well-formed UTF-8.
bool looksLikeUtf8(const std::string& bytes);

// Text of a file that may be UTF-8 (with or without BOM) or Shift_JIS, as UTF-8.
std::string fromCp932OrUtf8(const std::string& bytes);

// The text in composed form (Unicode NFC): "か" + U+3099 → "が".  Applied
// where text enters (typing and paste, files, mails) so that comparisons,
// byte counts and Shift_JIS exports agree on one form.
std::string fnNfc(const std::string& utf8);

// Full-width → half-width (letters, digits, signs, katakana: "ガ" → "ｶﾞ",
// the ideographic space → " ").  ￠￢￣￤￥ stay full-width: code page 932 has
// no half-width form of them.
std::string fnNarrow(const std::string& utf8);

// Half-width → full-width ("ｶﾞ" → "ガ", "A" → "Ａ", " " → "　").
std::string fnWide(const std::string& utf8);

// Katakana → hiragana and hiragana → katakana (full-width forms).
std::string fnHiragana(const std::string& utf8);
std::string fnKatakana(const std::string& utf8);

}  // namespace momiji
