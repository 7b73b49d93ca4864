#include "common/text_file.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/cp932.h"
#include "common/utf8.h"

namespace momiji {
namespace {

// The encodings by ICU's names.
constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kSjis = "Shift_JIS";
constexpr const char* kUtf16Le = "UTF-16LE";
constexpr const char* kUtf16Be = "UTF-16BE";

// The converter that reads each of them (code page 932 as Windows writes it).
const char* converterName(const std::string& encoding) {
    return encoding == kSjis ? "windows-31j" : encoding.c_str();
}

// A name the operator typed, as one of ours; "" when it is none.
std::string canonical(const std::string& typed) {
    std::string k;
    for (unsigned char c : typed)
        if (c != '-' && c != '_' && c != ' ') k += static_cast<char>(std::tolower(c));
    if (k == "utf8") return kUtf8;
    if (k == "sjis" || k == "shiftjis" || k == "cp932" || k == "windows31j" || k == "ms932") return kSjis;
    if (k == "utf16" || k == "utf16le") return kUtf16Le;
    if (k == "utf16be") return kUtf16Be;
    return {};
}

int linesIn(const icu::UnicodeString& text) {
    int line = 1;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.length() || text.charAt(i + 1) != u'\n'))) ++line;
    }
    return line;
}

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// Converts the whole buffer, stopping at the first byte sequence that is no
// character of the encoding: then badLine and what say where and which bytes.
bool convert(const std::string& encoding, const std::string& bytes, icu::UnicodeString& out, int& badLine,
             std::string& what) {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterDeleter> conv(ucnv_open(converterName(encoding), &err));
    if (U_FAILURE(err)) {
        what = encoding + " の変換器を開けません";
        return false;
    }
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    std::vector<UChar> buf(bytes.size() + 16);
    UChar* target = buf.data();
    const char* source = bytes.data();
    ucnv_toUnicode(conv.get(), &target, buf.data() + buf.size(), &source, bytes.data() + bytes.size(), nullptr,
                   true, &err);
    out = icu::UnicodeString(buf.data(), static_cast<int32_t>(target - buf.data()));
    if (U_SUCCESS(err)) return true;
    char invalid[32];
    int8_t n = sizeof invalid;
    UErrorCode e2 = U_ZERO_ERROR;
    ucnv_getInvalidChars(conv.get(), invalid, &n, &e2);
    std::string hex;
    for (int8_t i = 0; U_SUCCESS(e2) && i < n; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, "%s0x%02X", hex.empty() ? "" : " ", static_cast<unsigned char>(invalid[i]));
        hex += b;
    }
    badLine = linesIn(out);
    what = encoding + " として読めないバイト" + (hex.empty() ? std::string() : " (" + hex + ")") + " があります";
    return false;
}

// Characters a Japanese shop's text is made of: kana, kanji, full-width
// forms and the punctuation and signs of Japanese writing.
bool isJapaneseChar(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x2010 && c <= 0x203B) ||
           (c >= 0x2460 && c <= 0x24FF) || (c >= 0x2500 && c <= 0x257F) || (c >= 0x25A0 && c <= 0x26FF) ||
           c == 0x00A7 || c == 0x00B0 || c == 0x00B1 || c == 0x00D7 || c == 0x00F7;
}

bool allNonAsciiJapanese(const std::string& utf8) {
    for (char32_t c : toU32(utf8))
        if (c >= 0x80 && !isJapaneseChar(c)) return false;
    return true;
}

// ICU's confidence (0..100) for each of the two encodings a shop file is in.
void detect(const std::string& bytes, int& utf8, int& sjis) {
    utf8 = sjis = 0;
    UErrorCode err = U_ZERO_ERROR;
    UCharsetDetector* d = ucsdet_open(&err);
    if (U_FAILURE(err)) return;
    ucsdet_setText(d, bytes.data(), static_cast<int32_t>(bytes.size()), &err);
    int32_t found = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(d, &found, &err);
    for (int32_t i = 0; U_SUCCESS(err) && i < found; ++i) {
        UErrorCode e = U_ZERO_ERROR;
        const std::string name = ucsdet_getName(matches[i], &e);
        const int conf = ucsdet_getConfidence(matches[i], &e);
        if (name == kUtf8 && conf > utf8) utf8 = conf;
        if (name == kSjis && conf > sjis) sjis = conf;
    }
    ucsdet_close(d);
}

std::string toUtf8(const icu::UnicodeString& u) {
    std::string s;
    u.toUTF8String(s);
    return s;
}

// CR LF and CR alone become LF.
std::string unifyLineEnds(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') {
            out += s[i];
        } else {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        }
    }
    return out;
}

bool finish(const std::string& encoding, const std::string& bytes, TextFile& out) {
    out.encoding = encoding;
    icu::UnicodeString u;
    if (!convert(encoding, bytes, u, out.badLine, out.problem)) return false;
    out.text = fnNfc(unifyLineEnds(toUtf8(u)));
    return true;
}

}  // namespace

bool decodeTextFile(const std::string& bytesIn, const std::string& encoding, TextFile& out) {
    out = TextFile{};
    std::string bytes = bytesIn;
    std::string fromBom;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) fromBom = kUtf8;
    else if (bytes.compare(0, 2, "\xFF\xFE") == 0) fromBom = kUtf16Le;
    else if (bytes.compare(0, 2, "\xFE\xFF") == 0) fromBom = kUtf16Be;
    if (!fromBom.empty()) bytes.erase(0, fromBom == kUtf8 ? 3 : 2);

    if (!encoding.empty()) {
        std::string named = canonical(encoding);
        if (named.empty()) {
            out.problem = "文字コード '" + encoding + "' は扱えません (utf-8, sjis, utf-16 のどれかです)";
            return false;
        }
        // Plain "utf-16" follows the file's byte-order mark.
        if (fromBom == kUtf16Be && named == kUtf16Le && encoding.find_first_of("lL") == std::string::npos)
            named = kUtf16Be;
        return finish(named, bytes, out);
    }
    if (!fromBom.empty()) return finish(fromBom, bytes, out);

    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    if (ascii) return finish(kUtf8, bytes, out);

    // Both may read the same bytes: half-width kana in Shift_JIS ("ﾃｽ ﾄｳ")
    // are well-formed UTF-8 too.  ICU ranks the two; a short text that
    // ICU cannot call UTF-8 for certain goes to Shift_JIS unless its UTF-8
    // reading is Japanese text.
    TextFile asUtf8, asSjis;
    const bool utf8Ok = finish(kUtf8, bytes, asUtf8);
    const bool sjisOk = finish(kSjis, bytes, asSjis);
    int utf8Conf = 0, sjisConf = 0;
    detect(bytes, utf8Conf, sjisConf);
    if (utf8Ok && sjisOk) {
        const bool utf8 = utf8Conf >= 100 || (utf8Conf > sjisConf && allNonAsciiJapanese(asUtf8.text));
        out = utf8 ? asUtf8 : asSjis;
        return true;
    }
    if (utf8Ok) out = asUtf8;
    else if (sjisOk) out = asSjis;
    else out = utf8Conf > sjisConf ? asUtf8 : asSjis;  // report the bad byte of the likelier one
    return utf8Ok || sjisOk;
}

}  // namespace momiji
