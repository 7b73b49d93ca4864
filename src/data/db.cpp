/*
 * Keeps the process-wide connections `gcnData` (kind 1) and `gcnRecive` (kind 3). It reads
 * settings from the ini file, builds connection strings from them, and offers recordset helpers
 * that report failures through `prompter()`. `fnOpenDB` fills a connection slot, and the recordset
 * routines pick that slot again by kind through `connectionOfKind`. The exit and clipboard actions
 * go through replaceable hooks, so a caller can swap `std::exit` and the clipboard for its own
 * handlers.
 */
#include "data/db.h"

#include <climits>
#include <cstdlib>

#include "common/app_path.h"
#include "common/prompter.h"
#include "data/ini_file.h"
#include "data/schema.h"

namespace momiji::data {

std::shared_ptr<Connection> gcnData;
std::shared_ptr<Connection> gcnRecive;

namespace {

// A function-local static is initialised on first use, so the hook is ready whatever order globals
// are built in.
std::function<void(int)>& exitHook() {
    static std::function<void(int)> h = [](int code) { std::exit(code); };
    return h;
}

std::function<void(const std::string&)>& clipboardHook() {
    static std::function<void(const std::string&)> h;
    return h;
}

// Removes every NUL from the text (the buffer the caller passed was filled with them).
std::string withoutNul(std::string s) {
    std::erase(s, '\0');
    return s;
}

// Cuts UTF-8 text after n characters.
std::string cutChars(const std::string& s, int n) {
    if (n <= 0) return {};
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

int countChars(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Used only when the settings file has no dbpassword key.
constexpr const char* kDefaultDbPassword = "RivMorrow";

}  // namespace

// ---- settings ------------------------------------------------------------

int fnGetIniString(const std::string& section, const std::string& key, const std::string& def,
                   std::string& buffer, int size, const std::string& file) {
    buffer.assign(static_cast<size_t>(size > 0 ? size : 0), '\0');
    auto v = IniFile::read(file, section, key);
    // Only the default is trimmed of trailing blanks and tabs; a value found in the file is taken
    // as read.
    std::string value = v ? *v : trimRight(def);
    // At most size-1 characters are kept, mirroring a C buffer with its terminator. Size 4 on
    // "abcdef" gives "abc" and returns 3, while a size of 0 or less gives "".
    buffer = withoutNul(cutChars(value, size - 1));
    return countChars(buffer);
}

std::string fnGetIniString(const std::string& section, const std::string& key,
                           const std::string& def, const std::string& file) {
    std::string buf;
    // A capacity of 1024 allows values of up to 1023 characters.
    fnGetIniString(section, key, def, buf, 1024, file);
    return buf;
}

int fnGetIniInt(const std::string& section, const std::string& key, int def, const std::string& file) {
    auto v = IniFile::read(file, section, key);
    if (!v) return def;
    // Leading digits (with a sign) count, the rest is ignored; no digits give 0.
    const std::string& s = *v;
    size_t i = 0;
    bool neg = false;
    // A single sign is allowed, so "-12x" reads as -12 and "x" as 0.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        n = n * 10 + (s[i++] - '0');
        // A number beyond the int range stays beyond it (never wraps round
        // into a valid setting): the extreme value is out of every range.
        if (n > 0x7fffffffLL) return neg ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(neg ? -n : n);
}

int fnPutIniString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& file) {
    return IniFile::write(file, section, key, value) ? 1 : 0;
}

uint8_t fnGetDbMode() {
    int m = fnGetIniInt("kanmido", "dbmode", 0, fnIniFile());
    // Anything outside 0..255 becomes 255, which `fnGetConnectString` turns into an empty connect
    // text.
    if (m < 0 || m > 255) return 255;
    return static_cast<uint8_t>(m);
}

std::string fnGetDbFolder(int mode) {
    if (mode == 1) {
        std::string p = fnGetIniString("kanmido", "dbpath", fnAppPath(), fnIniFile());
        while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
        return p.empty() ? fnAppPath() : p;
    }
    return fnAppPath();
}

std::string fnGetConnectString(int mode, const std::string& fileName) {
    if (mode != 0 && mode != 1) return {};
    std::string text = "provider=SQLite;Data Source=" + fnJoinPath(fnGetDbFolder(mode), fileName) + ";";
    // The postal-code dictionary has no password.
    if (fileName != "zipdb.dat")
        text += "Jet OLEDB:Database Password=" +
                fnGetIniString("kanmido", "dbpassword", kDefaultDbPassword, fnIniFile());
    return text;
}

// ---- connections -------------------------------------------------------

void setExitHook(std::function<void(int)> hook) {
    exitHook() = hook ? std::move(hook) : [](int code) { std::exit(code); };
}

void setClipboardHook(std::function<void(const std::string&)> hook) { clipboardHook() = std::move(hook); }

void copyToClipboard(const std::string& text) {
    if (clipboardHook()) clipboardHook()(text);
}

std::shared_ptr<Connection> connectionOfKind(int kind) {
    switch (kind) {
    case 1: return gcnData;
    case 3: return gcnRecive;
    default: return nullptr;
    }
}

bool fnOpenDB(int kind) {
    const uint8_t mode = fnGetDbMode();
    std::string connectText;
    if (mode == 0 || mode == 1) {
        std::string file;
        if (kind == 1) file = "data1.dat";
        else if (kind == 3) file = "recive.dat";
        else {
            prompter().ask("fnOpenDB パラメータエラー", MsgButtons::Ok, MsgIcon::Critical, kAnsOk);
            // The default hook ends the process, so the return below is reached only when a
            // replacement hook returns.
            exitHook()(1);
            return false;
        }
        connectText = fnGetConnectString(mode, file);
    }
    std::shared_ptr<Connection>* slot = nullptr;
    if (kind == 1) slot = &gcnData;
    else if (kind == 3) slot = &gcnRecive;
    else return true;

    *slot = makeConnection(connectText);
    std::string err;
    if (!(*slot)->open(connectText, err)) {
        prompter().ask(err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk);
        return false;
    }
    if (!upgradeSchema(**slot, err)) {
        (*slot)->close();
        prompter().ask(err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk);
        return false;
    }
    if (!(*slot)->isOpen()) {
        prompter().ask("データベースに接続できませんでした", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
        return false;
    }
    return true;
}

void fnCloseDB(int kind) {
    std::shared_ptr<Connection>* slot = kind == 1 ? &gcnData : kind == 3 ? &gcnRecive : nullptr;
    if (!slot || !*slot) return;
    (*slot)->close();
    slot->reset();
}

// ---- recordset routines ----------------------------------------------------

void fnOpenRs(Recordset& rs, const std::string& sql, bool edit, int kind, const Params& params) {
    if (kind != 1 && kind != 2 && kind != 3) return;
    if (rs.isOpen()) rs.close();
    std::string err;
    auto conn = connectionOfKind(kind);
    // Kind 2 is always opened read-only, with whatever `connectionOfKind` gives it.
    if (rs.open(conn, sql, params, edit && kind != 2, err)) return;
    prompter().ask("データ参照エラーです。\n\n" + sql, MsgButtons::Ok, MsgIcon::Critical, kAnsOk,
                   err.empty() ? kAppTitle : err);
    // The caller goes on with an empty recordset rather than a closed one.
    std::string e2;
    // A query that matches no row leaves the caller an open, empty result. If even that fails, an
    // empty `QueryResult` stands in.
    if (!rs.open(gcnData, "select id from sysfile where id=-1", {}, false, e2)) rs.assign(QueryResult{});
}

std::string fnExecSql(Recordset& rs, const std::string& sql, int kind, const Params& params) {
    if (kind != 1 && kind != 3) return {};
    if (rs.isOpen()) rs.close();
    auto conn = connectionOfKind(kind);
    if (!conn || !conn->isOpen()) return "データベースに接続されていません。";
    QueryResult r;
    std::string err;
    if (!conn->execute(sql, params, r, err)) return err.empty() ? "SQL の実行に失敗しました。" : err;
    // rs is filled only by statements that return columns; otherwise it stays closed. An empty
    // return means success.
    if (r.hasColumns) rs.assign(std::move(r));
    return {};
}

void fnAddNewRs(Recordset& rs, const std::string& sql, int kind, const Params& params) {
    fnOpenRs(rs, sql, true, kind, params);
    // A new row is begun only on an editable, empty recordset.
    if (rs.isOpen() && rs.editable() && rs.eof() && rs.bof()) rs.addNew();
}

bool fnSetField(Recordset& rs, const std::string& field, const std::string& value, std::string* err) {
    std::string e;
    int i = rs.fieldIndex(field);
    std::string v = value;
    // An empty value for a numeric field is stored as "0"; text fields keep "", and an unknown
    // field passes "" on to `setValue`.
    if (v.empty() && i >= 0) {
        const FieldType t = rs.fieldType(i);
        if (t == FieldType::Integer || t == FieldType::Single || t == FieldType::Double ||
            t == FieldType::Byte)
            v = "0";
    }
    bool ok = rs.setValue(field, Value(v), e);
    if (!ok && err) *err = e;
    return ok;
}

std::string fnGetField(Recordset& rs, std::string& field, int position) {
    const std::string head4 = field.substr(0, 4);
    const std::string head6 = field.substr(0, 6);
    static const char* k4[] = {"MAX(", "max(", "Max(", "MIN(", "min(", "Min(", "SUM(", "sum(", "Sum("};
    static const char* k6[] = {"COUNT(", "count(", "Count("};
    bool aggregate = false;
    for (const char* k : k4) aggregate = aggregate || head4 == k;
    for (const char* k : k6) aggregate = aggregate || head6 == k;
    // Aggregates are read by the generated column name, so "MAX(price)" at position 1 reads
    // "Expr1000". Only the listed spellings are recognised, and the caller's field string is
    // rewritten.
    if (aggregate) field = "Expr100" + std::to_string(position - 1);
    return rs.value(field).toText();
}

std::string fnGetField(Recordset& rs, const std::string& field) {
    std::string f = field;
    return fnGetField(rs, f, 1);
}

std::string fnUpdateRs(Recordset& rs) {
    std::string err;
    if (rs.update(err)) return {};
    return err.empty() ? "更新に失敗しました。" : err;
}

bool fnRetry(int& count) {
    ++count;
    // The 11th call returns false.
    return count < 11;
}

// Makes up to 11 attempts with no pause between them; err keeps the last failure's message.
bool updateWithRetry(Recordset& rs, std::string& err) {
    int count = 0;
    for (;;) {
        err = fnUpdateRs(rs);
        if (err.empty()) return true;
        if (!fnRetry(count)) return false;
    }
}

}  // namespace momiji::data
