// Order mails from a real dovecot POP3 server (TLS, certificate trusted by
// the test) all the way into the import list and registered slips: Rakuten
// confirmations with an ISO-2022-JP body and an encoded subject, received
// with delflg 0 and 1.
#include <gtest/gtest.h>

#include "common/cp932.h"
#include "import/import_list.h"
#include "import/mail_receive.h"
#include "import/pop_accounts.h"
#include "support/order_mails.h"
#include "support/pop3_server.h"
#include "support/secret_service.h"
#include "import_fixture.h"
#include "mail_fixtures.h"

using namespace momiji;
using namespace momiji::importer;

namespace {

// A receive progress that only collects captions and never asks to stop.
class NoProgress : public MailReceiveProgress {
public:
    std::vector<std::string> captions;
    void setCaption(const std::string& text) override { captions.push_back(text); }
    void setCount(int) override {}
    bool stopRequested() override { return false; }
};

// Puts three mails on a test POP3 server before each test: two Rakuten orders that differ only in
// their order number, and one notice that is not an order.
class MailImport : public importer::test::ImportTest {
protected:
    // The secrets store lives under the home directory's config folder.
    MailImport()
        : secrets_(home_.path() + "/config") {}
    void SetUp() override {
        ImportTest::SetUp();
        // The first goods line of rakutenBody carries code AJ-001. It is stored here so the
        // received rows check out as ready.
        exec("insert into goods (code, name, unit, gkubun, tkubun, zkubun, ntanka1, tanka1, weight, stanka) values "
             "('AJ-001', 'りんごジュース 1L', '本', 0, 0, 1, 1000, 1100, 1000, 500)");
        ASSERT_TRUE(server_.start()) << server_.error();
        // Connects to the server's STLS port and trusts the server's own certificate.
        options_.port = server_.stlsPort();
        options_.caFile = server_.certFile();
        options_.timeoutSeconds = 10;
        for (const char* no : {"123456-20240105-00000001", "123456-20240105-00000002"}) {
            momiji::test::RakutenOrder o;
            o.body = momiji::test::rakutenBody();
            // Replaces the 24-character order number, so the two bodies differ only there.
            o.body.replace(o.body.find("123456-20240105-00000001"), 24, no);
            server_.deliver(momiji::test::rakutenOrderMail(o));
        }
        // The notice counts as read but is never added as a row.
        server_.deliver(momiji::test::otherMail("お知らせ"));
    }
    void addAccount(bool deleteOnServer) {
        int idno = 0;
        std::string err;
        // Saves one account for the loopback server with the test user and password.
        // deleteOnServer decides whether received mails are removed from the server.
        ASSERT_EQ(fnSavePopAccount({"", "127.0.0.1", momiji::test::Pop3Server::kUser,
                                    momiji::test::Pop3Server::kPassword, deleteOnServer},
                                   idno, err),
                  PopSaveResult::Saved)
            << err;
    }
    // One receive run into a fresh import list.
    std::unique_ptr<ImportList> receive() {
        auto list = std::make_unique<ImportList>(settings_);
        EXPECT_TRUE(list->prepare());
        // Every zone lookup returns 3, so the row checks do not depend on address data.
        list->setZoneLookup([](const std::string&, int) -> long { return 3; });
        NoProgress progress;
        // Each stored mail file is read into the list with receivedMailRule.
        MailReceiveSummary s = fnReceiveOrderMails(
            progress, [&](const std::string& f) { return fnReadMailFile(*list, f, receivedMailRule()); }, options_);
        // Three mails read, the two orders added as rows, and the notice skipped.
        EXPECT_EQ(s.read, 3);
        EXPECT_EQ(s.added, 2);
        EXPECT_EQ(s.kept, 0);
        EXPECT_TRUE(s.errors.empty());
        // One caption, for the one saved account.
        EXPECT_EQ(progress.captions, (std::vector<std::string>{"127.0.0.1から受信中"}));
        return list;
    }
    void expectTwoCheckedOrderRows(const ImportList& list) {
        ASSERT_EQ(list.rows().size(), 2u);
        const char* numbers[] = {"123456-20240105-00000001", "123456-20240105-00000002"};
        for (size_t i = 0; i < 2; ++i) {
            const ImportRow& r = list.rows()[i];
            // The row's error is printed when it is not ready.
            EXPECT_EQ(r.mark, kMarkReady) << r.error;
            EXPECT_EQ(r.record.field(1), "raku");
            EXPECT_EQ(r.record.field(2), numbers[i]);
            EXPECT_EQ(r.record.field(4), "山田 太郎");
            // The row keeps the received mail text, in which its own order number appears.
            EXPECT_NE(r.mailBody.find("[受注番号] " + std::string(numbers[i])), std::string::npos);
        }
    }

    momiji::test::KeyFileSecrets secrets_;
    momiji::test::Pop3Server server_;
    MailOptions options_;
};

// The account keeps mails on the server, so all three are still there after the first run. The
// second receive brings the same two orders again, and registration refuses them.
TEST_F(MailImport, KeptOnTheServerTheOrdersComeAgainAndAreRefusedAsAlreadyRead) {
    addAccount(false);
    auto list = receive();
    expectTwoCheckedOrderRows(*list);
    RunSummary first = list->registerAll(nullptr, nullptr, true, true);
    EXPECT_EQ(first.registered, 2);
    EXPECT_EQ(scalar("select count(*) from jyuden where otherkbn='raku'"), 2);
    EXPECT_EQ(server_.mailCount(), 3);

    auto again = receive();
    expectTwoCheckedOrderRows(*again);
    RunSummary second = again->registerAll(nullptr, nullptr, true, true);
    EXPECT_EQ(second.registered, 0);
    EXPECT_EQ(second.alreadyRead, 2);
    for (const ImportRow& r : again->rows())
        EXPECT_EQ(r.error.rfind("読み込み済みです。（伝票番号:", 0), 0u) << r.error;
    EXPECT_EQ(scalar("select count(*) from jyuden where otherkbn='raku'"), 2);
}

// The account deletes mails on the server, so after one receive the mailbox is empty.
TEST_F(MailImport, DeletedOnTheServerTheOrdersAreRegisteredOnce) {
    addAccount(true);
    auto list = receive();
    expectTwoCheckedOrderRows(*list);
    EXPECT_EQ(server_.mailCount(), 0);
    RunSummary s = list->registerAll(nullptr, nullptr, true, true);
    EXPECT_EQ(s.registered, 2);
    // Sorted by slip number, the first slip holds order 00000001, so the rows were registered in
    // the order the mails came.
    EXPECT_EQ(text("select otherno from jyuden where otherkbn='raku' order by denno"), "123456-20240105-00000001");
}

// Logs each (done, total) call. stopRequested turns true once stopAfter calls have been logged.
class CountingProgress : public ImportProgress {
public:
    std::vector<std::pair<int, int>> steps;
    int stopAfter = 1000;
    void progress(int done, int total) override { steps.emplace_back(done, total); }
    bool stopRequested() override { return static_cast<int>(steps.size()) >= stopAfter; }
};

class DroppedMails : public importer::test::ImportTest {
protected:
    std::string write(const std::string& name, const std::string& raw) {
        home_.write(name, raw);
        return home_.file(name);
    }
    std::string yahooMail() {
        // The sender is ISO-2022-JP-encoded and followed by the Yahoo order system text. The
        // subject is base64 Shift_JIS carrying the order number, and the body is CP932.
        return "From: =?ISO-2022-JP?B?" + momiji::test::base64(momiji::test::encodeCharset("もみじ本舗", "ISO-2022-JP")) +
               "?= through Yahoo! Store Order System <store@yahoo.example>\r\n"
               "To: shop@example.jp\r\nSubject: =?Shift_JIS?B?" +
               momiji::test::base64(toCp932("ご注文確認:momiji-10001")) +
               "?=\r\nContent-Type: text/plain; charset=Shift_JIS\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
               toCp932(momiji::test::yahooBody());
    }
};

TEST_F(DroppedMails, TheFileNameChoosesTheRakutenRuleElseTheYahooSender) {
    ImportList list(settings_);
    ASSERT_TRUE(list.prepare());
    list.setZoneLookup([](const std::string&, int) -> long { return 3; });
    momiji::test::RakutenOrder rakuten;
    rakuten.body = momiji::test::rakutenBody();
    // Five files: a Rakuten order whose name carries the subject, a Yahoo order, the same Rakuten
    // order under a plain name, a notice, and a file that is not a mail.
    const std::vector<std::string> files = {
        write("【楽天市場】注文内容ご確認（自動配信メール） 1.eml", momiji::test::rakutenOrderMail(rakuten)),
        write("yahoo-order.eml", yahooMail()),
        write("rakuten-without-marker-in-name.eml", momiji::test::rakutenOrderMail(rakuten)),
        write("notice.eml", momiji::test::otherMail("お知らせ")),
        write("memo.eml", "メモ\r\n"),
    };
    CountingProgress progress;
    // Only two rows are added. The Rakuten body under a plain file name is not taken, because its
    // name lacks the marker and its sender is not Yahoo.
    EXPECT_EQ(fnReadDroppedMailFiles(list, files, &progress), 2);
    ASSERT_EQ(list.rows().size(), 2u);
    EXPECT_EQ(list.rows()[0].record.field(1), "raku");
    EXPECT_EQ(list.rows()[0].record.field(2), "123456-20240105-00000001");
    EXPECT_EQ(list.rows()[1].record.field(1), "yahoo");
    EXPECT_EQ(list.rows()[1].record.field(2), "momiji-10001");
    // Progress is reported after every file, skipped ones included, against a total of 5.
    EXPECT_EQ(progress.steps, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

    // The stop button ends the loop after the current file.
    ImportList stopped(settings_);
    ASSERT_TRUE(stopped.prepare());
    CountingProgress stopAfterOne;
    stopAfterOne.stopAfter = 1;
    // With stopAfter 1 the stop is seen after the first file, so only the Rakuten row is read.
    EXPECT_EQ(fnReadDroppedMailFiles(stopped, files, &stopAfterOne), 1);
    EXPECT_EQ(stopAfterOne.steps.size(), 1u);
}

}  // namespace
