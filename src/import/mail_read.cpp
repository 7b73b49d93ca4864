// Reading a stored mail: its header texts and its plain-text body, decoded
// to UTF-8.
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <vmime/contentTypeField.hpp>
#include <vmime/vmime.hpp>

#include "common/cp932.h"
#include "common/str_util.h"
#include "import/mail_layer.h"
#include "import/mail_vmime.h"

namespace momiji::importer {

namespace {

// Strips spaces, tabs, CR and LF from both ends. Text made only of these becomes empty.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// ICU conversion with U+FFFD for what cannot be decoded.
std::string icuToUtf8(const std::string& bytes, const char* name) {
    // If ICU does not know the name, the result is an empty string, not the input.
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(name, &err);
    if (U_FAILURE(err) || !conv) return {};
    icu::UnicodeString u(bytes.data(), static_cast<int32_t>(bytes.size()), conv, err);
    ucnv_close(conv);
    std::string out;
    u.toUTF8String(out);
    return out;
}

bool hasHighBytes(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Text whose character set is unknown: ISO-2022-JP when it carries its
// escapes, UTF-8 when it reads as such, else code page 932.
std::string guessToUtf8(const std::string& bytes) {
    // ESC $ and ESC ( begin ISO-2022-JP designations. This test comes first because that encoding
    // is 7-bit and would pass the ASCII check below.
    if (bytes.find("\x1b$") != std::string::npos || bytes.find("\x1b(") != std::string::npos)
        return icuToUtf8(bytes, "ISO-2022-JP");
    // Pure ASCII is returned as it is.
    if (!hasHighBytes(bytes) || looksLikeUtf8(bytes)) return bytes;
    return fromCp932(bytes);
}

// CR LF line ends throughout (the body is read line by line at CR LF).
std::string crlf(const std::string& s) {
    // CR, LF and CR LF all become CR LF. Example: "a\rb\nc\r\nd" gives "a\r\nb\r\nc\r\nd". The
    // reserve allows about one line end per sixteen bytes.
    std::string out;
    out.reserve(s.size() + s.size() / 16);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Fields are kept in file order. find returns the first field with the name, or empty, and has
// tells a missing field from an empty one.
struct RawHeader {
    std::vector<std::pair<std::string, std::string>> fields;  // lower-case name, unfolded value
    std::string find(const std::string& name) const {
        for (const auto& f : fields)
            if (f.first == name) return f.second;
        return {};
    }
    bool has(const std::string& name) const {
        return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
    }
};

// Printable ASCII other than the colon, the characters a header field name may use.
bool isFieldNameChar(unsigned char c) { return c > 32 && c < 127 && c != ':'; }

// Splits the header off a raw mail.  False when the text does not begin like
// a mail (a header field, or an mbox "From " line).
bool parseRawHeader(const std::string& raw, RawHeader& out) {
    size_t pos = 0;
    // An mbox "From " first line is skipped. Without a following newline, the text is not taken as
    // a mail.
    if (raw.compare(0, 5, "From ") == 0) {
        pos = raw.find('\n');
        if (pos == std::string::npos) return false;
        ++pos;
    }
    bool any = false;
    while (pos < raw.size()) {
        size_t eol = raw.find('\n', pos);
        if (eol == std::string::npos) eol = raw.size();
        std::string line = raw.substr(pos, eol - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = eol + 1;
        // The first empty line ends the header.
        if (line.empty()) break;
        // A line starting with a space or tab continues the previous field. As the very first
        // line, it means the text is not a mail.
        if (line[0] == ' ' || line[0] == '\t') {
            if (!any) return false;
            out.fields.back().second += line;  // unfolding keeps the white space
            continue;
        }
        size_t colon = line.find(':');
        // Before the first field, a line that is not a field rejects the whole text. After it,
        // such lines are only skipped.
        if (colon == 0 || colon == std::string::npos) {
            if (!any) return false;
            continue;  // a stray line inside the header: skipped
        }
        bool nameOk = true;
        for (size_t i = 0; i < colon; ++i)
            if (!isFieldNameChar(static_cast<unsigned char>(line[i]))) nameOk = false;
        if (!nameOk) {
            if (!any) return false;
            continue;
        }
        // The value keeps the blank after the colon. Callers trim it.
        out.fields.emplace_back(toLowerAscii(line.substr(0, colon)), line.substr(colon + 1));
        any = true;
    }
    return any;
}

// Decodes vmime's encoded words into one UTF-8 string, one charset conversion per run of words.
std::string wordsToUtf8(const vmime::text& t) {
    // Neighbouring words of one character set are joined before decoding:
    // some mailers split a multibyte character or an ISO-2022-JP escape
    // sequence over two encoded words.
    std::string out, buf, cs;
    bool have = false;
    auto flush = [&] {
        if (have) out += fnMailCharsetToUtf8(buf, cs);
        buf.clear();
        have = false;
    };
    for (size_t i = 0; i < t.getWordCount(); ++i) {
        auto w = t.getWordAt(i);
        std::string wcs = w->getCharset().getName();
        // Charset names are compared ignoring case. Example: words in ISO-2022-JP, iso-2022-jp and
        // us-ascii are decoded in two conversions, the first two words joined.
        if (have && toLowerAscii(wcs) != toLowerAscii(cs)) flush();
        cs = wcs;
        buf += w->getBuffer();
        have = true;
    }
    flush();
    return out;
}

// '"name" <address>' or the bare address of the first mailbox of a field.
std::string addressText(const std::string& raw) {
    // The first group or mailbox with an address or a name wins. A group stands for its first
    // member, and an empty group is passed over.
    try {
        vmime::addressList list;
        list.parse(raw);
        for (size_t i = 0; i < list.getAddressCount(); ++i) {
            auto addr = list.getAddressAt(i);
            std::shared_ptr<vmime::mailbox> mbox;
            if (addr->isGroup()) {
                auto group = vmime::dynamicCast<vmime::mailboxGroup>(addr);
                if (group->getMailboxCount() == 0) continue;
                mbox = group->getMailboxAt(0);
            } else {
                mbox = vmime::dynamicCast<vmime::mailbox>(addr);
            }
            std::string email = mbox->getEmail().toString();
            std::string name = trimmed(wordsToUtf8(mbox->getName()));
            if (email.empty() && name.empty()) continue;
            if (name.empty()) return email;
            return "\"" + name + "\" <" + email + ">";
        }
    } catch (const vmime::exception&) {
    }
    // This is reached when vmime cannot parse the field or finds no usable mailbox. The whole
    // field is then decoded as header text.
    return trimmed(fnDecodeMailHeader(raw));
}

// Removes tags and decodes six common entities; other entities stay as written. Source line ends
// are dropped, and br, </p>, </div> and </tr> become line ends. A '<' with no closing '>' ends the
// output there.
std::string stripHtml(const std::string& html) {
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        if (html[i] == '<') {
            size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            // Up to four characters after '<' are compared. For example, "<BR/>" gives "br/" and
            // "</div>" gives "/div".
            std::string tag = toLowerAscii(html.substr(i + 1, std::min<size_t>(end - i - 1, 4)));
            if (tag.rfind("br", 0) == 0 || tag.rfind("/p", 0) == 0 || tag.rfind("/div", 0) == 0 ||
                tag.rfind("/tr", 0) == 0)
                out += "\n";
            i = end + 1;
            continue;
        }
        if (html[i] == '&') {
            static const std::pair<const char*, const char*> entities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&#39;", "'"}};
            bool done = false;
            for (const auto& [ent, rep] : entities) {
                size_t n = std::char_traits<char>::length(ent);
                if (html.compare(i, n, ent) == 0) {
                    out += rep;
                    i += n;
                    done = true;
                    break;
                }
            }
            if (done) continue;
        }
        if (html[i] != '\r' && html[i] != '\n') out += html[i];
        ++i;
    }
    return out;
}

// The decoded bytes of a part's body and its character set.
std::string partText(const vmime::bodyPart& part) {
    // The contents are extracted through vmime's content handler. The charset stays empty when
    // Content-Type has none, and fnMailCharsetToUtf8 then guesses.
    std::string bytes;
    vmime::utility::outputStreamStringAdapter os(bytes);
    part.getBody()->getContents()->extract(os);
    os.flush();
    std::string cs;
    auto hdr = part.getHeader();
    if (hdr->hasField(vmime::fields::CONTENT_TYPE)) {
        auto ct = hdr->findField<vmime::contentTypeField>(vmime::fields::CONTENT_TYPE);
        if (ct && ct->hasParameter("charset")) cs = ct->getCharset().getName();
    }
    return fnMailCharsetToUtf8(bytes, cs);
}

bool isAttachment(const vmime::bodyPart& part) {
    auto hdr = part.getHeader();
    if (!hdr->hasField(vmime::fields::CONTENT_DISPOSITION)) return false;
    // Only a disposition whose value begins with "attachment" counts. "inline" and a missing field
    // do not.
    std::string disp = toLowerAscii(hdr->findField(vmime::fields::CONTENT_DISPOSITION)->getValue()->generate());
    return disp.rfind("attachment", 0) == 0;
}

vmime::mediaType typeOf(const vmime::bodyPart& part) {
    auto hdr = part.getHeader();
    // A missing or unparsable Content-Type is taken as text/plain.
    if (!hdr->hasField(vmime::fields::CONTENT_TYPE))
        return vmime::mediaType(vmime::mediaTypes::TEXT, vmime::mediaTypes::TEXT_PLAIN);
    auto t = hdr->findFieldValue<vmime::mediaType>(vmime::fields::CONTENT_TYPE);
    if (!t) return vmime::mediaType(vmime::mediaTypes::TEXT, vmime::mediaTypes::TEXT_PLAIN);
    return *t;
}

// First plain-text and first HTML part, depth first, attachments left out.
void findTextParts(const vmime::bodyPart& part, const vmime::bodyPart*& plain, const vmime::bodyPart*& html) {
    // Multipart children are searched in order. Only the first plain and the first HTML part are
    // kept, so later text parts and text types other than these two are ignored.
    vmime::mediaType t = typeOf(part);
    if (toLowerAscii(t.getType()) == "multipart") {
        auto body = part.getBody();
        for (size_t i = 0; i < body->getPartCount(); ++i) findTextParts(*body->getPartAt(i), plain, html);
        return;
    }
    if (isAttachment(part) || toLowerAscii(t.getType()) != "text") return;
    if (toLowerAscii(t.getSubType()) == "html") {
        if (!html) html = &part;
    } else if (toLowerAscii(t.getSubType()) == "plain") {
        if (!plain) plain = &part;
    }
}

std::string capitalised(const std::string& name) {
    std::string s = toLowerAscii(name);
    // Example: "reply-to" gives "Reply-to".
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

namespace {

std::string charsetToUtf8(const std::string& bytes, const std::string& charset) {
    // An empty charset, ASCII names, UTF-8 and the "unknown" labels all go to guessToUtf8.
    // Mislabelled ISO-2022-JP or CP932 text is therefore still recognised.
    std::string cs = toLowerAscii(trimmed(charset));
    if (cs.empty() || cs == "us-ascii" || cs == "ascii" || cs == "ansi_x3.4-1968" || cs == "utf-8" ||
        cs == "utf8" || cs == "unknown-8bit" || cs == "x-unknown" || cs == "8bit")
        return guessToUtf8(bytes);
    // Every Shift_JIS alias is decoded as CP932.
    if (cs == "shift_jis" || cs == "shift-jis" || cs == "sjis" || cs == "x-sjis" || cs == "ms_kanji" ||
        cs == "csshiftjis" || cs == "windows-31j" || cs == "cp932" || cs == "x-ms-cp932" || cs == "ms932")
        return fromCp932(bytes);
    // All ISO-2022-JP variants: ICU's converter takes the NEC and IBM rows
    // Windows writes (①, ㈱, 髙) and gives the Windows forms of ～ and －.
    if (cs.rfind("iso-2022-jp", 0) == 0 || cs == "csiso2022jp" || cs == "iso2022jp")
        return icuToUtf8(bytes, "ISO-2022-JP");
    UErrorCode err = U_ZERO_ERROR;
    // The converter is opened only to learn whether ICU knows the name. An unknown name falls back
    // to guessing.
    UConverter* conv = ucnv_open(cs.c_str(), &err);
    if (U_FAILURE(err) || !conv) return guessToUtf8(bytes);
    ucnv_close(conv);
    return icuToUtf8(bytes, cs.c_str());
}

}  // namespace

// Mail text enters in one form (NFC), whatever the sender's program wrote.
std::string fnMailCharsetToUtf8(const std::string& bytes, const std::string& charset) {
    return fnNfc(charsetToUtf8(bytes, charset));
}

// Decodes the encoded words of a header value. If vmime rejects the text, the raw bytes are
// guessed instead; both paths end in NFC.
std::string fnDecodeMailHeader(const std::string& raw) {
    initVmime();
    try {
        auto t = vmime::text::decodeAndUnfold(raw);
        return fnNfc(wordsToUtf8(*t));
    } catch (const vmime::exception&) {
        return fnNfc(guessToUtf8(raw));
    }
}

// Returns one "Name: value" line for each name in fields, in their order, then "Body:" followed by
// the body with CR LF line ends. It returns nothing when the file cannot be opened, is empty,
// contains a NUL byte or has no mail header.
std::optional<std::vector<std::string>> ReadMail(const std::string& file, const std::string& fields,
                                                 const std::string& /*extra*/) {
    initVmime();
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string raw = ss.str();
    RawHeader header;
    if (raw.empty() || raw.find('\0') != std::string::npos || !parseRawHeader(raw, header))
        return std::nullopt;

    std::vector<std::string> out;
    std::stringstream names(fields);
    std::string name;
    // Example: "to:subject:from:date:" asks for four fields. The empty piece after the last colon
    // is skipped.
    while (std::getline(names, name, ':')) {
        name = toLowerAscii(trimmed(name));
        if (name.empty()) continue;
        std::string value;
        if (name == "to" || name == "from" || name == "cc" || name == "reply-to" || name == "sender") {
            if (header.has(name)) value = addressText(header.find(name));
            else if (name == "to") value = "to:";  // the readers test for this text
        } else if (name == "date") {
            // The date is passed on undecoded, only trimmed.
            value = trimmed(header.find(name));
        } else {
            // Any other field is decoded as header text. A missing field gives an empty value, as
            // in "Subject: ".
            value = trimmed(fnDecodeMailHeader(header.find(name)));
        }
        out.push_back(capitalised(name) + ": " + value);
    }

    std::string body;
    try {
        vmime::message msg;
        msg.parse(raw);
        const vmime::bodyPart* plain = nullptr;
        const vmime::bodyPart* html = nullptr;
        findTextParts(msg, plain, html);
        // A plain-text part is preferred over HTML, whichever comes first in the mail. Without
        // either, the body is empty.
        if (plain) body = partText(*plain);
        else if (html) body = stripHtml(partText(*html));
    } catch (const vmime::exception&) {
        // A body vmime cannot take apart is read as plain text.
        size_t sep = raw.find("\r\n\r\n");
        // The body starts after the first blank line. The CR LF form is tried first, and without
        // any blank line the body is empty.
        size_t skip = 4;
        if (sep == std::string::npos) {
            sep = raw.find("\n\n");
            skip = 2;
        }
        body = sep == std::string::npos ? std::string() : guessToUtf8(raw.substr(sep + skip));
    }
    out.push_back("Body:" + crlf(body));
    return out;
}

}  // namespace momiji::importer
