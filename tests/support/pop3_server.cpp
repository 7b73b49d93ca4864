/*
 * Runs a real dovecot POP3 server as a child process for tests, configured entirely inside a
 * private temporary folder. The constructor makes the folder. start() creates two self-signed
 * certificates, a hashed passwd-file entry, a maildir and a dovecot.conf, then launches dovecot
 * and polls until both ports accept and the plain port greets. The destructor calls stop() and
 * then deletes the folder. deliver() and mailCount() work on the maildir files directly, and
 * dropSessions() finds dovecot's session children through /proc by the stored master pid.
 */
#include "support/pop3_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace fs = std::filesystem;

namespace momiji::test {

namespace {

// Binds to port 0 on loopback so the kernel picks a free port, then reads the number back with
// getsockname. Closing the socket releases the port again, so nothing keeps it reserved for the
// caller.
int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// True once the server greets a client: its login processes are up (a
// dovecot told to stop before that takes seconds to end).
bool greets(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // The two-second receive timeout limits how long a server that accepts but never greets can
    // hold up one round of the polling loop in start().
    timeval tv{2, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    bool ok = false;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        char buf[256];
        ssize_t n = ::recv(s, buf, sizeof buf, 0);
        // A timeout or error (n == -1), a closed connection (n == 0) or a reply shorter than three
        // bytes all count as not greeting.
        ok = n >= 3 && std::string(buf, 3) == "+OK";
        // MSG_NOSIGNAL keeps a peer that has already hung up from raising SIGPIPE in the test
        // process.
        if (ok) ::send(s, "QUIT\r\n", 6, MSG_NOSIGNAL);
    }
    ::close(s);
    return ok;
}

// Only checks that a TCP connect on loopback succeeds and reads nothing, so a listener whose login
// processes are not up yet still passes.
bool accepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Strips trailing CR and LF, so captured command output fits on one passwd-file line; "x\r\n"
// becomes "x".
std::string trimEnd(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

int unusedLocalPort() { return freePort(); }

Pop3Server::Pop3Server() {
    // mkdtemp rewrites the trailing XXXXXX inside tmpl's own buffer, so afterwards tmpl holds the
    // created directory's name.
    std::string tmpl = (fs::temp_directory_path() / "tnmomiji-pop3-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    ::chmod(dir_.c_str(), 0755);  // the mail user must reach its maildir
}

// stop() runs before remove_all so dovecot is no longer writing into the folder. The error_code
// makes a failed removal silent instead of throwing from the destructor.
Pop3Server::~Pop3Server() {
    stop();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

bool Pop3Server::start() {
    // As root, the mailbox belongs to uid/gid 65534. Otherwise it uses the caller's effective ids,
    // so the chown below is skipped.
    const bool root = ::geteuid() == 0;
    const std::string mailUid = root ? "65534" : std::to_string(::geteuid());
    const std::string mailGid = root ? "65534" : std::to_string(::getegid());
    std::string out;
    // Both certificates are made the same way, but only "cert" goes into the configuration;
    // "other" is the one the server does not present.
    for (const char* name : {"cert", "other"}) {
        if (!runProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                  "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", dir_ + "/" + name + "-key.pem",
                  "-out", dir_ + "/" + name + ".pem"},
                 &out)) {
            error_ = "openssl: " + out;
            return false;
        }
    }
    std::string hash;
    // doveadm produces the hash so that the passdb's scheme=SHA512-CRYPT can verify kPassword at
    // login.
    if (!runProgram({"doveadm", "pw", "-s", "SHA512-CRYPT", "-p", kPassword}, &hash)) {
        error_ = "doveadm pw: " + hash;
        return false;
    }
    const std::string home = dir_ + "/mail/" + kUser;
    // passwd-file fields are user:hash:uid:gid::home::, e.g.
    // "shop:<hash>:1000:1000::<dir>/mail/shop::".
    writeFile(dir_ + "/passwd",
              std::string(kUser) + ":" + trimEnd(hash) + ":" + mailUid + ":" + mailGid + "::" + home + "::\n");
    // deliver() relies on tmp and new existing, and mailCount() relies on new and cur.
    for (const char* sub : {"new", "cur", "tmp"}) fs::create_directories(home + "/Maildir/" + sub);
    fs::create_directories(dir_ + "/run");
    if (root) runProgram({"chown", "-R", mailUid + ":" + mailGid, dir_ + "/mail"});

    // A port is drawn again while it equals the first one, since each freePort call releases its
    // port before returning and the same number can come back.
    stlsPort_ = freePort();
    pop3sPort_ = freePort();
    while (pop3sPort_ == stlsPort_) pop3sPort_ = freePort();
    // Without root, the login and internal users are the caller from USER, or "nobody" when USER
    // is unset.
    const std::string loginUser = root ? "dovenull" : std::string(std::getenv("USER") ? std::getenv("USER") : "nobody");
    const std::string internalUser = root ? "dovecot" : loginUser;
    std::ostringstream conf;
    // instance_name varies with the STLS port. disable_plaintext_auth = yes means a login on the
    // plain port only works after STLS.
    conf << "base_dir = " << dir_ << "/run\n"
         << "state_dir = " << dir_ << "/run\n"
         << "instance_name = tnmomiji-test-" << stlsPort_ << "\n"
         << "protocols = pop3\n"
         << "listen = 127.0.0.1\n"
         << "log_path = " << dir_ << "/dovecot.log\n"
         << "ssl = yes\n"
         << "ssl_cert = <" << dir_ << "/cert.pem\n"
         << "ssl_key = <" << dir_ << "/cert-key.pem\n"
         << "disable_plaintext_auth = yes\n"
         << "auth_mechanisms = plain\n"
         << "passdb {\n  driver = passwd-file\n  args = scheme=SHA512-CRYPT " << dir_ << "/passwd\n}\n"
         << "userdb {\n  driver = passwd-file\n  args = " << dir_ << "/passwd\n}\n"
         << "mail_location = maildir:~/Maildir\n"
         << "first_valid_uid = 1\n"
         << "default_login_user = " << loginUser << "\n"
         << "default_internal_user = " << internalUser << "\n"
         << "auth_failure_delay = 0\n"
         << "service pop3-login {\n  chroot =\n"
         << "  inet_listener pop3 {\n    port = " << stlsPort_ << "\n  }\n"
         << "  inet_listener pop3s {\n    port = " << pop3sPort_ << "\n    ssl = yes\n  }\n}\n"
         << "service anvil {\n  chroot =\n}\n"
         << "service imap-login {\n  chroot =\n}\n";
    writeFile(dir_ + "/dovecot.conf", conf.str());

    // -F keeps dovecot in the foreground, so pid_ is the master process itself and waitpid below
    // can see it exit.
    pid_ = startProgram({"dovecot", "-F", "-c", dir_ + "/dovecot.conf"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // An early exit has already been reaped here, so pid_ is cleared. The log is copied into
        // error_ to explain the failure.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            std::ifstream log(dir_ + "/dovecot.log");
            std::stringstream ss;
            ss << log.rdbuf();
            error_ = "dovecot ended at start: " + ss.str();
            return false;
        }
        // Ready only when both ports accept and the plain port has sent its +OK greeting; checks
        // repeat every 50 ms for up to 20 s.
        if (accepts(stlsPort_) && accepts(pop3sPort_) && greets(stlsPort_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "dovecot did not start listening";
    stop();
    return false;
}

void Pop3Server::stop() { stopProgram(pid_); }

void Pop3Server::deliver(const std::string& raw) {
    const std::string base = dir_ + "/mail/" + kUser + "/Maildir/";
    // Each delivery gets a distinct name from the counter: the first is "1700000001.M1.test", the
    // second "1700000002.M2.test".
    const std::string name = std::to_string(1700000000 + ++delivered_) + ".M" + std::to_string(delivered_) + ".test";
    writeFile(base + "tmp/" + name, raw);
    // 65534 matches the mail uid that start() puts in the passwd file when running as root.
    if (::geteuid() == 0) ::chown((base + "tmp/" + name).c_str(), 65534, 65534);
    // The mail is written fully in tmp and then renamed, so it appears in new in one step.
    fs::rename(base + "tmp/" + name, base + "new/" + name);
}

// Counts entries in both new and cur; with the error_code, a missing directory counts as zero
// instead of throwing.
int Pop3Server::mailCount() const {
    int n = 0;
    std::error_code ec;
    for (const char* sub : {"new", "cur"})
        for (const auto& e : fs::directory_iterator(dir_ + "/mail/" + kUser + "/Maildir/" + sub, ec)) {
            (void)e;
            ++n;
        }
    return n;
}

void Pop3Server::dropSessions() {
    // The POP3 session processes are the children of the dovecot master
    // named "pop3"; killing them cuts the connections they serve.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string pidText = e.path().filename().string();
        // Skips entries of /proc that are not process ids, such as "self".
        if (pidText.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(e.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command name in stat sits in parentheses and may contain spaces or ')', so its end
        // is the last ')'. In "1234 (pop3) S 1200 ..." comm is "pop3", state 'S' and ppid 1200.
        size_t close = line.rfind(')');
        size_t open = line.find('(');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::string comm = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        char state;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == pid_ && (comm == "pop3" || comm == "pop3-login"))
            ::kill(static_cast<pid_t>(std::stol(pidText)), SIGKILL);
    }
}

}  // namespace momiji::test
