/*
 * Starts a private dbus-daemon and, on request, a gnome-keyring-daemon attached to it, each as a
 * child process keeping its files in one temporary folder. start() must come before
 * startSecretStore(), because the keyring is given address(). Readiness is found by polling: first
 * for the bus socket file, then for org.freedesktop.secrets having an owner. EnvScope sets or
 * removes one environment variable and restores it afterwards, and KeyFileSecrets combines three
 * of them.
 */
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

#include "support/child_process.h"

namespace fs = std::filesystem;

namespace momiji::test {


SessionBus::SessionBus() {
    std::string tmpl = (fs::temp_directory_path() / "tnmomiji-bus-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
}

SessionBus::~SessionBus() {
    // The keyring is stopped before the bus it is connected to. Removing the folder ignores
    // errors.
    stopProgram(keyringPid_);
    stopProgram(busPid_);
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
    busPid_ = startProgram({"dbus-daemon", "--nofork", "--config-file=" + dir_ + "/bus.conf"}, {}, -1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The bus counts as up once its socket file exists at the path address() names; checked every
    // 20 ms for up to 15 s.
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
    // Taken once before launching, so the deadline covers the whole start-up wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    fs::create_directories(dir_ + "/home/.local/share");
    fs::create_directories(dir_ + "/runtime");
    // The runtime directory is made accessible to its owner only.
    fs::permissions(dir_ + "/runtime", fs::perms::owner_all);
    // The write end must not stay open in the child, or it never sees the
    // end of the password.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    // The read end fds[0] is given to the child, where --unlock reads the keyring password from
    // it.
    keyringPid_ = startProgram({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                        {"DBUS_SESSION_BUS_ADDRESS=" + address(), "HOME=" + dir_ + "/home",
                         "XDG_DATA_HOME=" + dir_ + "/home/.local/share", "XDG_RUNTIME_DIR=" + dir_ + "/runtime"},
                        fds[0]);
    ::close(fds[0]);
    // The password is written after the child has started. Closing fds[1] right after marks where
    // it ends.
    const std::string unlock = "keyring-password";
    (void)::write(fds[1], unlock.data(), unlock.size());
    ::close(fds[1]);
    std::string owner;
    // A failed dbus-send and a reply of "false" both mean not ready yet; polls every 50 ms until
    // the 15 s deadline.
    while (!runProgram({"dbus-send", "--bus=" + address(), "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"},
                       &owner) ||
           owner.find("boolean true") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            error_ = "gnome-keyring-daemon did not appear on the bus";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Saves whether the variable existed and its value, so the destructor can tell an empty variable
// from an unset one.
EnvScope::EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) {
        had_ = true;
        old_ = v;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
}

// Restores the previous state exactly: the old value if there was one, otherwise the variable is
// removed.
EnvScope::~EnvScope() {
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

// Members are built in declaration order: XDG_CONFIG_HOME points at configFolder, and the bus
// address and runtime directory are removed, so no session bus is found. All three are restored
// when the object ends.
KeyFileSecrets::KeyFileSecrets(const std::string& configFolder)
    : config_("XDG_CONFIG_HOME", configFolder.c_str()),
      noBus_("DBUS_SESSION_BUS_ADDRESS", nullptr),
      noRuntime_("XDG_RUNTIME_DIR", nullptr) {}

}  // namespace momiji::test
