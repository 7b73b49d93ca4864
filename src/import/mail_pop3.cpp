// Receiving a POP3 mailbox into mail files.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>

#include <vmime/platforms/posix/posixHandler.hpp>
#include <vmime/vmime.hpp>

#include "common/app_path.h"
#include "common/numbers.h"
#include "common/str_util.h"
#include "data/db.h"
#include "import/mail_layer.h"
#include "import/mail_tls.h"
#include "import/mail_vmime.h"

namespace fs = std::filesystem;

namespace momiji::importer {

void initVmime() {
    static std::once_flag once;
    std::call_once(once, [] { vmime::platform::setHandler<vmime::platforms::posix::posixHandler>(); });
}

// Reads the JyuRead section of the application's ini file. A MailSecurity text of "pop3s" or
// "none", in any case and with blanks trimmed, chooses that mode. Any other text, including the
// default "stls", leaves the security MailOptions starts with. A port of 0 lets parseServer pick
// 995 or 110 later. A relative CA file such as "ca.pem" is joined to the application folder. A
// timeout of 0 or less keeps MailOptions' own value.
MailOptions fnMailOptionsFromIni() {
    MailOptions o;
    const std::string ini = fnIniFile();
    std::string kind = toLowerAscii(trimBlanks(data::fnGetIniString("JyuRead", "MailSecurity", "stls", ini)));
    if (kind == "pop3s") o.security = MailSecurity::Pop3s;
    else if (kind == "none") o.security = MailSecurity::None;
    o.port = data::fnGetIniInt("JyuRead", "MailPort", 0, ini);
    o.caFile = trimBlanks(data::fnGetIniString("JyuRead", "MailCaFile", "", ini));
    if (!o.caFile.empty() && fs::path(o.caFile).is_relative()) o.caFile = fnJoinPath(fnAppPath(), o.caFile);
    int t = data::fnGetIniInt("JyuRead", "MailTimeout", 60, ini);
    if (t > 0) o.timeoutSeconds = t;
    return o;
}

namespace {

// Waits on the server give the window system its turn and end the session
// after the time limit without an answer, or at once when cancel says so.
class IdleTimeout : public vmime::net::timeoutHandler {
public:
    // The clock starts when the handler is made, so the first wait is measured from creation.
    IdleTimeout(int seconds, std::function<void()> idle, std::function<bool()> cancel)
        : seconds_(seconds), idle_(std::move(idle)), cancel_(std::move(cancel)) {
        resetTimeOut();
    }
    // vmime calls this repeatedly while it waits on the socket. The idle hook runs on every call
    // so the window stays responsive. A true cancel ends the wait at once, before the time limit
    // is checked.
    bool isTimeOut() override {
        if (idle_) idle_();
        if (cancel_ && cancel_()) return true;
        return std::chrono::steady_clock::now() - start_ > std::chrono::seconds(seconds_);
    }
    void resetTimeOut() override { start_ = std::chrono::steady_clock::now(); }
    // Returning false tells vmime not to keep waiting, so the operation ends with an exception
    // that RcvMail's catch clauses sort out.
    bool handleTimeOut() override { return false; }

private:
    int seconds_;
    std::function<void()> idle_;
    std::function<bool()> cancel_;
    std::chrono::steady_clock::time_point start_;
};

// Each handler vmime asks for gets its own start time but shares the idle and cancel functions.
// The cancel function refers to RcvMail's locals by reference, so these handlers are only
// meaningful during that call.
class IdleTimeoutFactory : public vmime::net::timeoutHandlerFactory {
public:
    IdleTimeoutFactory(int seconds, std::function<void()> idle, std::function<bool()> cancel)
        : seconds_(seconds), idle_(std::move(idle)), cancel_(std::move(cancel)) {}
    vmime::shared_ptr<vmime::net::timeoutHandler> create() override {
        return vmime::make_shared<IdleTimeout>(seconds_, idle_, cancel_);
    }

private:
    int seconds_;
    std::function<void()> idle_;
    std::function<bool()> cancel_;
};

// The server to connect to: host, port and security after parseServer has applied the account text
// over the options.
struct Endpoint {
    std::string host;
    int port = 0;
    MailSecurity security = MailSecurity::Stls;
};

// "host", "host:port", "pop3s://host[:port]", "pop3://host[:port]".
Endpoint parseServer(const std::string& server, const MailOptions& options) {
    Endpoint ep;
    ep.security = options.security;
    ep.port = options.port;
    std::string s = trimBlanks(server);
    std::string lowered = toLowerAscii(s);
    // rfind(…, 0) == 0 is a prefix test. The prefix is matched on the lower-cased copy, but cut
    // from s, so the host keeps its case.
    if (lowered.rfind("pop3s://", 0) == 0) {
        ep.security = MailSecurity::Pop3s;
        s = s.substr(8);
    } else if (lowered.rfind("pop3://", 0) == 0) {
        if (ep.security == MailSecurity::Pop3s) ep.security = MailSecurity::Stls;
        s = s.substr(7);
    }
    if (!s.empty() && s.back() == '/') s.pop_back();
    size_t colon = s.rfind(':');
    // A port is split off only when there is exactly one colon, so an IPv6 literal such as
    // "fe80::1" stays whole.
    if (colon != std::string::npos && s.find(':') == colon) {
        int p = static_cast<int>(fnVal(s.substr(colon + 1)));
        // A port outside 1..65535 is ignored, but it is still cut from the host. For example,
        // "host:0" gives host "host" with the options' port.
        if (p > 0 && p < 65536) ep.port = p;
        s = s.substr(0, colon);
    }
    ep.host = s;
    if (ep.port == 0) ep.port = ep.security == MailSecurity::Pop3s ? 995 : 110;
    return ep;
}

// How a plain TCP connection to the server ends: 0 when it is accepted,
// else the errno (ECONNREFUSED, ETIMEDOUT, …).  Used to tell why vmime
// could not connect, as it reports every failure as a time-out.
int probeConnect(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    // A name that cannot be resolved is reported as EHOSTUNREACH.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res) != 0 || !res) return EHOSTUNREACH;
    // The result is not reset for each address. If every socket call fails, or poll times out on
    // the first address, ETIMEDOUT is returned. A later time-out keeps the previous address's
    // error.
    int result = ETIMEDOUT;
    for (addrinfo* ai = res; ai; ai = ai->ai_next) {
        // The socket is non-blocking, so connect returns EINPROGRESS and the wait is bounded by
        // the 3000 ms poll below.
        int s = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (s < 0) continue;
        int rc = ::connect(s, ai->ai_addr, ai->ai_addrlen);
        if (rc == 0) {
            result = 0;
        } else if (errno == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            if (::poll(&p, 1, 3000) > 0) {
                int soErr = 0;
                socklen_t len = sizeof soErr;
                ::getsockopt(s, SOL_SOCKET, SO_ERROR, &soErr, &len);
                // SO_ERROR holds the outcome of the pending connect: 0 when it was accepted, else
                // an errno such as ECONNREFUSED.
                result = soErr;
            }
        } else {
            result = errno;
        }
        ::close(s);
        // The first address that accepts ends the search. Otherwise the last address's outcome is
        // returned.
        if (result == 0) break;
    }
    ::freeaddrinfo(res);
    return result;
}

// The message texts of an exception and those it wraps.
std::string chainText(const vmime::exception& e) {
    std::string text;
    // Example: an exception wrapping another gives "outer text: inner text".
    for (const vmime::exception* p = &e; p; p = p->other()) {
        if (!text.empty()) text += ": ";
        text += p->what();
    }
    return text;
}

// Loops over partial writes and retries after EINTR. On any other error it returns false with
// errno left for the caller.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Stores one mail under a new name in folder: written to a temporary name,
// flushed to disk and only then given its final name, so that a file with a
// final name is always a whole mail.
bool storeMailFile(const fs::path& folder, const std::string& stem, const std::string& raw, std::string& path,
                   std::string& err) {
    // Names are tried as stem.eml, stem-1.eml, … up to stem-9999.eml. An existing name is passed
    // over, never overwritten.
    for (int n = 0; n < 10000; ++n) {
        fs::path target = folder / (stem + (n ? "-" + std::to_string(n) : std::string()) + ".eml");
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::path part = target;
        part += ".part";
        // O_TRUNC reuses a .part left by an earlier failed attempt. Mode 0600 limits the file to
        // its owner.
        int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            err = part.string() + ": " + std::strerror(errno);
            return false;
        }
        bool ok = writeAll(fd, raw) && ::fsync(fd) == 0;
        // errno is saved before close, which may change it.
        int saved = errno;
        ::close(fd);
        if (!ok) {
            fs::remove(part, ec);
            err = part.string() + ": " + std::strerror(saved);
            return false;
        }
        // link() fails instead of replacing a file that appeared meanwhile.
        if (::link(part.c_str(), target.c_str()) != 0) {
            saved = errno;
            fs::remove(part, ec);
            // EEXIST means another file took this name between the check and the link, so the next
            // suffix is tried.
            if (saved == EEXIST) continue;
            err = target.string() + ": " + std::strerror(saved);
            return false;
        }
        // After the link, the data is reachable under both names. Removing the .part leaves only
        // the final name.
        fs::remove(part, ec);
        // The folder is fsynced so that the new directory entry also reaches the disk. A failure
        // here is not reported.
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        path = target.string();
        return true;
    }
    err = "ファイル名を決められません";
    return false;
}

std::string timeStem() {
    // Produces the local time as fourteen digits (YYYYMMDDhhmmss), then "-" and the process id.
    // Runs of different processes in the same second therefore get different stems.
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return std::string(buf) + "-" + std::to_string(::getpid());
}

}  // namespace

RcvMailResult RcvMail(const std::string& server, const std::string& user, const std::string& password,
                      const std::string& mode, const std::string& folder, const MailOptions& options,
                      const RcvMailHooks& hooks) {
    // Receives every mail in the server's default folder, stores each as a file and calls
    // hooks.stored after each one. Mode "savealld" (any case, blanks trimmed) also deletes stored
    // mails on the server; any other mode leaves them there. result.ok is set only on a clean
    // finish or a stop during connecting.
    initVmime();
    RcvMailResult result;
    const Endpoint ep = parseServer(server, options);
    const bool deleteOnServer = toLowerAscii(trimBlanks(mode)) == "savealld";
    // Messages name the parsed host, or the raw server text when no host was found.
    const std::string who = ep.host.empty() ? server : ep.host;

    std::error_code ec;
    // The folder is checked before any connection, so a bad folder is reported without contacting
    // the server.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        result.error = "受信フォルダ「" + folder + "」を作れません。";
        return result;
    }
    if (ep.host.empty()) {
        result.error = "POPサーバーが指定されていません。";
        return result;
    }

    // The phase tells the catch clauses whether the mailbox was already open, and it limits cancel
    // to the connecting stage.
    enum class Phase { Connect, Receive } phase = Phase::Connect;
    bool cancelled = false;
    try {
        auto session = vmime::net::session::create();
        // Pop3s runs TLS from the first byte. Otherwise, connection.tls with tls.required makes
        // STLS mandatory under Stls, and None sends everything in plain text.
        const bool pop3s = ep.security == MailSecurity::Pop3s;
        auto store = session->getStore(pop3s ? "pop3s" : "pop3");
        store->setProperty("server.address", ep.host);
        store->setProperty("server.port", ep.port);
        // APOP and SASL are switched off, leaving user and password login.
        store->setProperty("options.apop", false);
        store->setProperty("options.sasl", false);
        if (!pop3s) {
            const bool tls = ep.security == MailSecurity::Stls;
            store->setProperty("connection.tls", tls);
            store->setProperty("connection.tls.required", tls);
        }
        store->setProperty("auth.username", user);
        store->setProperty("auth.password", password);
        store->setCertificateVerifier(makeCertificateVerifier(options.caFile));
        // Until the mailbox is open nothing is stored or deleted: the stop
        // button may then end a wait on a server that does not answer.
        auto cancel = [&] {
            if (phase != Phase::Connect || !hooks.stopRequested || !hooks.stopRequested()) return false;
            cancelled = true;
            return true;
        };
        store->setTimeoutHandlerFactory(
            vmime::make_shared<IdleTimeoutFactory>(options.timeoutSeconds, hooks.idle, cancel));

        store->connect();
        auto inbox = store->getDefaultFolder();
        // The phase changes only after the mailbox is open. From then on, a stop is polled between
        // mails instead of ending a wait.
        inbox->open(vmime::net::folder::MODE_READ_WRITE);
        phase = Phase::Receive;
        const size_t count = inbox->getMessageCount();
        result.total = static_cast<int>(count);
        const std::string stem = timeStem();
        // POP3 message numbers start at 1.
        for (size_t num = 1; num <= count; ++num) {
            // A stop ends the loop, but the session still closes below, so deletions of mails
            // already stored are kept.
            if (hooks.stopRequested && hooks.stopRequested()) {
                result.stopped = true;
                break;
            }
            auto msg = inbox->getMessage(num);
            std::string raw;
            {
                // The adapter lives in its own block and is flushed, so raw holds every byte
                // before it is used.
                vmime::utility::outputStreamStringAdapter os(raw);
                msg->extract(os);
                os.flush();
            }
            // The reader drops the line end in front of the closing ".".
            if (!raw.empty() && raw.back() != '\n') raw += "\r\n";
            std::string path, err;
            // Each file is named stem-number, e.g. stem-3.eml. storeMailFile adds a suffix if that
            // name is taken.
            if (!storeMailFile(folder, stem + "-" + std::to_string(num), raw, path, err)) {
                // Without its file the mail stays on the server; the session
                // still ends properly so that the stored ones are deleted.
                result.error = "受信したメールを保存できません（" + err + "）。";
                break;
            }
            result.files.push_back(path);
            // A mail is marked for deletion only after its file has its final name.
            if (deleteOnServer) inbox->deleteMessages(vmime::net::messageSet::byNumber(num));
            // The hook gets the path, the number of files stored so far and the total on the
            // server.
            if (hooks.stored) hooks.stored(path, static_cast<int>(result.files.size()), result.total);
        }
        // Closing with expunge keeps the deletions; QUIT makes them final.
        inbox->close(true);
        store->disconnect();
        // A save error still returns the files stored before it, with ok false.
        result.ok = result.error.empty();
        return result;
    } catch (const vmime::security::cert::certificateException& e) {
        // The certificate and authentication handlers must come before the general
        // vmime::exception handler, which would otherwise take them.
        result.error = who + " の証明書を確認できないため、接続を中止しました。（" + chainText(e) + "）";
    } catch (const vmime::exceptions::authentication_error& e) {
        result.error = who + " にログインできません。ユーザIDとパスワードを確認してください。（" + chainText(e) + "）";
    } catch (const vmime::exception& e) {
        // cancelled is set only by the cancel function while connecting. An exception after a stop
        // there is therefore a stopped run with no error.
        if (cancelled) {
            result.ok = true;
            result.stopped = true;
            return result;
        }
        std::string detail = chainText(e);
        std::string lowered = toLowerAscii(detail);
        // The session ended without QUIT, so under POP3 the server does not apply this run's
        // deletions. The files already stored stay in result.files for the caller.
        if (phase == Phase::Receive) {
            result.error = who + " との接続が途中で切れました。受信できた " + std::to_string(result.files.size()) +
                           " 通は読み込みます。この回はサーバー上のメールを削除していません。（" + detail + "）";
        } else if (lowered.find("refused") != std::string::npos ||
                   (lowered.find("connecting socket") != std::string::npos &&
                    probeConnect(ep.host, ep.port) == ECONNREFUSED)) {
            // This is chosen when vmime's text says "refused", or when it only names a socket
            // failure and a direct probe is refused. probeConnect runs only in that second case.
            result.error = who + " に接続できません（接続を拒否されました）。サーバー名とポート番号 " +
                           std::to_string(ep.port) + " を確認してください。";
        } else if (lowered.find("getaddrinfo") != std::string::npos || lowered.find("resolve") != std::string::npos) {
            result.error = "POPサーバー " + who + " が見つかりません。サーバー名を確認してください。";
        } else if (dynamic_cast<const vmime::exceptions::operation_timed_out*>(&e)) {
            // Reached when IdleTimeout's limit passes. A cancel has already returned above.
            result.error = who + " から応答がありません。";
        } else if (dynamic_cast<const vmime::exceptions::tls_exception*>(&e) ||
                   lowered.find("tls") != std::string::npos) {
            result.error = who + " と暗号化通信を始められません。（" + detail + "）";
        } else if (dynamic_cast<const vmime::exceptions::command_error*>(&e) ||
                   dynamic_cast<const vmime::exceptions::invalid_response*>(&e)) {
            // A rejected command or an unexpected answer while connecting is reported as a failed
            // login.
            result.error = who + " にログインできません。ユーザIDとパスワードを確認してください。（" + detail + "）";
        } else {
            result.error = who + " からの受信に失敗しました。（" + detail + "）";
        }
    } catch (const std::exception& e) {
        // Exceptions outside vmime, such as from the standard library, get the general message.
        result.error = who + " からの受信に失敗しました。（" + std::string(e.what()) + "）";
    }
    return result;
}

}  // namespace momiji::importer
