/*
 * UTF-8 string helpers for the shop screens, where limits are counted in the widths `cp932Width`
 * gives and never mid-character. Trimming, byte cuts and right-alignment all work on the list that
 * `utf8Chars` returns, which holds each character's code point, byte offset and byte length. A cut
 * therefore always lands on a character boundary. `fnLeftB` and `fnRightB` move the part that fits
 * out of the caller's string and return it, while `leftB` and `rightB` work on a copy. CSV
 * splitting and the mobile-mail test work on raw bytes.
 */
#include "common/text.h"

#include "common/cp932.h"
#include "common/utf8.h"

namespace momiji {
namespace {

constexpr std::string_view kWideBlank = "\xE3\x80\x80";  // 　 U+3000

bool isBlank(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Searching resumes after the inserted text, so a replacement is never rescanned. For example,
// "aaaa" with part "aa" and with "a" gives "aa". An empty part would match at every position and
// never advance, so the text is returned unchanged.
std::string replaceAll(std::string text, std::string_view part, std::string_view with) {
    if (part.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(part, pos)) != std::string::npos) {
        text.replace(pos, part.size(), with);
        pos += with.size();
    }
    return text;
}

}  // namespace

std::string trimBlanksWide(const std::string& text) {
    const auto chars = utf8Chars(text);
    // b and e are character indices, not byte indices, and the blanks lie in [0,b) and [e,size).
    size_t b = 0, e = chars.size();
    while (b < e && isBlank(chars[b].cp)) ++b;
    while (e > b && isBlank(chars[e - 1].cp)) --e;
    if (b == e) return {};
    return text.substr(chars[b].pos, chars[e - 1].pos + chars[e - 1].len - chars[b].pos);
}

std::string fnDelStr(const std::string& text, const std::string& part) {
    if (text.empty() || part.empty()) return text;
    return replaceAll(text, part, "");
}

std::string fnDelCrLf(const std::string& text, int maxBytes) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\t') s += c;
    if (maxBytes > 0) return fnLeftB(s, maxBytes);
    return s;
}

// The full-width blank goes first as a three-byte sequence, and the ASCII blanks are then removed
// byte by byte.
std::string fnDelSpace(const std::string& text) {
    std::string s = replaceAll(text, kWideBlank, "");
    std::erase(s, ' ');
    return s;
}

std::string fnLeftB(std::string& text, int maxBytes) {
    int used = 0;
    size_t cut = 0;
    for (const auto& ch : utf8Chars(text)) {
        const int w = cp932Width(ch.cp);
        // The loop stops at the first character that does not fit, even if later narrower ones
        // would. If 'a' has width 1 and 'あ' width 2, then "aあb" with maxBytes 3 gives head "aあ"
        // and leaves "b". A maxBytes of 0 or less, or a first character that is too wide, gives an
        // empty head and leaves the text whole.
        if (used + w > maxBytes) break;
        used += w;
        cut = ch.pos + ch.len;
    }
    std::string head = text.substr(0, cut);
    text.erase(0, cut);
    return head;
}

std::string fnRightB(std::string& text, int maxBytes) {
    const auto chars = utf8Chars(text);
    int used = 0;
    // Starting at size() means that when nothing fits, the tail is empty and the text stays whole.
    size_t cut = text.size();
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        const int w = cp932Width(it->cp);
        if (used + w > maxBytes) break;
        used += w;
        cut = it->pos;
    }
    std::string tail = text.substr(cut);
    text.erase(cut);
    return tail;
}

std::string leftB(const std::string& text, int maxBytes) {
    std::string t = text;
    return fnLeftB(t, maxBytes);
}

std::string rightB(const std::string& text, int maxBytes) {
    std::string t = text;
    return fnRightB(t, maxBytes);
}

std::string fnRSet(const std::string& value, int width, const std::string& fill) {
    // The trimmed value becomes a single blank when empty; this happens before the width test.
    std::string v = trimBlanksWide(value);
    if (v.empty()) v = " ";
    if (width <= 0) return {};
    const auto chars = utf8Chars(v);
    const size_t w = static_cast<size_t>(width);
    // width counts characters, not byte widths. With width 3, "abcdef" gives "abc".
    if (chars.size() >= w) return v.substr(0, chars[w - 1].pos + chars[w - 1].len);
    std::string pad = " ";
    if (!fill.empty()) {
        const auto f = utf8Chars(fill);
        // Only the first character of fill is used, and an empty fill leaves the blank. For
        // example, "12" with width 5 and fill "0" gives "00012".
        pad = fill.substr(0, f[0].len);
    }
    std::string out;
    for (size_t i = chars.size(); i < w; ++i) out += pad;
    return out + v;
}

int fnSplitCsv(const std::string& line, std::vector<std::string>& fields,
               const std::string& separator) {
    // fields is reset even on an empty line, so the caller never sees earlier contents.
    fields.assign(1, std::string());
    if (line.empty()) return -1;
    const std::string sep = separator.empty() ? std::string(",") : separator;
    bool quoted = false;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            quoted = !quoted;
            ++i;
        } else if (!quoted && line.compare(i, sep.size(), sep) == 0) {
            fields.emplace_back();
            i += sep.size();
        } else {
            fields.back() += line[i];
            ++i;
        }
    }
    return static_cast<int>(fields.size());
}

// Mail domains of the Japanese mobile-phone mail services, each with its "@":
// NTT docomo (handset mail, the two mopera services, dwmail, BlackBerry),
// SoftBank's iPhone mail, SoftBank and the nine regional Vodafone domains,
// Disney Mobile, au (handset mail, business variant, former IDO), EMOBILE and
// WILLCOM (two).  Twenty-three in all.
const std::vector<std::string>& mobileMailDomains() {
    // Built on the first call and kept for the program's life; callers get a reference to the same
    // vector every time.
    static const std::vector<std::string> domains = {
        "@docomo.ne.jp",      "@mopera.ne.jp",      "@mopera.net",        "@dwmail.jp",
        "@docomo.blackberry.com",
        "@i.softbank.jp",
        "@softbank.ne.jp",    "@d.vodafone.ne.jp",  "@h.vodafone.ne.jp",  "@t.vodafone.ne.jp",
        "@c.vodafone.ne.jp",  "@r.vodafone.ne.jp",  "@k.vodafone.ne.jp",  "@n.vodafone.ne.jp",
        "@s.vodafone.ne.jp",  "@q.vodafone.ne.jp",
        "@disney.ne.jp",
        "@ezweb.ne.jp",       "@biz.ezweb.ne.jp",   "@ido.ne.jp",
        "@emnet.ne.jp",
        "@pdx.ne.jp",         "@willcom.com",
    };
    return domains;
}

bool fnIsMobileMail(const std::string& address) {
    // The first domain found anywhere in the address returns true, so an empty address gives
    // false.
    for (const auto& d : mobileMailDomains())
        if (address.find(d) != std::string::npos) return true;
    return false;
}

}  // namespace momiji
