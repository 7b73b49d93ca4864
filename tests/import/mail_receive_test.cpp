// The receive run over every account against a real dovecot on 127.0.0.1:
// captions and counts, mails read as they arrive, failed accounts reported
// and skipped, the stop button, mails that gave no row kept aside, and the
// receive folder emptied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/db.h"
#include "import/mail_receive.h"
#include "import/mail_text.h"
#include "import/pop_accounts.h"
#include "support/order_mails.h"
#include "support/pop3_server.h"
#include "support/scripted_prompter.h"
#include "support/secret_service.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::importer;
namespace fs = std::filesystem;

namespace {

// Progress sink that keeps every caption in order and only the latest count, and answers
// stopRequested through the replaceable stop function, which by default never asks to stop.
class RecordingProgress : public MailReceiveProgress {
public:
    std::vector<std::string> captions;
    int count = 0;
    std::function<bool()> stop = [] { return false; };
    void setCaption(const std::string& text) override { captions.push_back(text); }
    void setCount(int n) override { count = n; }
    bool stopRequested() override { return stop(); }
};

// Fixture: each test gets a fresh data area, the database opened, a local POP3 server started, and
// options pointed at that server.
class MailReceive : public ::testing::Test {
protected:
    // secrets is declared after home, so home is already built when its path is read here;
    // swapping the two members would read the path of an unbuilt object.
    MailReceive()
        : secrets(home.path() + "/config") {}
    void SetUp() override {
        home.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        // If the server cannot start, SetUp aborts and reports the server's own error text.
        ASSERT_TRUE(server.start()) << server.error();
        // Connects through the server's STLS port and trusts its certificate file; the 10-second
        // timeout keeps a hung connection from stalling the test.
        options.port = server.stlsPort();
        options.caFile = server.certFile();
        options.timeoutSeconds = 10;
    }
    // Saves the account through fnSavePopAccount, so the password is protected as it is in the
    // program; the empty code asks for the next free number.
    void addAccount(const std::string& user, const std::string& password, bool deleteOnServer) {
        int idno = 0;
        std::string err;
        ASSERT_EQ(fnSavePopAccount({"", "127.0.0.1", user, password, deleteOnServer}, idno, err), PopSaveResult::Saved)
            << err;
    }
    // Reads each file as the import does: order mails (the Rakuten marker in
    // the subject) give a row.
    MailFileReader reader() {
        // Records every file it is given, then returns Unreadable for a file that cannot be
        // parsed, NotOrder for any other subject, Unreadable for an order subject without [受注番号]
        // in the body, and otherwise Added with the subject recorded.
        return [this](const std::string& file) {
            readFiles.push_back(file);
            MailTexts t;
            if (!test::readMailTexts(file, t)) return MailReadOutcome::Unreadable;
            if (t.subject.find("【楽天市場】注文内容ご確認（自動配信メール）") == std::string::npos)
                return MailReadOutcome::NotOrder;
            if (t.body.find("[受注番号]") == std::string::npos) return MailReadOutcome::Unreadable;
            subjects.push_back(t.subject);
            return MailReadOutcome::Added;
        };
    }
    // Counts the entries of folder; with the error_code overload a missing folder gives an empty
    // iteration instead of an exception, so the count is 0.
    static int filesIn(const std::string& folder) {
        int n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            (void)e;
            ++n;
        }
        return n;
    }

    test::TempHome home;
    test::KeyFileSecrets secrets;
    test::PrompterScope prompts;
    test::Pop3Server server;
    MailOptions options;
    RecordingProgress progress;
    std::vector<std::string> readFiles;
    std::vector<std::string> subjects;
};

// With no account stored, no caption is set, no message is shown and nothing is read.
TEST_F(MailReceive, WithoutAccountsNothingHappens) {
    MailReceiveSummary s = fnReceiveOrderMails(progress, reader(), options);
    EXPECT_EQ(s.read, 0);
    EXPECT_TRUE(progress.captions.empty());
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(MailReceive, EveryAccountIsReceivedAFailedOneReportedAndTheFolderEmptied) {
    server.deliver(test::rakutenOrderMail({}));
    server.deliver(test::otherMail("お知らせ"));
    addAccount(test::Pop3Server::kUser, "wrong", true);  // fails, the next is still tried
    addAccount(test::Pop3Server::kUser, test::Pop3Server::kPassword, false);

    MailReceiveSummary s = fnReceiveOrderMails(progress, reader(), options);
    // One caption per account, the failed login included, both naming the server.
    EXPECT_EQ(progress.captions, (std::vector<std::string>{"127.0.0.1から受信中", "127.0.0.1から受信中"}));
    // Only the account with the right password reads, so read is 2 for its two mails and added is
    // 1 for the order mail; the failed login gives one error and one shown message.
    EXPECT_EQ(s.read, 2);
    EXPECT_EQ(s.added, 1);
    EXPECT_EQ(progress.count, 2);
    EXPECT_FALSE(s.stopped);
    ASSERT_EQ(s.errors.size(), 1u);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_NE(prompts->shown[0].text.find("にログインできません"), std::string::npos) << prompts->shown[0].text;
    EXPECT_EQ(subjects, (std::vector<std::string>{"【楽天市場】注文内容ご確認（自動配信メール）"}));
    // The non-order mail gives no row but leaves no file behind either, because this account keeps
    // its mails on the server.
    EXPECT_EQ(filesIn(fnReceiveFolder()), 0);
    EXPECT_EQ(server.mailCount(), 2) << "delflg 0 leaves the mails on the server";

    // The next run fetches the same mails again.
    MailReceiveSummary again = fnReceiveOrderMails(progress, reader(), options);
    // The mails stayed on the server, so the next run reads the order mail again and adds its row
    // once more.
    EXPECT_EQ(again.added, 1);
}

TEST_F(MailReceive, ASecondRunWhileOneIsReceivingIsRefused) {
    server.deliver(test::rakutenOrderMail({}));
    addAccount(test::Pop3Server::kUser, test::Pop3Server::kPassword, true);
    // The second run starts from the first one's reading, as a second screen
    // would while the first one yields to the window system.
    MailReceiveSummary inner;
    bool started = false;
    // Starts the nested run only on the first file; started stops it from starting again for later
    // mails.
    MailFileReader outerReader = [&](const std::string& file) {
        if (!started) {
            started = true;
            RecordingProgress other;
            inner = fnReceiveOrderMails(other, reader(), options);
            // The refused run must not touch the file the first run is reading.
            EXPECT_TRUE(fs::exists(file)) << "the first run's mail is left alone";
        }
        return reader()(file);
    };
    MailReceiveSummary outer = fnReceiveOrderMails(progress, outerReader, options);
    EXPECT_EQ(outer.added, 1);
    // The refused run reads nothing and reports one error, and that error's text is the only
    // message shown.
    EXPECT_EQ(inner.read, 0);
    ASSERT_EQ(inner.errors.size(), 1u);
    EXPECT_EQ(prompts->texts(),
              (std::vector<std::string>{"ほかの画面でメールを受信中です。終わってからもう一度受信してください。"}));
}

TEST_F(MailReceive, StopEndsTheRunAfterTheCurrentMailWithEveryStoredMailRead) {
    for (int i = 0; i < 3; ++i) {
        test::RakutenOrder o;
        // Gives each mail its own order number: i from 0 to 2 gives numbers ending 00000000,
        // 00000001 and 00000002.
        o.orderNo = "123456-20240105-0000000" + std::to_string(i);
        server.deliver(test::rakutenOrderMail(o));
    }
    addAccount(test::Pop3Server::kUser, test::Pop3Server::kPassword, true);
    // The second account's login is never attempted, because the run stops inside the first
    // account.
    addAccount("second", "never-tried", false);
    // Asks to stop as soon as one mail has been counted; the run checks between mails, so exactly
    // one is read.
    progress.stop = [this] { return progress.count >= 1; };

    MailReceiveSummary s = fnReceiveOrderMails(progress, reader(), options);
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(s.read, 1);
    EXPECT_EQ(s.added, 1);
    EXPECT_EQ(progress.captions.size(), 1u) << "the second account is not started";
    EXPECT_TRUE(prompts->shown.empty());
    // Three mails were delivered and the account deletes on the server, yet two remain: only the
    // mail that was stored and read is removed.
    EXPECT_EQ(server.mailCount(), 2) << "only the stored and read mail is deleted on the server";
    EXPECT_EQ(filesIn(fnReceiveFolder()), 0);
}

TEST_F(MailReceive, MailsThatGiveNoRowAreKeptAsideAndLeftoversAreReadFirst) {
    // An order mail whose body is not an order, with delflg 1: it leaves the
    // server, so its file is kept.
    std::string broken = test::otherMail("【楽天市場】注文内容ご確認（自動配信メール）");
    server.deliver(broken);
    server.deliver(broken);  // the same mail twice is kept once
    addAccount(test::Pop3Server::kUser, test::Pop3Server::kPassword, true);
    // A mail an interrupted run left in the receive folder.
    fs::create_directories(fnReceiveFolder());
    // Written before the run, as a file an interrupted run would leave; the run reads it first
    // under its own caption.
    std::ofstream(fnReceiveFolder() + "/20240101000000-1-1.eml", std::ios::binary) << test::rakutenOrderMail({});

    MailReceiveSummary s = fnReceiveOrderMails(progress, reader(), options);
    EXPECT_EQ(progress.captions.front(), "前回受信したメールを読み込み中");
    // read is the leftover plus both server copies; kept counts both copies, while the kept folder
    // holds a single file.
    EXPECT_EQ(s.read, 3);
    EXPECT_EQ(s.added, 1);
    EXPECT_EQ(s.kept, 2);
    EXPECT_EQ(filesIn(fnKeptMailFolder()), 1);
    EXPECT_EQ(filesIn(fnReceiveFolder()), 0);
    // The account deletes on the server, so both copies leave it.
    EXPECT_EQ(server.mailCount(), 0);
    ASSERT_EQ(prompts->shown.size(), 1u);
    // The message gives the number of kept mails and the path of the kept folder.
    EXPECT_NE(prompts->shown[0].text.find("読み込めなかったメールやエラーのある受注メールが 2 通"), std::string::npos) << prompts->shown[0].text;
    EXPECT_NE(prompts->shown[0].text.find(fnKeptMailFolder()), std::string::npos);
}

}  // namespace
