/*
 * Holds the shared connection to zipdb.dat in the application folder, opened with a schema
 * upgrade. Record sets use that connection when no other is given. The AdrsPick globals hold the
 * fields of the last address picked. The rest are helpers that format and normalise postal and JIS
 * codes.
 */
#include "lookups/zipdb.h"

#include <cstdio>

#include "common/app_path.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "common/text.h"
#include "data/schema.h"

namespace momiji::lookups {

std::shared_ptr<data::Connection> gcnZipdb;

std::string AdrsPickZip;
std::string AdrsPickJis;
std::string AdrsPickKen;
std::string AdrsPickCity;
std::string AdrsPickTown;

std::string zipdbConnectText() {
    return "provider=SQLite;Data Source=" + fnJoinPath(fnAppPath(), "zipdb.dat") + ";";
}

bool fnOpenZipdb() {
    const std::string text = zipdbConnectText();
    gcnZipdb = data::makeConnection(text);
    std::string err;
    // On failure the connection is closed but kept in gcnZipdb, a message is shown, and false is
    // returned.
    if (!gcnZipdb->open(text, err) || !data::upgradeSchema(*gcnZipdb, err)) {
        gcnZipdb->close();
        prompter().ask("接続失敗", MsgButtons::Ok, MsgIcon::None, kAnsOk);
        return false;
    }
    return true;
}

void fnCloseZipdb() {
    if (gcnZipdb) gcnZipdb->close();
    gcnZipdb.reset();
}

bool fnOpenZipRs(data::Recordset& rs, const std::string& sql, const std::shared_ptr<data::Connection>& conn,
                 bool readOnly, const data::Params& params) {
    if (rs.isOpen()) rs.close();
    std::string err;
    // A null connection means the shared one, and readOnly is inverted into the writable flag.
    return rs.open(conn ? conn : gcnZipdb, sql, params, !readOnly, err);
}

void clearAdrsPick() {
    AdrsPickZip.clear();
    AdrsPickJis.clear();
    AdrsPickKen.clear();
    AdrsPickCity.clear();
    AdrsPickTown.clear();
}

std::string formatZip(const std::string& zip7) {
    if (zip7.size() < 4) return zip7.substr(0, 3) + "-" + zip7;
    // The last four characters follow the first three, so "1234567" becomes "123-4567".
    return zip7.substr(0, 3) + "-" + zip7.substr(zip7.size() - 4);
}

std::string formatJis(int64_t jis) {
    char buf[32];
    // Pads to five digits, so 1101 becomes "01101".
    std::snprintf(buf, sizeof buf, "%05lld", static_cast<long long>(jis));
    return buf;
}

// "123-4567 " becomes "1234567".
std::string zipKey(const std::string& zip) { return trimBlanks(fnDelStr(zip, "-")); }

}  // namespace momiji::lookups
