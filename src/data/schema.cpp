#include "data/schema.h"

#include <filesystem>

namespace momiji::data {

const char* dbKindName(DbKind k) { return k == DbKind::Main ? "data1" : "zipdb"; }

const std::vector<Migration>& migrationsOf(DbKind k) {
    return k == DbKind::Main ? mainMigrations() : zipdbMigrations();
}

namespace {

bool hasSchemaTable(Connection& c) {
    QueryResult r;
    std::string err;
    return c.execute("select name from sqlite_master where type='table' and name='tnm_schema'", {}, r, err) &&
           !r.rows.empty();
}

bool applyFrom(Connection& c, const std::vector<Migration>& list, int from, std::string& err) {
    if (list.empty() || list.back().version <= from) return true;
    Transaction tx(c);
    if (!tx.ok()) {
        err = tx.error();
        return false;
    }
    for (const auto& m : list) {
        if (m.version <= from) continue;
        if (!c.executeScript(m.script, err)) {
            err = "スキーマ " + std::to_string(m.version) + " を適用できません: " + err;
            return false;
        }
        if (!execSimple(c, "update tnm_schema set version=?", {Value(m.version)}, &err)) return false;
    }
    if (!tx.commit()) {
        err = tx.error();
        return false;
    }
    return true;
}

}  // namespace

int schemaVersion(Connection& c) {
    if (!hasSchemaTable(c)) return 0;
    QueryResult r;
    std::string err;
    if (!c.execute("select version from tnm_schema", {}, r, err) || r.rows.empty()) return 0;
    return static_cast<int>(r.rows.front().front().toInt());
}

std::string schemaKind(Connection& c) {
    if (!hasSchemaTable(c)) return {};
    QueryResult r;
    std::string err;
    if (!c.execute("select kind from tnm_schema", {}, r, err) || r.rows.empty()) return {};
    return r.rows.front().front().toText();
}

bool schemaIsNewer(Connection& c) {
    const std::string kind = schemaKind(c);
    if (kind != dbKindName(DbKind::Main) && kind != dbKindName(DbKind::Zipdb)) return false;
    const auto& list = migrationsOf(kind == dbKindName(DbKind::Main) ? DbKind::Main : DbKind::Zipdb);
    return !list.empty() && schemaVersion(c) > list.back().version;
}

bool createDatabase(const std::string& path, DbKind kind, std::string& err) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        err = "ファイル '" + path + "' は既にあるか、その場所を調べられません。";
        return false;
    }
    auto c = makeConnection("");
    if (!c->open("provider=SQLite;Data Source=" + path + ";create=1", err)) return false;
    const bool ok =
        c->executeScript("create table tnm_schema (kind text not null, version integer not null);", err) &&
        execSimple(*c, "insert into tnm_schema (kind, version) values (?, 0)", {Value(dbKindName(kind))}, &err) &&
        applyFrom(*c, migrationsOf(kind), 0, err);
    c->close();
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::remove(path + "-wal", ec);
        std::filesystem::remove(path + "-shm", ec);
    }
    return ok;
}

bool upgradeSchema(Connection& c, std::string& err) {
    if (!hasSchemaTable(c)) return true;
    QueryResult r;
    if (!c.execute("select kind, version from tnm_schema", {}, r, err)) return false;
    if (r.rows.empty()) return true;
    const std::string kind = r.rows.front()[0].toText();
    const int version = static_cast<int>(r.rows.front()[1].toInt());
    DbKind k;
    if (kind == dbKindName(DbKind::Main)) k = DbKind::Main;
    else if (kind == dbKindName(DbKind::Zipdb)) k = DbKind::Zipdb;
    else return true;
    const auto& list = migrationsOf(k);
    if (!list.empty() && version > list.back().version) {
        err = "このデータベースは新しい版のプログラムで作られています (スキーマ " + std::to_string(version) + ")。";
        return false;
    }
    return applyFrom(c, migrationsOf(k), version, err);
}

bool applyMigrations(Connection& c, const std::vector<Migration>& list, std::string& err) {
    if (!hasSchemaTable(c)) return true;
    const int version = schemaVersion(c);
    if (!list.empty() && version > list.back().version) {
        err = "このデータベースは新しい版のプログラムで作られています (スキーマ " + std::to_string(version) + ")。";
        return false;
    }
    return applyFrom(c, list, version, err);
}

}  // namespace momiji::data
