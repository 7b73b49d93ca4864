/*
 * Turns a mail password into a text the account table can hold, and turns that text back into the
 * password. fnProtectPassword follows the PasswordStore setting: unless it is "file", it first
 * stores the password in the desktop secret store under a random hex id and returns "{ss}" plus
 * that id; unless it is "keyring", a failure there falls back to AES-256-GCM with a 32-byte key
 * from the key file, returning "{kf1}" plus base64 of nonce, ciphertext and tag. fnRevealPassword
 * chooses the path by prefix. The key file is used only when it is a regular file owned by the
 * effective user with no group or other permission bits.
 */
#include "import/mail_secret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#ifdef MOMIJI_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

#include "common/app_path.h"
#include "common/str_util.h"
#include "data/db.h"

namespace fs = std::filesystem;

namespace momiji::importer {

namespace {

// The two prefixes tell the protected forms apart; fnRevealPassword, fnIsProtectedPassword and
// fnForgetPassword test them only at the start of the stored text.
constexpr const char* kKeyringPrefix = "{ss}";
constexpr const char* kKeyFilePrefix = "{kf1}";
// AES-256 key length in bytes; exactly this many bytes are read from the key file.
constexpr size_t kKeySize = 32;
// Each encrypted text begins with a fresh random nonce, so the stored bytes are nonce, ciphertext
// and tag: an 8-byte password gives 12 + 8 + 16 = 36 bytes, or 48 base64 characters after "{kf1}".
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Bound as associated data in both encryption and decryption, so a text encrypted with any other
// associated data fails the tag check.
constexpr const char* kAssociated = "tnmomiji jpopserver upw";

// rfind starting at position 0 matches the prefix only at the very start, never later in the text.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Returns "" when encoding fails; the output buffer is allocated by GnuTLS and must be freed with
// gnutls_free.
std::string base64(const std::vector<unsigned char>& bytes) {
    gnutls_datum_t in{const_cast<unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size())};
    gnutls_datum_t out{};
    if (gnutls_base64_encode2(&in, &out) < 0) return {};
    std::string s(reinterpret_cast<char*>(out.data), out.size);
    gnutls_free(out.data);
    return s;
}

// On failure bytes is left as it was; the caller treats false as a damaged stored text.
bool unbase64(const std::string& text, std::vector<unsigned char>& bytes) {
    gnutls_datum_t in{reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                      static_cast<unsigned int>(text.size())};
    gnutls_datum_t out{};
    if (gnutls_base64_decode2(&in, &out) < 0) return false;
    bytes.assign(out.data, out.data + out.size);
    gnutls_free(out.data);
    return true;
}

// Two lowercase hex digits per byte, high nibble first, so the 16 random bytes of a keyring id
// give 32 characters.
std::string hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// ---- key file ------------------------------------------------------------

bool readKey(std::vector<unsigned char>& key, bool create, std::string& err) {
    // Loads the key into key; with create set and the file missing, it makes the folder, writes 32
    // fresh random bytes and opens the file again for reading. O_NOFOLLOW makes open fail when the
    // key path is a symbolic link.
    const std::string path = fnMailKeyFile();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Only a missing file leads to creation; any other open error, or a missing file when
    // decrypting, goes on to the message below.
    if (fd < 0 && errno == ENOENT && create) {
        std::error_code ec;
        fs::path dir = fs::path(path).parent_path();
        fs::create_directories(dir, ec);
        ::chmod(dir.c_str(), 0700);
        unsigned char fresh[kKeySize];
        if (gnutls_rnd(GNUTLS_RND_KEY, fresh, sizeof fresh) < 0) {
            err = "暗号鍵を作れません。";
            return false;
        }
        // O_EXCL never overwrites an existing file: when another process created it first, wfd is
        // negative, nothing is written and that file is read below.
        int wfd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (wfd >= 0) {
            // The key is flushed to disk before any password is encrypted with it; a failed write
            // or flush removes the partial file so the next call starts afresh.
            bool ok = ::write(wfd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && ::fsync(wfd) == 0;
            ::close(wfd);
            if (!ok) {
                ::unlink(path.c_str());
                err = "鍵ファイル「" + path + "」を書けません。";
                return false;
            }
        }
        // Another process may have made it at the same moment: read what is there.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        err = "鍵ファイル「" + path + "」を読めません（" + std::strerror(errno) + "）。";
        return false;
    }
    struct stat st {};
    // Refuses the key unless it is a regular file of the effective user with mode bits 077 all
    // clear, e.g. 0600 passes and 0640 fails.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        err = "鍵ファイル「" + path + "」は他のユーザーからも読める状態か、本人のものではないため使えません。"
              "所有者を本人にし、権限を 600 にしてください。";
        return false;
    }
    key.resize(kKeySize);
    ssize_t n = ::read(fd, key.data(), kKeySize);
    ::close(fd);
    // A file shorter than 32 bytes gives a short read and is reported as broken.
    if (n != static_cast<ssize_t>(kKeySize)) {
        err = "鍵ファイル「" + path + "」が壊れています。";
        return false;
    }
    return true;
}

// Creates the key file on first use; the nonce goes at the front of out, and GnuTLS writes the
// ciphertext with its tag appended right after it.
bool encryptWithKeyFile(const std::string& password, std::string& stored, std::string& err) {
    std::vector<unsigned char> key;
    if (!readKey(key, true, err)) return false;
    gnutls_datum_t k{key.data(), static_cast<unsigned int>(key.size())};
    gnutls_aead_cipher_hd_t h = nullptr;
    if (gnutls_aead_cipher_init(&h, GNUTLS_CIPHER_AES_256_GCM, &k) < 0) {
        err = "パスワードを暗号化できません。";
        return false;
    }
    // Sized for nonce, password and tag; len tells GnuTLS the room after the nonce and comes back
    // holding the bytes written.
    std::vector<unsigned char> out(kNonceSize + password.size() + kTagSize);
    gnutls_rnd(GNUTLS_RND_NONCE, out.data(), kNonceSize);
    size_t len = out.size() - kNonceSize;
    int rc = gnutls_aead_cipher_encrypt(h, out.data(), kNonceSize, kAssociated, std::strlen(kAssociated), kTagSize,
                                        password.data(), password.size(), out.data() + kNonceSize, &len);
    gnutls_aead_cipher_deinit(h);
    // The key copy is zeroed once the cipher handle is released, whether or not encryption
    // succeeded.
    gnutls_memset(key.data(), 0, key.size());
    if (rc < 0) {
        err = "パスワードを暗号化できません。";
        return false;
    }
    out.resize(kNonceSize + len);
    stored = kKeyFilePrefix + base64(out);
    return true;
}

bool decryptWithKeyFile(const std::string& stored, std::string& password, std::string& err) {
    std::vector<unsigned char> bytes;
    // Fewer than 28 decoded bytes cannot hold a nonce and a tag, so the text is treated as damaged
    // before any key is read.
    if (!unbase64(stored.substr(std::strlen(kKeyFilePrefix)), bytes) || bytes.size() < kNonceSize + kTagSize) {
        err = "保存されているパスワードが壊れています。パスワードを入力し直してください。";
        return false;
    }
    std::vector<unsigned char> key;
    // create is false here: a missing key file is an error, and a new key could not decrypt old
    // texts anyway.
    if (!readKey(key, false, err)) {
        err += "パスワードを入力し直してください。";
        return false;
    }
    gnutls_datum_t k{key.data(), static_cast<unsigned int>(key.size())};
    gnutls_aead_cipher_hd_t h = nullptr;
    if (gnutls_aead_cipher_init(&h, GNUTLS_CIPHER_AES_256_GCM, &k) < 0) {
        err = "パスワードを復号できません。";
        return false;
    }
    // The plaintext is at most the ciphertext length minus the tag; len comes back with the real
    // length, used to trim the string.
    std::string plain(bytes.size() - kNonceSize, '\0');
    size_t len = plain.size();
    int rc = gnutls_aead_cipher_decrypt(h, bytes.data(), kNonceSize, kAssociated, std::strlen(kAssociated), kTagSize,
                                        bytes.data() + kNonceSize, bytes.size() - kNonceSize, plain.data(), &len);
    gnutls_aead_cipher_deinit(h);
    gnutls_memset(key.data(), 0, key.size());
    // A failed tag check means another key or an altered text, and the message points at the key
    // file.
    if (rc < 0) {
        err = "パスワードを復号できません（鍵ファイル「" + fnMailKeyFile() +
              "」が作られた時のものではありません）。パスワードを入力し直してください。";
        return false;
    }
    plain.resize(len);
    password = std::move(plain);
    return true;
}

// ---- secret store ----------------------------------------------------------

#ifdef MOMIJI_HAVE_LIBSECRET
const SecretSchema* schema() {
    // Built once; entries are found by the single string attribute "id", which holds the random
    // hex id.
    static const SecretSchema s = [] {
        SecretSchema v{};
        v.name = "jp.tnmomiji.PopPassword";
        v.flags = SECRET_SCHEMA_NONE;
        v.attributes[0] = {"id", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return v;
    }();
    return &s;
}
#endif

// Only a session bus can lead to a secret store; without one, libsecret
// would try to start a bus of its own.
bool sessionBusPresent() {
    // A bus counts as present when DBUS_SESSION_BUS_ADDRESS is non-empty, or when XDG_RUNTIME_DIR
    // is non-empty and holds a "bus" entry.
    const char* addr = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (!(addr && *addr) && !(runtime && *runtime && fs::exists(fs::path(runtime) / "bus", ec))) return false;
#ifdef MOMIJI_HAVE_LIBSECRET
    // The session bus that libsecret shares would end the program when the
    // bus goes away (the default of the shared connection); the shop's
    // unsaved work matters more.
    static GDBusConnection* keep = nullptr;
    // The session connection is fetched again only when none is held or the held one has closed; a
    // failed fetch counts as no bus.
    if (!keep || g_dbus_connection_is_closed(keep)) {
        if (keep) g_object_unref(keep);
        keep = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!keep) return false;
        g_dbus_connection_set_exit_on_close(keep, FALSE);
    }
#endif
    return true;
}

bool storeInKeyring(const std::string& password, std::string& stored, std::string& err) {
#ifdef MOMIJI_HAVE_LIBSECRET
    if (!sessionBusPresent()) {
        err = "デスクトップの鍵束（シークレットサービス）がありません。";
        return false;
    }
    // 16 random bytes become the 32-character id stored as the entry's attribute; the table
    // receives only the prefix and this id, never the password.
    unsigned char raw[16];
    gnutls_rnd(GNUTLS_RND_NONCE, raw, sizeof raw);
    const std::string id = hex(raw, sizeof raw);
    GError* error = nullptr;
    gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "ＴＮもみじまる 受注メール受信",
                                             password.c_str(), nullptr, &error, "id", id.c_str(), nullptr);
    if (!ok) {
        err = "デスクトップの鍵束に保存できません（" + std::string(error ? error->message : "") + "）。";
        if (error) g_error_free(error);
        return false;
    }
    stored = kKeyringPrefix + id;
    return true;
#else
    (void)password;
    (void)stored;
    err = "デスクトップの鍵束を使えない構成です。";
    return false;
#endif
}

bool lookupInKeyring(const std::string& stored, std::string& password, std::string& err) {
#ifdef MOMIJI_HAVE_LIBSECRET
    if (!sessionBusPresent()) {
        err = "パスワードはデスクトップの鍵束にありますが、鍵束に接続できません。"
              "デスクトップにログインして開くか、パスワードを入力し直してください。";
        return false;
    }
    const std::string id = stored.substr(std::strlen(kKeyringPrefix));
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "id", id.c_str(), nullptr);
    // A null result with no error means no entry has this id; with an error, the lookup itself
    // failed.
    if (!secret) {
        err = error ? "デスクトップの鍵束からパスワードを読めません（" + std::string(error->message) + "）。"
                    : "デスクトップの鍵束にパスワードがありません。パスワードを入力し直してください。";
        if (error) g_error_free(error);
        return false;
    }
    // The secret is copied into password before libsecret frees its buffer.
    password = secret;
    secret_password_free(secret);
    return true;
#else
    (void)stored;
    (void)password;
    err = "パスワードはデスクトップの鍵束にありますが、この構成では読めません。パスワードを入力し直してください。";
    return false;
#endif
}

}  // namespace

// Trimmed and lowercased, so " File " gives "file"; any other value, empty or unknown, becomes
// "auto".
std::string fnPasswordStoreSetting() {
    std::string v = toLowerAscii(trimBlanks(data::fnGetIniString("JyuRead", "PasswordStore", "auto", fnIniFile())));
    if (v != "keyring" && v != "file") v = "auto";
    return v;
}

// XDG_CONFIG_HOME counts only when it is set, non-empty and absolute; without a usable HOME the
// base is "/.config".
std::string fnMailKeyFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/") / ".config";
    }
    return (base / "tnmomiji" / "mail.key").string();
}

// "auto" and "keyring" both try the secret store first; only "keyring" stops at its error, while
// "auto" drops that error and uses the key file, and "file" goes straight to the key file.
bool fnProtectPassword(const std::string& password, std::string& stored, std::string& err) {
    const std::string where = fnPasswordStoreSetting();
    if (where != "file") {
        std::string keyringErr;
        if (storeInKeyring(password, stored, keyringErr)) return true;
        if (where == "keyring") {
            err = keyringErr;
            return false;
        }
    }
    return encryptWithKeyFile(password, stored, err);
}

// A text with neither prefix, the empty text included, is returned unchanged as the password.
bool fnRevealPassword(const std::string& stored, std::string& password, std::string& err) {
    if (startsWith(stored, kKeyringPrefix)) return lookupInKeyring(stored, password, err);
    if (startsWith(stored, kKeyFilePrefix)) return decryptWithKeyFile(stored, password, err);
    password = stored;
    return true;
}

bool fnIsProtectedPassword(const std::string& stored) {
    return startsWith(stored, kKeyringPrefix) || startsWith(stored, kKeyFilePrefix);
}

// Only the keyring form has anything outside the text to remove; without a session bus nothing
// happens, and the result of clearing is not checked.
void fnForgetPassword(const std::string& stored) {
#ifdef MOMIJI_HAVE_LIBSECRET
    if (!startsWith(stored, kKeyringPrefix) || !sessionBusPresent()) return;
    const std::string id = stored.substr(std::strlen(kKeyringPrefix));
    secret_password_clear_sync(schema(), nullptr, nullptr, "id", id.c_str(), nullptr);
#else
    (void)stored;
#endif
}

// The mask has the same length whatever the password, so it shows only whether one is stored.
std::string fnPasswordMask(const std::string& stored) { return stored.empty() ? std::string() : "********"; }

}  // namespace momiji::importer
