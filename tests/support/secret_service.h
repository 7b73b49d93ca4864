#pragma once
// A private D-Bus session bus for the tests, optionally with a real secret
// store on it (gnome-keyring-daemon, unlocked, keeping its keyrings in a
// temporary folder).  Both processes are stopped by their ids.
#include <string>
#include <sys/types.h>

namespace momiji::test {

class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Starts the bus (without any service on it).
    bool start();
    // Starts the secret store on the running bus.
    bool startSecretStore();
    const std::string& error() const { return error_; }
    // The value for DBUS_SESSION_BUS_ADDRESS.
    std::string address() const { return "unix:path=" + dir_ + "/bus"; }

private:
    std::string dir_;
    std::string error_;
    pid_t busPid_ = -1;
    pid_t keyringPid_ = -1;
};

// Sets (or with value nullptr removes) an environment variable for the
// lifetime of the object.
class EnvScope {
public:
    EnvScope(const char* name, const char* value);
    ~EnvScope();
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// Mail passwords kept with a key file below configFolder, whatever session
// bus the machine running the tests has.
class KeyFileSecrets {
public:
    explicit KeyFileSecrets(const std::string& configFolder);

private:
    EnvScope config_;
    EnvScope noBus_;
    EnvScope noRuntime_;
};

}  // namespace momiji::test
