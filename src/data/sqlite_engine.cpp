// The embedded engine: one SQLite file per database, WAL journal so that the
// suite's programs can read while one of them writes, and a busy timeout so
// that a writer waits for another instead of failing.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string_view>

#include "data/engine.h"
#include "data/jet_dialect.h"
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

class SqliteConnection final : public Connection {
public:
    ~SqliteConnection() override { close(); }

    bool open(const std::string& connectText, std::string& err) override {
        close();
        if (connectText.empty()) {
            err = "接続文字列が指定されていません。";
            return false;
        }
        auto kv = parseConnectText(connectText);
        std::string file = kv["data source"];
        if (file.empty()) {
            err = "接続文字列にデータベースファイルが指定されていません。";
            return false;
        }
        const bool create = kv["create"] == "1";
        if (!create && !std::filesystem::exists(file)) {
            err = "データベースファイル '" + file + "' が見つかりません。";
            return false;
        }
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
        if (create) flags |= SQLITE_OPEN_CREATE;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            err = std::string("データベースを開けません: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            if (db) sqlite3_close_v2(db);
            return false;
        }
        db_ = db;
        path_ = file;
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db_, 1);
        QueryResult r;
        if (!execute("PRAGMA journal_mode=WAL", {}, r, err) ||
            !execute("PRAGMA synchronous=NORMAL", {}, r, err)) {
            close();
            return false;
        }
        // A real database answers; a file of another kind fails here.
        if (!execute("select count(*) from sqlite_master", {}, r, err)) {
            close();
            return false;
        }
        return true;
    }

    void close() override {
        if (!db_) return;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        path_.clear();
        inTx_ = false;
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
        const std::string text = translateJetSql(sql);
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &st, &tail);
        if (rc != SQLITE_OK) {
            err = sqlite3_errmsg(db_);
            return false;
        }
        if (!st) return true;  // empty statement
        if (tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) {
            sqlite3_finalize(st);
            err = "複数の SQL 文は一度に実行できません。";
            return false;
        }
        struct Finalizer {
            sqlite3_stmt* s;
            ~Finalizer() { sqlite3_finalize(s); }
        } fin{st};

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

        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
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
        if (rc != SQLITE_DONE) {
            err = sqlite3_errmsg(db_);
            return false;
        }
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
            err = msg ? msg : sqlite3_errmsg(db_);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    bool begin(std::string& err) override {
        QueryResult r;
        // IMMEDIATE takes the write lock at once: two writers queue on the
        // busy timeout instead of one failing when it upgrades its lock.
        if (!execute("BEGIN IMMEDIATE", {}, r, err)) return false;
        inTx_ = true;
        return true;
    }
    bool commit(std::string& err) override {
        QueryResult r;
        if (!execute("COMMIT", {}, r, err)) return false;
        inTx_ = false;
        return true;
    }
    bool rollback(std::string& err) override {
        QueryResult r;
        bool ok = execute("ROLLBACK", {}, r, err);
        inTx_ = false;
        return ok;
    }
    bool inTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

    std::string rowIdExpression() const override { return "rowid"; }
    int64_t lastInsertId() const override { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    bool inTx_ = false;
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
