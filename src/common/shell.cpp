/*
 * Starts other programs without waiting for them: startDetached resolves a bare name through PATH,
 * builds the argument vector and double-forks so the started program is not left as a zombie,
 * while a close-on-exec pipe carries back the errno of a failed fork or exec. fnShellExe shows
 * that reason as a message, and fnOpenHelp locates a help page and hands it to xdg-open the same
 * way.
 */
#include "common/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/app_path.h"
#include "common/messages.h"

extern char** environ;

namespace momiji {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Full path of a program named without a folder, looked up in PATH before
// forking (the child may only make async-signal-safe calls).
std::string resolveProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* env = std::getenv("PATH");
    const std::string path = (env && *env) ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // Using <= lets an empty last entry be seen: "a:" is searched as "a" and then ".", as is an
    // empty entry anywhere in PATH.
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

// Retries interrupted reads and stops at end of file; the count tells a reported errno (sizeof int
// bytes) from a successful exec (0 bytes).
ssize_t readFull(int fd, void* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(buf) + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

bool startDetached(const std::string& program, const std::vector<std::string>& args,
                   std::string& err) {
    err.clear();
    if (program.empty()) {
        err = std::strerror(ENOENT);
        return false;
    }
    const std::string exe = resolveProgram(program);
    if (exe.empty()) {
        err = program + ": " + std::strerror(ENOENT);
        return false;
    }

    std::vector<std::string> argStore;
    argStore.reserve(args.size() + 1);
    // argv[0] is the program as the caller named it, not the resolved path; argv points into
    // argStore, which must stay alive until execve.
    argStore.push_back(program);
    for (const auto& a : args) argStore.push_back(a);
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The started program outlives us and is not waited for: an intermediate
    // child starts it and ends at once, so that no zombie is left behind.
    // The pipe reports a failed exec (its errno); a successful exec closes it.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        err = std::strerror(errno);
        return false;
    }
    const pid_t mid = ::fork();
    if (mid < 0) {
        const int e = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        err = std::strerror(e);
        return false;
    }
    if (mid == 0) {
        ::close(fds[0]);
        const pid_t child = ::fork();
        if (child < 0) {
            const int e = errno;
            (void)!::write(fds[1], &e, sizeof e);
            ::_exit(127);
        }
        // The grandchild gets a new session, default SIGPIPE handling and an empty signal mask,
        // since execve would otherwise pass on this process's settings.
        if (child == 0) {
            ::setsid();
            struct sigaction sa{};
            sa.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &sa, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execve(exe.c_str(), argv.data(), environ);
            const int e = errno;
            (void)!::write(fds[1], &e, sizeof e);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // With the parent's write end closed just above, the read below sees end of file once the
    // grandchild has exec'd or exited; only the intermediate child is reaped, and it exits right
    // after forking.
    int status = 0;
    while (::waitpid(mid, &status, 0) < 0 && errno == EINTR) {
    }
    int childErr = 0;
    const ssize_t n = readFull(fds[0], &childErr, sizeof childErr);
    ::close(fds[0]);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        err = program + ": " + std::strerror(childErr);
        return false;
    }
    return true;
}

bool fnShellExe(const std::string& program, const std::vector<std::string>& args, int windowStyle) {
    (void)windowStyle;
    std::string err;
    if (startDetached(program, args, err)) return true;
    fnMsg("msgExeLoadErr", err);
    return false;
}

bool fnOpenHelp(const std::string& file) {
    // An absolute path is opened as given; a relative one is looked up in the help data, and the
    // not-found message names where the page would lie in the program folder.
    const std::string page = std::filesystem::path(file).is_absolute() ? file : fnFindDataFile("help", file);
    if (page.empty()) {
        fnMsg("msgHelpNotFound", fnJoinPath(fnJoinPath(fnAppPath(), "help"), file));
        return false;
    }
    // Without a handler the operator can still open the page by hand.
    std::string err;
    if (startDetached("xdg-open", {page}, err)) return true;
    fnMsg("msgHelpOpenErr", page);
    return false;
}

}  // namespace momiji
