#include "support/secret_service.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace momiji::test {

namespace {

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdinFd) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (stdinFd >= 0) ::dup2(stdinFd, 0);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        for (const auto& kv : env) ::putenv(const_cast<char*>(kv.c_str()));
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string capture(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[1024];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

void stopChild(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace

SessionBus::SessionBus() {
    std::string tmpl = (fs::temp_directory_path() / "tnmomiji-bus-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
}

SessionBus::~SessionBus() {
    stopChild(keyringPid_);
    stopChild(busPid_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

bool SessionBus::start() {
    // A bus of its own without service activation: only what the test starts
    // is on it.
    std::ofstream(dir_ + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path=" << dir_ << "/bus</listen>"
           "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
           "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    busPid_ = spawn({"dbus-daemon", "--nofork", "--config-file=" + dir_ + "/bus.conf"}, {}, -1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!fs::exists(dir_ + "/bus")) {
        if (std::chrono::steady_clock::now() > deadline) {
            error_ = "dbus-daemon did not start";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool SessionBus::startSecretStore() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    fs::create_directories(dir_ + "/home/.local/share");
    fs::create_directories(dir_ + "/runtime");
    fs::permissions(dir_ + "/runtime", fs::perms::owner_all);
    // The write end must not stay open in the child, or it never sees the
    // end of the password.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    keyringPid_ = spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                        {"DBUS_SESSION_BUS_ADDRESS=" + address(), "HOME=" + dir_ + "/home",
                         "XDG_DATA_HOME=" + dir_ + "/home/.local/share", "XDG_RUNTIME_DIR=" + dir_ + "/runtime"},
                        fds[0]);
    ::close(fds[0]);
    const std::string unlock = "keyring-password";
    (void)::write(fds[1], unlock.data(), unlock.size());
    ::close(fds[1]);
    while (capture({"dbus-send", "--bus=" + address(), "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"})
               .find("boolean true") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            error_ = "gnome-keyring-daemon did not appear on the bus";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

EnvScope::EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) {
        had_ = true;
        old_ = v;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
}

EnvScope::~EnvScope() {
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

}  // namespace momiji::test
