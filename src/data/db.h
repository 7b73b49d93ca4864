#pragma once
// Settings, the process-wide connections and the recordset routines every
// screen uses.  Statements are the program's own text with ? for every value
// that comes from a person, a file or a mail; those values go in params.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/engine.h"
#include "data/recordset.h"

namespace momiji::data {

// ---- settings file -------------------------------------------------------
// Reads a text value into buffer (at most size-1 characters); returns its length.
int fnGetIniString(const std::string& section, const std::string& key, const std::string& def,
                   std::string& buffer, int size, const std::string& file);
// Same, returning the value (callers' usual size of 1024).
std::string fnGetIniString(const std::string& section, const std::string& key,
                           const std::string& def, const std::string& file);
int fnGetIniInt(const std::string& section, const std::string& key, int def, const std::string& file);
// Nonzero on success.
int fnPutIniString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& file);

// Database mode ("kanmido"/"dbmode", default 0).  A value outside 0..255 is
// taken as 255, a mode with no connection.
uint8_t fnGetDbMode();
// Folder of the database files for a mode: the program folder for 0, the
// "dbpath" setting (default the program folder) for 1.
std::string fnGetDbFolder(int mode);
// Connection text for a database file; empty for modes other than 0 and 1.
std::string fnGetConnectString(int mode, const std::string& fileName);

// ---- process-wide connections ------------------------------------------
extern std::shared_ptr<Connection> gcnData;    // kind 1: "data1.dat"
extern std::shared_ptr<Connection> gcnRecive;  // kind 3: "recive.dat"

// Opens the connection of the kind.  A file that cannot be used (missing,
// no permission, read-only, damaged, empty, another program's, made by a
// newer release) is never written to; one message names the file, what is
// wrong and what to do, and false is returned: the caller ends.
bool fnOpenDB(int kind);
void fnCloseDB(int kind);

// Opens a database file of the program on c (connection text as formed by
// fnGetConnectString), refuses a file of another kind and brings an older one
// up to date.  On failure returns the operator's message (dbProblemMessage).
bool openOwnDatabase(Connection& c, const std::string& connectText, const char* kindName,
                     std::string& message);
// The operator's message for a database file that cannot be used.
std::string dbProblemMessage(DbProblem problem, const std::string& path, const std::string& detail);
std::shared_ptr<Connection> connectionOfKind(int kind);

// Called where the program must end at once (default: std::exit(1)).
void setExitHook(std::function<void(int)> hook);
// Receives the text of a statement that failed in clsDbClass::DbSql (the
// windowed program puts it on the clipboard).
void setClipboardHook(std::function<void(const std::string&)> hook);
void copyToClipboard(const std::string& text);

// ---- recordset routines -------------------------------------------------
void fnOpenRs(Recordset& rs, const std::string& sql, bool edit, int kind, const Params& params = {});
std::string fnExecSql(Recordset& rs, const std::string& sql, int kind, const Params& params = {});
void fnAddNewRs(Recordset& rs, const std::string& sql, int kind, const Params& params = {});
// Stores value in the field of the current row; an empty value on a numeric
// field stores 0.  Returns false (with the reason in *err) when the value
// cannot be stored.
bool fnSetField(Recordset& rs, const std::string& field, const std::string& value,
                std::string* err = nullptr);
// The field's value as text ("" for null).  An aggregate written as
// MAX(…)/MIN(…)/SUM(…)/COUNT(…) is read as the position-th unnamed expression
// column, and field is changed to that column's name (Expr1000, Expr1001, …).
std::string fnGetField(Recordset& rs, std::string& field, int position);
std::string fnGetField(Recordset& rs, const std::string& field);
std::string fnUpdateRs(Recordset& rs);
bool fnRetry(int& count);
// fnUpdateRs repeated while fnRetry allows (ten times at most); err keeps the
// last failure.
bool updateWithRetry(Recordset& rs, std::string& err);

}  // namespace momiji::data
