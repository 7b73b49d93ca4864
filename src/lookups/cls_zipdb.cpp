/*
 * Gives the delivery zone from the shop to a destination postal code under the rate scheme rcode_.
 * The constructor reads rcode_ and the shop's postal code from the main data file through a
 * short-lived clsDbClass. OpenDb must come before HaisouChitai, because every query runs on conn_.
 * HaisouChitai first resolves the shop's prefecture and caches it in originPref_. It then resolves
 * the destination's prefecture and picks charge_size for schemes 1 and 2, or the scheme-3 local
 * rules and then charge_weight. All prefecture numbers travel as decimal text without a leading
 * zero.
 */
#include "lookups/cls_zipdb.h"

#include "common/str_util.h"
#include "common/text.h"
#include "data/cls_db_class.h"
#include "data/schema.h"
#include "lookups/zipdb.h"

namespace momiji::lookups {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Without a row, rcode_ stays 0 and shopZip_ stays empty, which later gives 0 and -2 answers
// respectively.
clsZipdb::clsZipdb() : connectText_(zipdbConnectText()) {
    data::clsDbClass db;
    if (db.OpenDb()) {
        data::Recordset rs;
        if (db.DbSql("select rcode_now from yupackfile where id=1", rs) && !rs.eof())
            rcode_ = static_cast<int32_t>(rs.integer("rcode_now"));
        if (db.DbSql("select zip from sysfile where id=1", rs) && !rs.eof()) shopZip_ = rs.text("zip");
    }
    db.CloseDb();
    // An empty cache makes the first HaisouChitai call resolve the shop's prefecture.
    originPref_.clear();
}

clsZipdb::~clsZipdb() { CloseDb(); }

bool clsZipdb::OpenDb() {
    // Each call makes a new connection that replaces any earlier one. The schema upgrade runs
    // right after opening, and either failure closes it again.
    conn_ = data::makeConnection(connectText_);
    std::string err;
    if (!conn_->open(connectText_, err) || !data::upgradeSchema(*conn_, err)) {
        conn_->close();
        return false;
    }
    return true;
}

void clsZipdb::CloseDb() {
    if (conn_) conn_->close();
    conn_.reset();
}

bool clsZipdb::query(const std::string& sql, const data::Params& params, data::Recordset& rs) {
    // The caller's recordset may still hold an earlier result, which is closed before the new
    // query.
    if (rs.isOpen()) rs.close();
    std::string err;
    return rs.open(conn_, sql, params, false, err);
}

bool clsZipdb::prefectureOf(const std::string& zip, std::string& pref) {
    data::Recordset rs;
    // The "-" is removed before matching; when a code has several rows, only the first row's jis
    // is used.
    if (!query("select jis from zipdb where zip=?", {data::Value(fnDelStr(zip, "-"))}, rs) || rs.eof()) return false;
    // "00000" → its first two digits as a number: "1" for 01xxx, "13" for 13xxx.
    pref = std::to_string(std::stoi(formatJis(rs.integer("jis")).substr(0, 2)));
    return true;
}

void clsZipdb::cityOf(const std::string& zip, std::string& adr12, std::string& adr1) {
    adr12.clear();
    adr1.clear();
    data::Recordset rs;
    if (!query("select adr1,adr2 from zipdb where zip=?", {data::Value(fnDelStr(zip, "-"))}, rs) || rs.eof()) return;
    adr1 = rs.text("adr1");
    adr12 = adr1 + rs.text("adr2");
}

int32_t clsZipdb::zoneFrom(const std::string& table, const std::string& origin, const std::string& dest) {
    // Both numbers are the program's own (1..47), written bare.
    data::Recordset rs;
    // A pair with no row gives -1, the same answer as an unknown destination.
    if (!query("select chno from " + table + " where mno=" + origin + " and ono=" + dest, {}, rs) || rs.eof())
        return -1;
    return static_cast<int32_t>(rs.integer("chno"));
}

int32_t clsZipdb::HaisouChitai(const std::string& zip) {
    if (originPref_.empty()) {
        std::string pref;
        // Not found: the cache stays empty so that the next call tries again.
        if (!prefectureOf(shopZip_, pref)) return -2;
        originPref_ = pref;
    }
    std::string dest;
    if (!prefectureOf(zip, dest)) return -1;

    // The scheme check comes after both lookups, so unknown codes still give -2 or -1 even when no
    // scheme is in force.
    if (rcode_ < 1 || rcode_ > 3) return 0;
    // Schemes 1 and 2 share charge_size and skip the local rules.
    if (rcode_ == 1 || rcode_ == 2) return zoneFrom("charge_size", originPref_, dest);

    // The local rules of scheme 3 apply only within the shop's own prefecture; any other
    // destination goes straight to charge_weight.
    if (dest == originPref_) {
        std::string shop12, shop1, dest12, dest1;
        cityOf(shopZip_, shop12, shop1);
        cityOf(zip, dest12, dest1);
        if (shop12 == dest12) return 0;  // same city
        // Two wards of one prefecture count as local, whichever city they belong to.
        if (endsWith(shop12, "区") && endsWith(dest12, "区") && shop1 == dest1) return 0;
    }
    return zoneFrom("charge_weight", originPref_, dest);
}

}  // namespace momiji::lookups
