#pragma once
// The postal-code dictionary "zipdb.dat" beside the program: the
// module-level dictionary connection the address windows read through, and
// the address-pick result those windows leave for the calling screen.
#include <memory>
#include <string>

#include "data/engine.h"
#include "data/recordset.h"

namespace momiji::lookups {

// Connection text of the dictionary: always the program folder, whatever the
// database mode; the dictionary has no password.
std::string zipdbConnectText();

// The module-level dictionary connection (null until opened).
extern std::shared_ptr<data::Connection> gcnZipdb;

// Opens the module-level connection.  When it does not open, "接続失敗" is
// shown and the program carries on: the lookups then find nothing.
bool fnOpenZipdb();
// Closes and releases it.
void fnCloseZipdb();

// Opens rs (closing it first when open) on the module-level connection, or
// on conn when one is given.  The dictionary windows open theirs read-only.
bool fnOpenZipRs(data::Recordset& rs, const std::string& sql,
                 const std::shared_ptr<data::Connection>& conn, bool readOnly,
                 const data::Params& params = {});

// Address-pick result, set by frmPopUpAdrs and frmPopUpMati and read by the
// calling screen after the modal window closed.
extern std::string AdrsPickZip;   // "000-0000"
extern std::string AdrsPickJis;   // "00000"
extern std::string AdrsPickKen;   // prefecture (adr1)
extern std::string AdrsPickCity;  // city (adr2)
extern std::string AdrsPickTown;  // town (adr3)

void clearAdrsPick();

// "1000005" → "100-0005": the first three characters, "-", the last four.
std::string formatZip(const std::string& zip7);
// A municipality code as "00000".
std::string formatJis(int64_t jis);
// A postal code as SQL wants it: every "-" removed, blanks trimmed.
std::string zipKey(const std::string& zip);

}  // namespace momiji::lookups
