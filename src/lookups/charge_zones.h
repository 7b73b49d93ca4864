#pragma once
// The zone tables of zipdb.dat: charge_size (size-based rate schemes 1 and 2)
// and charge_weight (weight-based scheme 3), one row per origin prefecture ×
// destination prefecture with its zone number.  No machine-readable chart of
// the carrier comes with the program: the shop loads its own from CSV.  The
// demo data carry a small made-up sample, never to be taken for the
// carrier's chart.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace momiji::lookups {

// charge_size or charge_weight.
bool isZoneTable(const std::string& table);

struct ZoneLoadReport {
    int64_t loaded = 0;               // rows now in the table
    int64_t replaced = 0;             // rows the table held before
    std::vector<std::string> errors;  // one per fault, naming the line
};

// Replaces every row of the zone table with the rows of the CSV text: a
// header naming mno, ono and chno (any order), then one row per pair.  mno
// and ono are prefecture numbers 1..47, chno a zone number 0 or more; a pair
// may appear once.  All rows or none: on any fault the table is unchanged.
bool loadZoneTable(const std::string& zipdbPath, const std::string& table, const std::string& csvText,
                   ZoneLoadReport& report);

// "load charge_size FILE.csv" of the maintenance command.
int runZoneLoad(const std::string& table, const std::string& file, const std::string& home, std::ostream& out,
                std::ostream& err);

// Caption the demo data use wherever their zone tables are mentioned.
inline constexpr const char* kSampleZonesNote =
    "配送地帯表 (charge_size, charge_weight) はデモ用のサンプルです。日本郵便の地帯表ではありません。"
    "実際の表は tnmomiji-admin load charge_size ファイル.csv (charge_weight も同様) で読み込んでください。";

// Fills both zone tables with the demo's made-up sample (origin: Hiroshima,
// the demo shop's prefecture) when both are empty; tables that hold rows
// are left alone.  True when the sample was written, false otherwise (err
// empty when the tables were simply not empty).
bool fillSampleZones(const std::string& zipdbPath, std::string& err);

}  // namespace momiji::lookups
