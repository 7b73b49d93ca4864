/*
 * Turns ReadMail's five prefixed texts into MailTexts and a MailTexts into an import record, and
 * supplies UTF-8-aware trimming and line splitting. recordFromMail tests the subject or the
 * sender, chosen by the rule's selector, for the marker, then hands the body with the other texts
 * to clsAnalysis's Rakuten or Yahoo builder, which writes the record.
 */
#include "import/mail_text.h"

#include "common/text.h"
#include "common/utf8.h"
#include "import/cls_analysis.h"

namespace momiji::importer {

namespace {

// An exact prefix is cut first; failing that, CntStr is asked about the leading characters; when
// neither matches, the whole text is returned.
std::string afterPrefix(const std::string& text, const std::string& prefix) {
    if (text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
    // The library may write the prefix in another case ("to: ").
    if (text.size() >= prefix.size() && clsAnalysis::CntStr(text.substr(0, prefix.size()), prefix))
        return text.substr(prefix.size());
    return text;
}

}  // namespace

bool mailTextsFromReadMail(const std::vector<std::string>& parts, MailTexts& out) {
    if (parts.size() != 5) return false;
    // "To: " carries its blank while the other prefixes do not; trimming removes that blank, e.g.
    // "Subject: 注文" gives "注文".
    out.to = trimMailText(fnDelStr(fnDelStr(afterPrefix(parts[0], "To: "), "<"), ">"));
    out.subject = trimMailText(afterPrefix(parts[1], "Subject:"));
    out.from = trimMailText(afterPrefix(parts[2], "From:"));
    out.date = trimMailText(afterPrefix(parts[3], "Date:"));
    out.body = trimMailText(afterPrefix(parts[4], "Body:"));
    return true;
}

MailRule receivedMailRule() { return {"件名", kRakutenMarker, 1}; }

MailRule droppedMailRule(const std::string& fileName) {
    if (fileName.find(kRakutenMarker) != std::string::npos) return receivedMailRule();
    return {"送信元", kYahooMarker, 2};
}

// Kind 1 takes the order number from the body after "[受注番号]"; kind 2 takes the trimmed subject
// text after its first colon, e.g. "Order: 123 " gives "123", and "" without a colon. Any other
// kind returns "".
std::string recordFromMail(const MailTexts& mail, const MailRule& rule) {
    const std::string& tested = rule.selector == "件名" ? mail.subject : mail.from;
    clsAnalysis parser;
    std::string record;
    if (rule.kind == 1) {
        if (tested.find(rule.marker) == std::string::npos) return {};
        const std::string orderNo = clsAnalysis::GetStr(mail.body, "[受注番号]");
        parser.BodyCreateRaku(kSourceRakuten, orderNo, mail.body, mail.from, mail.subject, mail.date, mail.to,
                              record);
    } else if (rule.kind == 2) {
        if (!clsAnalysis::CntStr(tested, rule.marker)) return {};
        const size_t colon = mail.subject.find(':');
        const std::string orderNo =
            colon == std::string::npos ? std::string() : trimMailText(mail.subject.substr(colon + 1));
        parser.BodyCreateYahoo(kSourceYahoo, orderNo, mail.body, mail.from, mail.subject, mail.date, mail.to,
                               record);
    }
    return record;
}

std::string trimMailText(const std::string& text) {
    // Works on code points so the three-byte full-width blank U+3000 is trimmed whole; the result
    // is cut by the byte positions of the first and last kept characters.
    const auto chars = utf8Chars(text);
    auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; };
    size_t b = 0, e = chars.size();
    while (b < e && blank(chars[b].cp)) ++b;
    while (e > b && blank(chars[e - 1].cp)) --e;
    if (b == e) return {};
    return text.substr(chars[b].pos, chars[e - 1].pos + chars[e - 1].len - chars[b].pos);
}

// CR LF counts as one break; a trailing break yields a final empty line, e.g. "a\r\nb\n" gives
// "a", "b", "", and an empty body gives one empty line.
std::vector<std::string> splitMailLines(const std::string& body) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            out.push_back(std::move(cur));
            cur.clear();
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    out.push_back(std::move(cur));
    return out;
}

}  // namespace momiji::importer
