#pragma once
// A real POP3 server for the tests: dovecot started in the foreground on
// 127.0.0.1 from a configuration of its own in a temporary folder, with one
// passwd-file user, a maildir, and a self-signed certificate for 127.0.0.1
// (STLS on one port, POP3S on another).  Stopped by its process id.
#include <string>
#include <sys/types.h>

namespace momiji::test {

class Pop3Server {
public:
    Pop3Server();
    ~Pop3Server();
    Pop3Server(const Pop3Server&) = delete;
    Pop3Server& operator=(const Pop3Server&) = delete;

    // Starts dovecot; false with the reason in error().
    bool start();
    void stop();
    const std::string& error() const { return error_; }

    static constexpr const char* kUser = "shop";
    static constexpr const char* kPassword = "mo-mi-ji 2024!";

    int stlsPort() const { return stlsPort_; }
    int pop3sPort() const { return pop3sPort_; }
    // The server's certificate (PEM), which a client must be told to trust.
    std::string certFile() const { return dir_ + "/cert.pem"; }
    // A second self-signed certificate that the server does not use.
    std::string otherCertFile() const { return dir_ + "/other.pem"; }

    // Puts a mail into the user's mailbox.
    void deliver(const std::string& raw);
    // Mails in the mailbox.
    int mailCount() const;
    // Cuts every open POP3 session off (the server itself keeps running).
    void dropSessions();

private:
    std::string dir_;
    std::string error_;
    pid_t pid_ = -1;
    int stlsPort_ = 0;
    int pop3sPort_ = 0;
    int delivered_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int unusedLocalPort();

}  // namespace momiji::test
