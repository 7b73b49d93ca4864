// Receiving a mailbox from a real dovecot POP3 server on 127.0.0.1: STLS and
// POP3S with the certificate checked, keeping or deleting the mails on the
// server, and every way a receive can fail or be stopped without losing a
// mail.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "import/mail_layer.h"
#include "import/mail_text.h"
#include "support/order_mails.h"
#include "support/pop3_server.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::importer;

namespace {

// Starts a fresh POP3 server on loopback for each test and stops the test if it fails to start.
class Pop3Receive : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error(); }

    // Uses STLS on the STLS port, trusts the server's certificate, and waits at most 10 seconds
    // for each reply.
    MailOptions stls() const {
        MailOptions o;
        o.security = MailSecurity::Stls;
        o.port = server.stlsPort();
        o.caFile = server.certFile();
        o.timeoutSeconds = 10;
        return o;
    }
    std::string folder() const { return home.path() + "/rcv/"; }
    RcvMailResult receive(const std::string& mode, const MailOptions& o, const RcvMailHooks& hooks = {},
                          const std::string& password = test::Pop3Server::kPassword) {
        // The mode string ("SAVEALL" or "SAVEALLD") is passed through as it stands.
        return RcvMail("127.0.0.1", test::Pop3Server::kUser, password, mode, folder(), o, hooks);
    }
    // Reads the whole file in binary, so the comparison with the delivered mail is byte for byte.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The error_code form makes a missing folder count as 0 files instead of throwing.
    int filesInFolder() const {
        int n = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder(), ec)) {
            (void)e;
            ++n;
        }
        return n;
    }

    test::TempHome home;
    test::Pop3Server server;
};

TEST_F(Pop3Receive, SaveAllOverStlsStoresEveryMailAndLeavesThemOnTheServer) {
    const std::string order = test::rakutenOrderMail({});
    const std::string other = test::otherMail("お知らせ");
    server.deliver(order);
    server.deliver(other);

    std::vector<std::pair<int, int>> steps;
    RcvMailHooks hooks;
    // Called after each mail is stored, with the count so far and the mailbox total.
    hooks.stored = [&](const std::string&, int done, int total) { steps.emplace_back(done, total); };
    RcvMailResult r = receive("SAVEALL", stls(), hooks);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.stopped);
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // The files hold the mails as delivered (a line starting with "." too).
    EXPECT_EQ(slurp(r.files[0]), order);
    EXPECT_EQ(slurp(r.files[1]), other);
    EXPECT_EQ(filesInFolder(), 2) << "no temporary files are left";
    EXPECT_EQ(server.mailCount(), 2);

    MailTexts t;
    ASSERT_TRUE(test::readMailTexts(r.files[0], t));
    EXPECT_EQ(t.subject, "【楽天市場】注文内容ご確認（自動配信メール）");

    // Received again: the same mails once more, under new names.
    RcvMailResult again = receive("SAVEALL", stls());
    ASSERT_TRUE(again.ok) << again.error;
    ASSERT_EQ(again.files.size(), 2u);
    EXPECT_NE(again.files[0], r.files[0]);
    EXPECT_EQ(filesInFolder(), 4);
}

TEST_F(Pop3Receive, SaveAllDOverPop3sDeletesTheStoredMailsOnTheServer) {
    for (int i = 0; i < 3; ++i) server.deliver(test::otherMail("メール" + std::to_string(i)));
    MailOptions o = stls();
    o.security = MailSecurity::Pop3s;
    o.port = server.pop3sPort();
    // SAVEALLD deletes each stored mail on the server.
    RcvMailResult r = receive("SAVEALLD", o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.files.size(), 3u);
    EXPECT_EQ(server.mailCount(), 0);

    // The kind and port may also come with the server name.
    server.deliver(test::otherMail("もう一通"));
    // The options passed here point at the STLS port, yet the receive succeeds over POP3S, so the
    // kind and port written in the server name win.
    RcvMailResult viaName = RcvMail("pop3s://127.0.0.1:" + std::to_string(server.pop3sPort()),
                                    test::Pop3Server::kUser, test::Pop3Server::kPassword, "SAVEALLD", folder(),
                                    stls());
    ASSERT_TRUE(viaName.ok) << viaName.error;
    EXPECT_EQ(viaName.files.size(), 1u);
    EXPECT_EQ(server.mailCount(), 0);
}

TEST_F(Pop3Receive, AnEmptyMailboxIsNoFailure) {
    RcvMailResult r = receive("SAVEALLD", stls());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.files.empty());
}

TEST_F(Pop3Receive, StopEndsAfterTheCurrentMailAndDeletesOnlyWhatWasStored) {
    for (int i = 0; i < 4; ++i) server.deliver(test::otherMail("メール" + std::to_string(i)));
    RcvMailHooks hooks;
    int stored = 0;
    hooks.stored = [&](const std::string&, int done, int) { stored = done; };
    // Stop is asked between mails. Once two are stored it returns true, so the third and fourth
    // stay on the server.
    hooks.stopRequested = [&] { return stored >= 2; };
    RcvMailResult r = receive("SAVEALLD", stls(), hooks);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.files.size(), 2u);
    EXPECT_EQ(server.mailCount(), 2) << "the two mails not yet stored stay on the server";
}

TEST_F(Pop3Receive, DroppedConnectionKeepsTheStoredMailsAndDeletesNothing) {
    for (int i = 0; i < 3; ++i) server.deliver(test::otherMail("メール" + std::to_string(i)));
    RcvMailHooks hooks;
    hooks.stored = [&](const std::string&, int done, int) {
        // Dropping the sessions after the first mail breaks the connection before the receive
        // finishes.
        if (done == 1) server.dropSessions();
    };
    RcvMailResult r = receive("SAVEALLD", stls(), hooks);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(r.files[0]));
    EXPECT_NE(r.error.find("接続が途中で切れました"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("受信できた 1 通は読み込みます"), std::string::npos) << r.error;
    // The deletion of the stored mail never became final.
    EXPECT_EQ(server.mailCount(), 3);
}

// name becomes the test suffix. arrange changes the options or password to cause the failure, and
// expected is a piece of the operator's text.
struct FailureCase {
    const char* name;
    std::function<void(const test::Pop3Server&, MailOptions&, std::string& password)> arrange;
    std::string expected;  // a piece of the operator's text
};

class Pop3Failure : public Pop3Receive, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Pop3Failure, GivesAClearTextAndLosesNothing) {
    server.deliver(test::otherMail("残るメール"));
    MailOptions o = stls();
    std::string password = test::Pop3Server::kPassword;
    // In each case one mail waits on the server. The receive must fail with no file stored, the
    // mail kept, and the password absent from the error.
    GetParam().arrange(server, o, password);
    RcvMailResult r = receive("SAVEALLD", o, {}, password);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.files.empty());
    EXPECT_NE(r.error.find(GetParam().expected), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find(test::Pop3Server::kPassword), std::string::npos) << "the password is never shown";
    EXPECT_EQ(server.mailCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pop3Failure,
    ::testing::Values(
        FailureCase{"WrongPassword", [](const auto&, MailOptions&, std::string& pw) { pw = "wrong"; },
                    "にログインできません。ユーザIDとパスワードを確認してください。"},
        FailureCase{"RefusedConnection", [](const auto&, MailOptions& o, std::string&) { o.port = test::unusedLocalPort(); },
                    "に接続できません（接続を拒否されました）"},
        FailureCase{"UntrustedCertificate",
                    [](const test::Pop3Server& s, MailOptions& o, std::string&) { o.caFile = s.otherCertFile(); },
                    "の証明書を確認できないため、接続を中止しました"},
        FailureCase{"SystemStoreAloneDoesNotTrustASelfSignedServer",
                    [](const auto&, MailOptions& o, std::string&) { o.caFile.clear(); },
                    "の証明書を確認できないため、接続を中止しました"}),
    [](const auto& info) { return std::string(info.param.name); });

// A server that takes the connection and never says a word.
class SilentServer {
public:
    SilentServer() {
        // Listens on a loopback port the kernel chooses (port 0 is bound) and never accepts. The
        // kernel still completes the connection, so the client connects and then waits for a
        // greeting that never comes.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        // Reads the chosen port back after bind.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(Pop3SilentServer, NoAnswerEndsAfterTheTimeLimitAndTheStopButtonEndsTheWait) {
    test::TempHome home;
    SilentServer silent;
    MailOptions o;
    o.port = silent.port();
    // A 1-second limit ends the first receive quickly with the no-answer text.
    o.timeoutSeconds = 1;
    int idles = 0;
    RcvMailHooks hooks;
    hooks.idle = [&] { ++idles; };
    RcvMailResult r = RcvMail("127.0.0.1", "shop", "pw", "SAVEALLD", home.path() + "/rcv/", o, hooks);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("127.0.0.1 から応答がありません"), std::string::npos) << r.error;
    // The idle hook runs many times during the one-second wait, not just once.
    EXPECT_GT(idles, 10) << "the window system had its turns while waiting";

    // The limit is now 60 seconds, and after 300 ms the stop hook asks to stop. Ending well within
    // 10 seconds shows that the stop, not the timeout, ended the wait, and a stop gives no error
    // text.
    o.timeoutSeconds = 60;
    const auto start = std::chrono::steady_clock::now();
    hooks.stopRequested = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300); };
    r = RcvMail("127.0.0.1", "shop", "pw", "SAVEALLD", home.path() + "/rcv/", o, hooks);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.files.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
