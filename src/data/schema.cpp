/*
 * Creates, identifies and upgrades the program's SQLite database files. Each file holds a
 * tnm_schema table with its kind name and schema version. Migrations for a kind that are above the
 * stored version run in list order inside one transaction, and the version is updated after each
 * script. createDatabase builds a file under a per-process name and links it into place only when
 * it is complete. schemaKind, schemaVersion and schemaIsNewer let callers tell a file of another
 * program, or a newer one, from one to upgrade.
 */
#include "data/schema.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace momiji::data {

// Every kind other than Main is named "zipdb".
const char* dbKindName(DbKind k) { return k == DbKind::Main ? "data1" : "zipdb"; }

const std::vector<Migration>& migrationsOf(DbKind k) {
    return k == DbKind::Main ? mainMigrations() : zipdbMigrations();
}

namespace {

// A failed query counts as no table, so the file is not recognised as one of the program's.
bool hasSchemaTable(Connection& c) {
    QueryResult r;
    std::string err;
    return c.execute("select name from sqlite_master where type='table' and name='tnm_schema'", {}, r, err) &&
           !r.rows.empty();
}

bool applyFrom(Connection& c, const std::vector<Migration>& list, int from, std::string& err) {
    // list.back() is taken as the highest version. Example: from 2 with versions 1 to 4, versions
    // 3 and 4 run and the stored version ends at 4.
    if (list.empty() || list.back().version <= from) return true;
    // On any failure tx goes out of scope uncommitted and rolls back, so the file stays at version
    // from.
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

// Half-made files of creators that were killed (their process is gone).
void removeLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".new-";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t digits = rest.find_first_not_of("0123456789");
        if (digits == 0) continue;
        const pid_t pid = static_cast<pid_t>(std::atol(rest.substr(0, digits).c_str()));
        // Signal 0 only tests whether the process exists; errors other than ESRCH, such as EPERM,
        // mean it may still be running.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;  // still running
        std::error_code e2;
        fs::remove(e.path(), e2);
    }
}

}  // namespace

int schemaVersion(Connection& c) {
    if (!hasSchemaTable(c)) return 0;
    QueryResult r;
    std::string err;
    if (!c.execute("select version from tnm_schema", {}, r, err) || r.rows.empty()) return 0;
    // The version is read from the first row.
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
    // A missing or unknown kind is reported as not newer.
    if (kind != dbKindName(DbKind::Main) && kind != dbKindName(DbKind::Zipdb)) return false;
    const auto& list = migrationsOf(kind == dbKindName(DbKind::Main) ? DbKind::Main : DbKind::Zipdb);
    return !list.empty() && schemaVersion(c) > list.back().version;
}

bool createDatabase(const std::string& path, DbKind kind, std::string& err, const std::string& firstRows) {
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link, or a path that cannot be
    // examined, is refused.
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        err = "ファイル '" + path + "' は既にあるか、その場所を調べられません。";
        return false;
    }
    // The file is made whole under a name of its own and then linked to its
    // real name: a program killed halfway leaves no empty or half-made file
    // there, which every later run would refuse.  link() never replaces a
    // file that appeared meanwhile.
    const std::string temp = path + ".new-" + std::to_string(::getpid());
    auto removeTemp = [&] {
        std::error_code e;
        for (const char* extra : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(temp + extra, e);
    };
    // Removes what an earlier run with the same process id may have left.
    removeTemp();
    removeLeftovers(path);
    auto c = makeConnection("");
    bool ok = c->open("provider=SQLite;Data Source=" + temp + ";create=1", err);
    if (ok) {
        Transaction tx(*c);
        // The chain stops at the first failure; the version row starts at 0 and applyFrom raises
        // it.
        ok = tx.ok() &&
             c->executeScript("create table tnm_schema (kind text not null, version integer not null);", err) &&
             execSimple(*c, "insert into tnm_schema (kind, version) values (?, 0)", {Value(dbKindName(kind))}, &err) &&
             applyFrom(*c, migrationsOf(kind), 0, err) && (firstRows.empty() || c->executeScript(firstRows, err));
        if (ok && !tx.commit()) {
            err = tx.error();
            ok = false;
        } else if (!tx.ok()) {
            err = tx.error();
        }
    }
    // The connection is closed before the file is linked into place.
    c->close();
    // link fails rather than replace a file that appeared at path meanwhile.
    if (ok && ::link(temp.c_str(), path.c_str()) != 0) {
        // A file system without hard links: rename, which replaces nothing
        // here since the name was free a moment ago.
        const int why = errno;
        // Only EPERM and EOPNOTSUPP are taken to mean no hard links; other errors, EEXIST among
        // them, fail.
        const bool noLinks = why == EPERM || why == EOPNOTSUPP;
        if (!noLinks || ::rename(temp.c_str(), path.c_str()) != 0) {
            // The errno of rename is reported when rename was tried, otherwise that of link.
            err = "ファイル '" + path + "' を作成できません (" + std::strerror(noLinks ? errno : why) + ")";
            ok = false;
        }
    }
    // Messages name the file the operator knows.
    for (size_t at = err.find(temp); at != std::string::npos; at = err.find(temp, at + path.size()))
        err.replace(at, temp.size(), path);
    // After a successful link this only removes the extra name; the data stays under path.
    removeTemp();
    return ok;
}

bool upgradeSchema(Connection& c, std::string& err) {
    // A file without tnm_schema is not upgraded here.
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
    // A file newer than the last migration is refused and left unchanged.
    if (!list.empty() && version > list.back().version) {
        err = "このデータベースは新しい版のプログラムで作られています (スキーマ " + std::to_string(version) + ")。";
        return false;
    }
    return applyFrom(c, migrationsOf(k), version, err);
}

// Runs the caller's list against the version read by schemaVersion, with the same refusal of newer
// files as upgradeSchema.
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
