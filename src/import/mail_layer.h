#pragma once
// The mail layer of order import: fetching a POP3 mailbox into a folder of
// mail files (RcvMail) and reading one stored mail as decoded texts
// (ReadMail).  Built on vmime; TLS through GnuTLS; every text comes out as
// UTF-8 whatever the mail's character set (ISO-2022-JP with the Windows
// extensions, Shift_JIS, UTF-8, quoted-printable, base64, encoded headers).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace momiji::importer {

// How the connection to the mail server is protected.
enum class MailSecurity {
    Stls,   // port 110, STLS before logging in (the default)
    Pop3s,  // port 995, TLS from the first byte
    None,   // port 110 without encryption: only when the shop sets it
};

struct MailOptions {
    MailSecurity security = MailSecurity::Stls;
    int port = 0;  // 0: the usual port of the security kind
    // A certificate (PEM) the shop trusts besides the system's certificate
    // store: its own server's self-signed certificate or its own CA.
    std::string caFile;
    // Seconds without any answer before the server counts as gone.
    int timeoutSeconds = 60;
};

// The shop's settings, section "JyuRead" of kanmido.ini: "MailSecurity"
// ("stls", "pop3s" or "none"), "MailPort", "MailCaFile" (a relative name is
// taken in the program folder), "MailTimeout".
MailOptions fnMailOptionsFromIni();

// Calls back into the caller while a mailbox is received.
struct RcvMailHooks {
    // After each stored mail: its file, mails stored so far and the
    // mailbox's count.
    std::function<void(const std::string& file, int done, int total)> stored;
    // Asked between mails; true ends the receiving after the current mail.
    std::function<bool()> stopRequested;
    // Called every few milliseconds while waiting on the server, so that the
    // window system can paint and the stop button be pressed.
    std::function<void()> idle;
};

struct RcvMailResult {
    // The whole mailbox was received.  False also when the receiving broke
    // off midway: files then still names every mail stored before that.
    bool ok = false;
    bool stopped = false;            // ended early by stopRequested
    std::vector<std::string> files;  // full paths of the stored mails, in mailbox order
    int total = 0;                   // mails in the mailbox
    std::string error;               // the operator's text of the failure
};

// Receives every mail of the mailbox into folder, one file per mail.  mode
// "SAVEALLD" deletes each mail on the server once its file is safely on disk
// (the deletions take effect only when the session ends properly, so a
// broken connection deletes nothing); "SAVEALL" leaves the mails there.
// server may carry its own port ("host:995") or kind ("pop3s://host",
// "pop3://host" for STLS), which then wins over options.
RcvMailResult RcvMail(const std::string& server, const std::string& user, const std::string& password,
                      const std::string& mode, const std::string& folder,
                      const MailOptions& options = {}, const RcvMailHooks& hooks = {});

// Reads a stored mail.  fields is a list like "to:subject:from:date:"; the
// result holds one text per field, each beginning with its capitalised name
// and ": " ("To: ", "Subject: ", …), then "Body:" followed by the body.
// Addresses read '"display name" <address>' (only the address when there is
// no name); a missing To gives "To: to:".  The body is the mail's plain-text
// part (its HTML part as text when it has none) with CR LF line ends.
// extra is reserved (the program passes an empty text).  No value when the
// file cannot be read or is no mail.  mailTextsFromReadMail (mail_text.h)
// takes the list apart as the import reads it.
std::optional<std::vector<std::string>> ReadMail(const std::string& file, const std::string& fields,
                                                 const std::string& extra);

// ---- decoding helpers (also used on their own) ---------------------------
// Bytes in a mail's character set → UTF-8.  Shift_JIS names are read as code
// page 932; an unknown or missing character set is guessed (ISO-2022-JP
// escapes, UTF-8, else code page 932).  Undecodable bytes become U+FFFD.
std::string fnMailCharsetToUtf8(const std::string& bytes, const std::string& charset);
// A raw header value (folded or not, with or without encoded words) → UTF-8.
std::string fnDecodeMailHeader(const std::string& raw);

}  // namespace momiji::importer
