/*
 * Converts text between UTF-8 and code page 932 with ICU's windows-31j converter. It also measures
 * text in code page 932 bytes, applies NFC, and changes width and kana kind with ICU
 * transliterators. encodeOne carries the encoding side: it first swaps a few Unicode forms for
 * their Windows look-alikes, and both cp932Width and toCp932 build on it. The converter and the
 * transliterators are created on first use and kept per thread. When ICU fails, each function
 * falls back to a fixed result instead of reporting an error.
 */
#include "common/cp932.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

#include "common/utf8.h"

namespace momiji {
namespace {

// ICU's windows-31j has no mapping for these Unicode forms, which Japanese
// text from mails and other systems often carries; Windows writes their
// look-alikes instead.
char32_t windowsForm(char32_t cp) {
    // Only the encoding side uses this mapping, so fromCp932 does not turn these look-alikes back
    // into the forms they replaced.
    switch (cp) {
    case 0x2212: return 0xFF0D;  // − → －
    case 0x301C: return 0xFF5E;  // 〜 → ～
    case 0x2014: return 0x2015;  // — → ―
    case 0x2016: return 0x2225;  // ‖ → ∥
    case 0x00A2: return 0xFFE0;  // ¢ → ￠
    case 0x00AC: return 0xFFE2;  // ¬ → ￢
    case 0x00A5: return 0xFFE5;  // ¥ → ￥
    default: return cp;
    }
}

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterDeleter>;

// One converter per thread; ICU converters keep state and are not shared.
UConverter* converter() {
    // The lambda runs once per thread. The STOP callback turns a code point with no mapping into
    // an error, not a substitute byte, so encodeOne can return empty for it.
    thread_local ConverterPtr conv = [] {
        UErrorCode err = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-31j", &err));
        // A null converter is kept for the thread, and no later call in that thread retries
        // opening it.
        if (U_FAILURE(err) || !c) return ConverterPtr();
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &err);
        return c;
    }();
    return conv.get();
}

// Code page 932 bytes of one code point; empty when it has none.
std::string encodeOne(char32_t cp) {
    cp = windowsForm(cp);
    // An ASCII code point is its own single byte, so it needs no converter.
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    UConverter* c = converter();
    if (!c) return {};
    UChar buf[2];
    int32_t n = 0;
    if (cp <= 0xFFFF) {
        buf[n++] = static_cast<UChar>(cp);
    } else {
        // A code point above U+FFFF needs a surrogate pair. For example, U+20B9F becomes D842
        // DF9F.
        buf[n++] = U16_LEAD(cp);
        buf[n++] = U16_TRAIL(cp);
    }
    char out[8];
    UErrorCode err = U_ZERO_ERROR;
    // Clears any state left behind by an earlier call that stopped on a code point with no
    // mapping.
    ucnv_resetFromUnicode(c);
    int32_t len = ucnv_fromUChars(c, out, sizeof out, buf, n, &err);
    if (U_FAILURE(err) || len <= 0) return {};
    return std::string(out, static_cast<size_t>(len));
}

// Walks the code points of UTF-8 text; a malformed byte is passed as U+FFFD.
template <class F>
void forEachCodePoint(const std::string& s, F&& f) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t len = static_cast<int32_t>(s.size());
    int32_t i = 0;
    while (i < len) {
        UChar32 c;
        U8_NEXT(p, i, len, c);
        // U8_NEXT still advances past the malformed bytes, so the loop always ends.
        if (c < 0) c = 0xFFFD;
        f(static_cast<char32_t>(c));
    }
}

icu::UnicodeString toUnicode(const std::string& utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// which selects the cache slot (0 to 3). Each public caller passes its own fixed slot, so every
// slot holds one id. A failed creation leaves the slot null and is tried again on the next call,
// and the text comes back unchanged meanwhile.
std::string transliterate(const std::string& utf8, const char* id, int which) {
    // Transliterators are not safe to share between threads; keep one per
    // thread and kind.
    thread_local std::unique_ptr<icu::Transliterator> cache[4];
    auto& t = cache[which];
    if (!t) {
        UErrorCode err = U_ZERO_ERROR;
        t.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id),
                                                     UTRANS_FORWARD, err));
        if (U_FAILURE(err)) t.reset();
    }
    if (!t) return utf8;
    icu::UnicodeString u = toUnicode(utf8);
    t->transliterate(u);
    return toUtf8(u);
}

}  // namespace

int cp932Width(char32_t cp) {
    if (cp < 0x80) return 1;
    // This range is taken as one byte without asking the converter.
    if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana and signs
    std::string b = encodeOne(cp);
    // A code point with no mapping, or any code point when the converter is missing, counts as 2
    // bytes.
    return b.size() == 1 ? 1 : 2;
}

int fnLenB(const std::string& utf8) {
    int n = 0;
    // For example, "ｱa" gives 2 and "あa" gives 3. A malformed byte arrives as U+FFFD and counts as
    // 2.
    forEachCodePoint(utf8, [&](char32_t cp) { n += cp932Width(cp); });
    return n;
}

std::string toCp932(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            return;
        }
        std::string b = encodeOne(cp);
        if (b.empty()) b = "\x81\x48";  // ？
        out += b;
    });
    return out;
}

std::string fromCp932(const std::string& bytes) {
    UConverter* c = converter();
    // Without a converter the bytes come back unchanged. A failed conversion gives "".
    if (!c) return bytes;
    // Clears any partial multi-byte state left in this thread's converter by an earlier call.
    ucnv_resetToUnicode(c);
    UErrorCode err = U_ZERO_ERROR;
    icu::UnicodeString u(bytes.data(), static_cast<int32_t>(bytes.size()), c, err);
    if (U_FAILURE(err)) return {};
    return toUtf8(u);
}

// Empty and pure-ASCII input both pass.
bool looksLikeUtf8(const std::string& bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t len = static_cast<int32_t>(bytes.size());
    int32_t i = 0;
    while (i < len) {
        UChar32 c;
        U8_NEXT(p, i, len, c);
        if (c < 0) return false;
    }
    return true;
}

// The order is: a UTF-8 mark first, then any text that is valid UTF-8 as it stands, and only
// otherwise code page 932. Code page 932 bytes that also happen to be valid UTF-8 are therefore
// read as UTF-8.
std::string fromCp932OrUtf8(const std::string& bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        // A UTF-8 mark over bytes that are not all UTF-8: the bad ones read
        // as U+FFFD, as fromCp932 reads bytes it cannot convert.
        const std::string rest = bytes.substr(3);
        return looksLikeUtf8(rest) ? rest : fromU32(toU32(rest));
    }
    if (looksLikeUtf8(bytes)) return bytes;
    return fromCp932(bytes);
}

std::string fnNfc(const std::string& utf8) {
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
    if (U_FAILURE(err) || !nfc) return utf8;
    const icu::UnicodeString u = toUnicode(utf8);
    // Text that is already NFC is returned as it is, without converting back. Any ICU failure also
    // returns the input unchanged.
    if (nfc->isNormalized(u, err) && U_SUCCESS(err)) return utf8;
    err = U_ZERO_ERROR;
    const icu::UnicodeString n = nfc->normalize(u, err);
    return U_FAILURE(err) ? utf8 : toUtf8(n);
}

std::string fnNarrow(const std::string& utf8) {
    // The filter leaves ￠, ￢, ￣, ￤ and ￥ full-width. Other full-width forms narrow, so "ＡＢ１"
    // becomes "AB1".
    return transliterate(utf8, "[^\\uFFE0\\uFFE2\\uFFE3\\uFFE4\\uFFE5] Fullwidth-Halfwidth", 0);
}

std::string fnWide(const std::string& utf8) {
    // For example, "AB1" becomes "ＡＢ１".
    return transliterate(utf8, "Halfwidth-Fullwidth", 1);
}

std::string fnHiragana(const std::string& utf8) {
    // For example, "カナ" becomes "かな".
    return transliterate(utf8, "Katakana-Hiragana", 2);
}

std::string fnKatakana(const std::string& utf8) {
    return transliterate(utf8, "Hiragana-Katakana", 3);
}

}  // namespace momiji
