// The embedded engine: one SQLite file per database, WAL journal so that the
// suite's programs can read while one of them writes, every commit synced to
// the disk, and a busy timeout so that a writer waits for another instead of
// failing.
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>

#include "data/engine.h"
#include "data/jet_dialect.h"
#include "common/app_path.h"
#include "common/str_util.h"

namespace momiji::data {
namespace {

constexpr int kBusyTimeoutMs = 20000;

std::map<std::string, std::string> parseConnectText(const std::string& text) {
    std::map<std::string, std::string> kv;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t semi = text.find(';', pos);
        std::string part = text.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
        size_t eq = part.find('=');
        if (eq != std::string::npos) kv[toLowerAscii(trimBlanks(part.substr(0, eq)))] = trimBlanks(part.substr(eq + 1));
        if (semi == std::string::npos) break;
        pos = semi + 1;
    }
    return kv;
}

FieldType typeFromDecl(const char* decl, int storage) {
    if (decl) {
        std::string d = toLowerAscii(decl);
        if (d.find("int") != std::string::npos) return FieldType::Integer;
        if (d.find("real") != std::string::npos || d.find("doub") != std::string::npos ||
            d.find("float") != std::string::npos || d.find("num") != std::string::npos ||
            d.find("dec") != std::string::npos)
            return FieldType::Double;
        return FieldType::Text;
    }
    switch (storage) {
    case SQLITE_INTEGER: return FieldType::Integer;
    case SQLITE_FLOAT: return FieldType::Double;
    default: return FieldType::Text;
    }
}

DbProblem problemOf(int code) {
    switch (code & 0xff) {
    case SQLITE_OK: return DbProblem::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return DbProblem::Damaged;
    case SQLITE_READONLY: return DbProblem::ReadOnly;
    case SQLITE_FULL: return DbProblem::DiskFull;
    case SQLITE_PERM:
    case SQLITE_AUTH: return DbProblem::NoAccess;
    case SQLITE_CANTOPEN: return DbProblem::NoAccess;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbProblem::Busy;
    default: return DbProblem::Other;
    }
}

uint32_t bigEndian(const unsigned char* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Looks at an existing file before the engine touches it: reachable, not
// empty, an SQLite file, not shorter than its header says, writable with
// its folder (the WAL journal lives beside it).
DbProblem checkFile(const std::string& file, std::string& err) {
    std::error_code ec;
    const PathKind kind = fnPathKind(file, &ec);
    const std::string named = "データベースファイル '" + file + "' ";
    switch (kind) {
    case PathKind::Missing: err = named + "が見つかりません。"; return DbProblem::Missing;
    case PathKind::Unreachable:
        err = named + "を開けません: " + fnPathProblem(ec);
        return ec == std::errc::permission_denied ? DbProblem::NoAccess : DbProblem::BadPath;
    case PathKind::File: break;
    default: err = named + "はファイルではありません。"; return DbProblem::NotOurs;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        err = named + "を開けません: " + fnPathProblem(ec);
        return DbProblem::NoAccess;
    }
    if (size == 0) {
        err = named + "は空です。";
        return DbProblem::NotOurs;
    }
    if (::access(file.c_str(), R_OK) != 0) {
        err = named + "を読めません。";
        return DbProblem::NoAccess;
    }
    std::ifstream in(file, std::ios::binary);
    unsigned char head[100] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < static_cast<std::streamsize>(sizeof head) ||
        std::memcmp(head, "SQLite format 3", 16) != 0) {
        err = named + "はデータベースではないか、壊れています。";
        return DbProblem::Damaged;
    }
    // The page count in the header holds when its change counter agrees;
    // a shorter file lost its end (unless the journal still holds pages).
    uint64_t pageSize = bigEndian(head + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const uint32_t pages = bigEndian(head + 28, 4);
    if (pages > 0 && bigEndian(head + 24, 4) == bigEndian(head + 92, 4) && size < pages * pageSize) {
        const auto wal = std::filesystem::file_size(file + "-wal", ec);
        if (ec || wal == 0) {
            err = named + "は途中で切れています。";
            return DbProblem::Damaged;
        }
    }
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (::access(file.c_str(), W_OK) != 0 || ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
        err = named + "に書き込めません。";
        return errno == ENOSPC ? DbProblem::DiskFull : DbProblem::ReadOnly;
    }
    return DbProblem::None;
}

class SqliteConnection final : public Connection {
public:
    ~SqliteConnection() override { close(); }

    bool open(const std::string& connectText, std::string& err) override {
        close();
        problem_ = DbProblem::None;
        if (connectText.empty()) {
            problem_ = DbProblem::Settings;
            err = "接続文字列が指定されていません。";
            return false;
        }
        auto kv = parseConnectText(connectText);
        std::string file = kv["data source"];
        if (file.empty()) {
            problem_ = DbProblem::Settings;
            err = "接続文字列にデータベースファイルが指定されていません。";
            return false;
        }
        const bool create = kv["create"] == "1";
        if (!create) {
            problem_ = checkFile(file, err);
            if (problem_ != DbProblem::None) return false;
        }
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
        if (create) flags |= SQLITE_OPEN_CREATE;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            problem_ = problemOf(db ? sqlite3_extended_errcode(db) : rc);
            err = std::string("データベースを開けません: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            if (db) sqlite3_close_v2(db);
            return false;
        }
        db_ = db;
        path_ = file;
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db_, 1);
        auto fail = [&](DbProblem p, const std::string& text) {
            close();
            problem_ = p;
            err = text;
            return false;
        };
        // SQLite falls back to reading only when the file is write-protected.
        if (sqlite3_db_readonly(db_, "main") == 1)
            return fail(DbProblem::ReadOnly, "データベースファイル '" + file + "' に書き込めません。");
        QueryResult r;
        // Read before anything is written: a file of another kind (or another
        // program's database) is left exactly as it was.
        if (!execute("select name from sqlite_master where type='table' and name='tnm_schema'", {}, r, err)) {
            const DbProblem p = problem_;
            return fail(p, err);
        }
        if (!create && r.rows.empty())
            return fail(DbProblem::NotOurs, "'" + file + "' はこのプログラムのデータベースではありません。");
        // FULL: a commit is on the disk before "記録しました" is shown.  Under
        // NORMAL the last commits of a WAL file can vanish in a power cut.
        if (!execute("PRAGMA journal_mode=WAL", {}, r, err) ||
            !execute("PRAGMA synchronous=FULL", {}, r, err)) {
            const DbProblem p = problem_;
            return fail(p, err);
        }
        return true;
    }

    void close() override {
        if (!db_) return;
        dropStatements();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        path_.clear();
        depth_ = 0;
    }

    bool isOpen() const override { return db_ != nullptr; }
    std::string path() const override { return path_; }

    bool execute(const std::string& sql, const Params& params, QueryResult& out,
                 std::string& err) override {
        out = QueryResult{};
        if (!db_) {
            err = "データベースに接続されていません。";
            return false;
        }
        sqlite3_stmt* st = nullptr;
        if (!prepared(sql, st, err)) return false;
        if (!st) return true;  // empty statement
        // A cached statement is reset and loses its values on every way out,
        // so that it holds no read lock between uses.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{st};
        int rc = SQLITE_OK;

        const int want = sqlite3_bind_parameter_count(st);
        if (want != static_cast<int>(params.size())) {
            err = "パラメータの数が一致しません (" + std::to_string(want) + " / " +
                  std::to_string(params.size()) + ")";
            return false;
        }
        for (int i = 0; i < want; ++i) {
            const Value& v = params[static_cast<size_t>(i)];
            if (v.isNull()) rc = sqlite3_bind_null(st, i + 1);
            else if (v.isInt()) rc = sqlite3_bind_int64(st, i + 1, v.toInt());
            else if (v.isReal()) rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            else {
                const std::string& s = std::get<std::string>(v.raw());
                rc = sqlite3_bind_text(st, i + 1, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) {
                err = sqlite3_errmsg(db_);
                return false;
            }
        }

        // The columns are read after the first step: a kept statement is
        // prepared again there when the schema changed since ("select *"
        // then has the new columns).
        rc = sqlite3_step(st);
        const int ncol = sqlite3_column_count(st);
        out.hasColumns = ncol > 0;
        for (int c = 0; c < ncol; ++c) out.names.emplace_back(sqlite3_column_name(st, c));
        nameUnnamedColumns(out.names);
        out.types.assign(static_cast<size_t>(ncol), FieldType::Text);
        std::vector<bool> typed(static_cast<size_t>(ncol), false);
        for (int c = 0; c < ncol; ++c) {
            if (const char* d = sqlite3_column_decltype(st, c)) {
                out.types[static_cast<size_t>(c)] = typeFromDecl(d, SQLITE_NULL);
                typed[static_cast<size_t>(c)] = true;
            }
        }

        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            std::vector<Value> row;
            row.reserve(static_cast<size_t>(ncol));
            for (int c = 0; c < ncol; ++c) {
                const int t = sqlite3_column_type(st, c);
                if (!typed[static_cast<size_t>(c)] && t != SQLITE_NULL) {
                    out.types[static_cast<size_t>(c)] = typeFromDecl(nullptr, t);
                    typed[static_cast<size_t>(c)] = true;
                }
                switch (t) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: row.emplace_back(); break;
                default: {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row.emplace_back(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, c))));
                }
                }
            }
            out.rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) return failed(err);
        if (!out.hasColumns) out.affected = sqlite3_changes64(db_);
        return true;
    }

    bool executeScript(const std::string& script, std::string& err) override {
        if (!db_) {
            err = "データベースに接続されていません。";
            return false;
        }
        char* msg = nullptr;
        if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            problem_ = problemOf(sqlite3_extended_errcode(db_));
            err = msg ? msg : sqlite3_errmsg(db_);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    // A transaction begun inside another one is a savepoint of it: its
    // commit keeps its work for the outer commit, its rollback undoes only
    // its own work.  Whole rows of a bulk run are written that way, several
    // to one commit.
    bool begin(std::string& err) override {
        QueryResult r;
        if (sqlite3_get_autocommit(db_)) depth_ = 0;  // SQLite ended it on an error
        // IMMEDIATE takes the write lock at once: two writers queue on the
        // busy timeout instead of one failing when it upgrades its lock.
        if (!execute(depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT tnm_nested", {}, r, err)) return false;
        ++depth_;
        return true;
    }
    bool commit(std::string& err) override {
        QueryResult r;
        if (depth_ > 1 && !sqlite3_get_autocommit(db_)) {
            if (!execute("RELEASE tnm_nested", {}, r, err)) return false;
            --depth_;
            return true;
        }
        if (!execute("COMMIT", {}, r, err)) return false;
        depth_ = 0;
        return true;
    }
    bool rollback(std::string& err) override {
        QueryResult r;
        if (depth_ > 1 && !sqlite3_get_autocommit(db_)) {
            const bool ok = execute("ROLLBACK TO tnm_nested", {}, r, err) && execute("RELEASE tnm_nested", {}, r, err);
            --depth_;
            return ok;
        }
        const bool ok = sqlite3_get_autocommit(db_) || execute("ROLLBACK", {}, r, err);
        depth_ = 0;
        return ok;
    }
    bool inTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

    std::string rowIdExpression() const override { return "rowid"; }
    int64_t lastInsertId() const override { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
    DbProblem problem() const override { return problem_; }

private:
    // The program runs the same few hundred statements over and over: each is
    // translated and prepared once per connection and kept, keyed by the
    // program's own text.  A statement that fails to prepare is not kept.
    static constexpr size_t kMaxStatements = 512;

    bool prepared(const std::string& sql, sqlite3_stmt*& st, std::string& err) {
        if (auto it = statements_.find(sql); it != statements_.end()) {
            st = it->second;
            return true;
        }
        const std::string text = translateJetSql(sql);
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &st,
                               &tail) != SQLITE_OK)
            return failed(err);
        if (!st) return true;
        if (tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) {
            sqlite3_finalize(st);
            st = nullptr;
            err = "複数の SQL 文は一度に実行できません。";
            return false;
        }
        // Statements built from changing text (rare) must not grow the cache
        // without end: when it is full it starts again.
        if (statements_.size() >= kMaxStatements) dropStatements();
        statements_.emplace(sql, st);
        return true;
    }

    void dropStatements() {
        for (auto& [text, st] : statements_) sqlite3_finalize(st);
        statements_.clear();
    }

    bool failed(std::string& err) {
        problem_ = problemOf(sqlite3_extended_errcode(db_));
        err = sqlite3_errmsg(db_);
        return false;
    }

    DbProblem problem_ = DbProblem::None;
    sqlite3* db_ = nullptr;
    std::string path_;
    int depth_ = 0;  // open transactions: the outermost and its savepoints
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::shared_ptr<Connection> makeConnection(const std::string& /*connectText*/) {
    // Only the embedded engine exists so far; the provider key will choose.
    return std::make_shared<SqliteConnection>();
}

bool execSimple(Connection& c, const std::string& sql, const Params& params, std::string* err) {
    QueryResult r;
    std::string e;
    bool ok = c.execute(sql, params, r, e);
    if (!ok && err) *err = e;
    return ok;
}

Transaction::Transaction(Connection& c) : c_(c) { ok_ = c_.begin(err_); }

Transaction::~Transaction() {
    if (ok_ && !done_) {
        std::string e;
        c_.rollback(e);
    }
}

bool Transaction::commit() {
    if (!ok_ || done_) return false;
    done_ = c_.commit(err_);
    return done_;
}

namespace {
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

CommitGroup::CommitGroup(Connection& c, double maxSeconds, int maxUnits)
    : c_(c), maxSeconds_(maxSeconds), maxUnits_(maxUnits) {}

CommitGroup::~CommitGroup() { rollback(); }

bool CommitGroup::open(std::string& err) {
    if (open_) return true;
    if (!c_.begin(err)) return false;
    open_ = true;
    units_ = 0;
    openedAtNs_ = steadyNs();
    return true;
}

bool CommitGroup::unitDone() {
    ++units_;
    return open_ && (units_ >= maxUnits_ || static_cast<double>(steadyNs() - openedAtNs_) / 1e9 >= maxSeconds_);
}

bool CommitGroup::commit(std::string& err) {
    if (!open_) return true;
    open_ = false;
    if (c_.commit(err)) return true;
    std::string e;
    c_.rollback(e);
    return false;
}

void CommitGroup::rollback() {
    if (!open_) return;
    open_ = false;
    std::string e;
    c_.rollback(e);
}

std::string fnSqlStr(const std::string& text) {
    std::string out = "'";
    for (char ch : text) {
        if (ch == '\'') out += '\'';
        out += ch;
    }
    out += '\'';
    return out;
}

}  // namespace momiji::data
