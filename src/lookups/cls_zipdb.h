#pragma once
// The delivery-zone lookup over the postal-code dictionary.  The object reads
// the rate scheme in force and the shop's own postal code from the main data
// file when it is made, and answers zone questions on its own connection to
// "zipdb.dat".
#include <cstdint>
#include <memory>
#include <string>

#include "data/engine.h"
#include "data/recordset.h"

namespace momiji::lookups {

class clsZipdb {
public:
    // Reads yupackfile.rcode_now (0 without a row) and sysfile.zip (empty
    // without a row) of the main data file.
    clsZipdb();
    ~clsZipdb();
    clsZipdb(const clsZipdb&) = delete;
    clsZipdb& operator=(const clsZipdb&) = delete;

    // Opens the object's own dictionary connection; false on any failure.
    bool OpenDb();
    void CloseDb();

    // Zone from the shop to the destination postal code:
    //   -2  the shop's postal code is not in the dictionary;
    //   -1  the destination is not, or the zone table has no row for the pair;
    //    0  no zone scheme in force, or a local delivery under scheme 3;
    //   otherwise the zone number.
    int32_t HaisouChitai(const std::string& zip);

    int32_t Rcode() const { return rcode_; }
    void Rcode(int32_t value) { rcode_ = value; }

private:
    bool query(const std::string& sql, const data::Params& params, data::Recordset& rs);
    // Prefecture number of a postal code as text ("1", "13"); false when the
    // code is not in the dictionary.
    bool prefectureOf(const std::string& zip, std::string& pref);
    // adr1 + adr2 and adr1 of a postal code; both stay empty without a row.
    void cityOf(const std::string& zip, std::string& adr12, std::string& adr1);
    int32_t zoneFrom(const std::string& table, const std::string& origin, const std::string& dest);

    std::string connectText_;
    std::shared_ptr<data::Connection> conn_;
    int32_t rcode_ = 0;
    std::string shopZip_;
    std::string originPref_;  // cached by the first lookup that finds the shop
};

}  // namespace momiji::lookups
