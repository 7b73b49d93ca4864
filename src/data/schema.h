#pragma once
// Database files carry their kind and schema version in table tnm_schema.
// Numbered migrations bring an older file up to date when it is opened; a
// migration only ever adds (tables, columns, indexes), so no row is lost.
#include <string>
#include <vector>

#include "data/engine.h"

namespace momiji::data {

struct Migration {
    int version;
    const char* script;  // statements separated by ';'
};

enum class DbKind { Main, Zipdb };

const char* dbKindName(DbKind k);  // "data1", "zipdb"
const std::vector<Migration>& migrationsOf(DbKind k);

// Creates a new database file of that kind with the newest schema and the
// rows of firstRows (a script of the program's own); the file appears under
// its name only whole.  Fails when the file exists already.
bool createDatabase(const std::string& path, DbKind kind, std::string& err, const std::string& firstRows = "");
// Applies the migrations the open file lacks, in one transaction.  A file
// without tnm_schema is left as it is.
bool upgradeSchema(Connection& c, std::string& err);
// The same with a given list of migrations (those above the stored version
// are applied, in one transaction).
bool applyMigrations(Connection& c, const std::vector<Migration>& list, std::string& err);
// Version stored in the file (0 when none).
int schemaVersion(Connection& c);
// Kind stored in the file ("data1", "zipdb"; "" when none).
std::string schemaKind(Connection& c);
// The file was made by a newer release: its version is above the newest known.
bool schemaIsNewer(Connection& c);

// Defined beside the schema scripts.
const std::vector<Migration>& mainMigrations();
const std::vector<Migration>& zipdbMigrations();

}  // namespace momiji::data
