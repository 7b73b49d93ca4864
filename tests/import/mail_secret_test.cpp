// Mail passwords kept as secrets: encrypted with a key file only the user
// can read, or in the desktop's secret store (a real gnome-keyring on a
// private session bus).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "import/mail_secret.h"
#include "support/secret_service.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::importer;

namespace {

// Fixture with a TempHome and key-file secrets rooted in its config folder; tests choose the store
// by writing kanmido.ini.
class MailSecret : public ::testing::Test {
protected:
    // secrets is declared after home, so home's path is valid when it is read here.
    MailSecret()
        : secrets(home.path() + "/config") {}
    // Writes PasswordStore in the [JyuRead] section of kanmido.ini with CRLF line ends; the tests
    // use the values keyring and auto.
    void setStore(const char* where) { home.write("kanmido.ini", std::string("[JyuRead]\r\nPasswordStore=") + where + "\r\n"); }
    // Returns only the permission bits; when stat fails st stays zeroed, so the result is 0.
    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 0777;
    }

    test::TempHome home;
    test::KeyFileSecrets secrets;
    // Contains a space, an @ and non-ASCII bytes, so the round trip must keep every byte.
    const std::string password = "p@ss 日本語";
};

TEST_F(MailSecret, KeyFileEncryptsAndOnlyTheUserCanReadTheKey) {
    std::string stored, err;
    ASSERT_TRUE(fnProtectPassword(password, stored, err)) << err;
    // Key-file secrets start with "{kf1}"; fnIsProtectedPassword tells them apart from passwords
    // left as typed.
    EXPECT_EQ(stored.rfind("{kf1}", 0), 0u) << stored;
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_TRUE(fnIsProtectedPassword(stored));
    // The mask is eight asterisks whatever the password's length, and an empty value gives an
    // empty mask.
    EXPECT_EQ(fnPasswordMask(stored), "********");
    EXPECT_EQ(fnPasswordMask(""), "");

    const std::string key = fnMailKeyFile();
    // The key sits under config/tnmomiji in the home; the file is 0600 and its folder 0700.
    EXPECT_EQ(key, home.path() + "/config/tnmomiji/mail.key");
    EXPECT_EQ(modeOf(key), 0600u);
    EXPECT_EQ(modeOf(home.path() + "/config/tnmomiji"), 0700u);

    std::string again;
    ASSERT_TRUE(fnProtectPassword(password, again, err)) << err;
    // Two encryptions of the same password differ, yet both reveal to the same text.
    EXPECT_NE(again, stored) << "every encryption has its own nonce";

    std::string back;
    ASSERT_TRUE(fnRevealPassword(stored, back, err)) << err;
    EXPECT_EQ(back, password);
    ASSERT_TRUE(fnRevealPassword(again, back, err)) << err;
    EXPECT_EQ(back, password);
}

TEST_F(MailSecret, DamagedOrUnreadableSecretsGiveATextAndNoPassword) {
    std::string stored, err, back;
    ASSERT_TRUE(fnProtectPassword(password, stored, err)) << err;

    std::string tampered = stored;
    // Changes one character near the end, to A or to B when it already is A, so the secret always
    // changes; reveal must refuse it instead of returning altered text.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(fnRevealPassword(tampered, back, err));
    EXPECT_NE(err.find("入力し直してください"), std::string::npos) << err;
    // The key-file prefix followed by text that does not decode is refused too.
    EXPECT_FALSE(fnRevealPassword("{kf1}***", back, err));

    ::chmod(fnMailKeyFile().c_str(), 0644);
    EXPECT_FALSE(fnRevealPassword(stored, back, err));
    EXPECT_NE(err.find("権限を 600 にしてください"), std::string::npos) << err;
    EXPECT_FALSE(fnProtectPassword(password, stored, err)) << "a key others can read is not used";

    // With the key file gone, reveal fails with the retype message and leaves back empty.
    std::filesystem::remove(fnMailKeyFile());
    EXPECT_FALSE(fnRevealPassword(stored, back, err));
    EXPECT_NE(err.find("入力し直してください"), std::string::npos) << err;
    EXPECT_TRUE(back.empty());
}

TEST_F(MailSecret, PasswordsWrittenAsTypedByOlderProgramsStillWork) {
    std::string back, err;
    // A value without a known prefix is returned unchanged, as a password typed in plain text.
    ASSERT_TRUE(fnRevealPassword("plain-old", back, err));
    EXPECT_EQ(back, "plain-old");
    EXPECT_FALSE(fnIsProtectedPassword("plain-old"));
}

TEST_F(MailSecret, TheDesktopSecretStoreIsUsedWhereOneRuns) {
    test::SessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.error();
    // For the rest of the test every lookup goes to the private bus; EnvScope sets the variable
    // only for its own lifetime.
    test::EnvScope busAddress("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
    std::string stored, err, back;

    // A bus without a secret store: the key file takes the password, unless
    // the shop asked for the secret store alone.
    ASSERT_TRUE(fnProtectPassword(password, stored, err)) << err;
    EXPECT_EQ(stored.rfind("{kf1}", 0), 0u) << stored;
    const std::string fromKeyFile = stored;
    // keyring asks for the secret store alone, so with no store on the bus protect fails and names
    // the keyring (鍵束).
    setStore("keyring");
    EXPECT_FALSE(fnProtectPassword(password, stored, err));
    EXPECT_NE(err.find("鍵束"), std::string::npos) << err;

    ASSERT_TRUE(bus.startSecretStore()) << bus.error();
    setStore("auto");
    // The key file is removed so the next step can show that the secret-store path does not create
    // it again.
    std::filesystem::remove(fnMailKeyFile());
    ASSERT_TRUE(fnProtectPassword(password, stored, err)) << err;
    EXPECT_EQ(stored.rfind("{ss}", 0), 0u) << stored;
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fnMailKeyFile())) << "no key file is made for the secret store";
    ASSERT_TRUE(fnRevealPassword(stored, back, err)) << err;
    EXPECT_EQ(back, password);

    // Forgetting removes the stored entry, so reveal fails; the earlier key-file secret fails too,
    // because its key was deleted above.
    fnForgetPassword(stored);
    back.clear();
    EXPECT_FALSE(fnRevealPassword(stored, back, err));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(fnRevealPassword(fromKeyFile, back, err)) << "its key file is gone";

    // Without the bus the stored reference cannot be read, and says so.
    test::EnvScope gone("DBUS_SESSION_BUS_ADDRESS", nullptr);
    // Store is still auto, so with no bus address the key file takes the password.
    ASSERT_TRUE(fnProtectPassword(password, stored, err)) << err;
    EXPECT_EQ(stored.rfind("{kf1}", 0), 0u);
    // Any "{ss}" reference fails without the bus, and the error says the keyring cannot be
    // reached.
    EXPECT_FALSE(fnRevealPassword("{ss}0123", back, err));
    EXPECT_NE(err.find("鍵束に接続できません"), std::string::npos) << err;
}

}  // namespace
