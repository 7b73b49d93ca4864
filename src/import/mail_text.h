#pragma once
// One shop order mail as the mail layer hands it over, and the step from a
// mail to an import record: the mail is recognised by its marker (the
// Rakuten subject or the Yahoo sender) and its body decomposed by
// clsAnalysis.  Receiving mails and reading mail files build on this.
#include <string>
#include <vector>

namespace momiji::importer {

// The five texts of one mail (ReadMail's list), prefixes removed.
struct MailTexts {
    std::string to;       // the address, without "<" and ">"
    std::string subject;
    std::string from;
    std::string date;
    std::string body;
};

// ReadMail's five prefixed texts ("To: ", "Subject:", "From:", "Date:",
// "Body:") into MailTexts: each prefix removed, "<" and ">" removed from the
// address, each value trimmed.  False when the list does not hold five texts.
bool mailTextsFromReadMail(const std::vector<std::string>& parts, MailTexts& out);

// How a mail is recognised: the text tested is the subject when selector is
// "件名", otherwise the sender; kind 1 (Rakuten) matches when it contains the
// marker, kind 2 (Yahoo) when CntStr finds it (case ignored).
struct MailRule {
    std::string selector;
    std::string marker;
    int kind = 1;
};
// Received mails: the Rakuten subject.
MailRule receivedMailRule();
// A dropped mail file: the Rakuten rule when its name carries the Rakuten
// marker, otherwise the Yahoo sender rule.
MailRule droppedMailRule(const std::string& fileName);

// The import record of one mail; "" when the mail does not match its rule.
std::string recordFromMail(const MailTexts& mail, const MailRule& rule);

// ---- text helpers shared by the parsers ----------------------------------

// Removes half-width and full-width blanks and tabs at both ends.
std::string trimMailText(const std::string& text);

// The lines of a mail body.  Mails end lines with CR LF; a mail stored by
// another program may use LF or CR alone, which end a line as well.
std::vector<std::string> splitMailLines(const std::string& body);

}  // namespace momiji::importer
