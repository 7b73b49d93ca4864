/*
 * Receives order mails from every configured POP account and feeds each stored file to a reader
 * callback, which fnReceiveOrderMails calls as soon as RcvMail reports the file. Mails left in the
 * receive folder by an earlier run are read first, and the folder is emptied at the end. Files the
 * reader reports as unreadable or added with faults are copied to a separate folder, named by the
 * SHA-256 of their text. fnReadMailFile turns one file into an import record through ReadMail and
 * a MailRule, and fnReadDroppedMailFiles applies it to dropped files.
 */
#include "import/mail_receive.h"

#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/app_path.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "import/mail_secret.h"
#include "import/pop_accounts.h"

namespace fs = std::filesystem;

namespace momiji::importer {

// Runs pending window events while vmime waits on the server.
void MailReceiveProgress::idle() { fnDoEvents(); }

std::string fnReceiveFolder() { return fnJoinPath(fnAppPath(), "rcv"); }
std::string fnKeptMailFolder() { return fnJoinPath(fnAppPath(), "rcvkeep"); }

namespace {

// Keeps a copy of a mail under the hash of its text, so that a mail left on
// the server and received again is kept once.
bool keepMail(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string raw = ss.str();
    unsigned char digest[32];
    // The 32-byte digest becomes a 64-character lower-case hex file name.
    if (gnutls_hash_fast(GNUTLS_DIG_SHA256, raw.data(), raw.size(), digest) < 0) return false;
    static const char* hex = "0123456789abcdef";
    std::string name;
    for (unsigned char b : digest) {
        name += hex[b >> 4];
        name += hex[b & 15];
    }
    std::error_code ec;
    fs::create_directories(fnKeptMailFolder(), ec);
    const fs::path target = fs::path(fnKeptMailFolder()) / (name + ".eml");
    // An existing copy with the same hash counts as kept, so the caller's count includes mails
    // kept in an earlier run.
    if (fs::exists(target, ec)) return true;
    return fs::copy_file(file, target, ec) && !ec;
}

std::vector<std::string> leftoverMails(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".eml") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

void emptyFolder(const std::string& folder) {
    std::error_code ec;
    // Removes every regular file, .part leftovers included. Subfolders are left alone.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
}

}  // namespace

MailReadOutcome fnReadMailFile(ImportList& list, const std::string& file, const MailRule& rule) {
    auto parts = ReadMail(file, "to:subject:from:date:", "");
    MailTexts mail;
    // Unreadable covers a file ReadMail rejects and texts that mailTextsFromReadMail cannot use.
    // An empty record means the mail is not an order.
    if (!parts || !mailTextsFromReadMail(*parts, mail)) return MailReadOutcome::Unreadable;
    const std::string record = recordFromMail(mail, rule);
    if (record.empty()) return MailReadOutcome::NotOrder;
    const size_t index = list.addRecord(record, mail.body);
    return list.rows().at(index).mark == kMarkFault ? MailReadOutcome::AddedWithFaults : MailReadOutcome::Added;
}

int fnReadDroppedMailFiles(ImportList& list, const std::vector<std::string>& files, ImportProgress* progress) {
    int added = 0;
    const int total = static_cast<int>(files.size());
    // The stop request is checked before each file. Progress is reported after each one, as (files
    // done, total).
    for (int i = 0; i < total; ++i) {
        if (progress && progress->stopRequested()) break;
        const std::string& file = files[static_cast<size_t>(i)];
        const MailReadOutcome r = fnReadMailFile(list, file, droppedMailRule(fs::path(file).filename().string()));
        if (r == MailReadOutcome::Added || r == MailReadOutcome::AddedWithFaults) ++added;
        if (progress) progress->progress(i + 1, total);
    }
    return added;
}

MailReceiveSummary fnReceiveOrderMails(MailReceiveProgress& progress, const MailFileReader& reader,
                                       const MailOptions& options) {
    MailReceiveSummary sum;
    // With no accounts, nothing is read, not even leftovers from an earlier run.
    if (fnPopAccountCount() == 0) return sum;
    const std::string folder = fnReceiveFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);

    auto readOne = [&](const std::string& file) {
        MailReadOutcome r = reader(file);
        ++sum.read;
        if (r == MailReadOutcome::Added || r == MailReadOutcome::AddedWithFaults) ++sum.added;
        // A mail counts as kept only when keepMail finds or makes its copy.
        if ((r == MailReadOutcome::Unreadable || r == MailReadOutcome::AddedWithFaults) && keepMail(file)) ++sum.kept;
        progress.setCount(sum.read);
    };

    // Mails stored by a run that ended before it could read them.
    std::vector<std::string> left = leftoverMails(folder);
    if (!left.empty()) {
        progress.setCaption("前回受信したメールを読み込み中");
        for (const std::string& f : left) readOne(f);
        // The leftovers are deleted once read, so they are not read again with this run's mails.
        emptyFolder(folder);
    }

    std::string protectErr;
    fnProtectClearPopPasswords(protectErr);

    for (const PopAccount& account : fnLoadPopAccounts()) {
        if (progress.stopRequested()) {
            sum.stopped = true;
            break;
        }
        progress.setCaption(account.server + "から受信中");
        std::string password, err;
        // An account whose password cannot be revealed is reported and skipped; the other accounts
        // still run.
        if (!fnRevealPassword(account.storedPassword, password, err)) {
            std::string text = account.server + "（" + account.user + "）：" + err;
            sum.errors.push_back(text);
            showMessage(text, MsgIcon::Exclamation);
            continue;
        }
        RcvMailHooks hooks;
        // Each file is read as soon as it is stored, while the server session is still open.
        hooks.stored = [&](const std::string& file, int, int) { readOne(file); };
        hooks.stopRequested = [&] { return progress.stopRequested(); };
        hooks.idle = [&] { progress.idle(); };
        RcvMailResult r = RcvMail(account.server, account.user, password, account.receiveMode(), folder + "/",
                                  options, hooks);
        // The plain password is overwritten once RcvMail has returned.
        std::fill(password.begin(), password.end(), '\0');
        if (!r.ok) {
            sum.errors.push_back(r.error);
            showMessage(r.error, MsgIcon::Exclamation);
        }
        // A stop ends the whole run, including the accounts not yet reached.
        if (r.stopped) {
            sum.stopped = true;
            break;
        }
    }

    // Every received file is deleted after reading, whether or not it was added. Only the copies
    // made by keepMail remain.
    emptyFolder(folder);
    if (sum.kept > 0)
        showMessage("読み込めなかったメールやエラーのある受注メールが " + std::to_string(sum.kept) + " 通ありました。\n" +
                        "「" + fnKeptMailFolder() + "」に保存してあります。",
                    MsgIcon::Information);
    return sum;
}

}  // namespace momiji::importer
