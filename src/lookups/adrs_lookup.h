#pragma once
// What the address windows read from the dictionary, through the module-level
// dictionary connection (fnOpenZipdb): prefectures, the cities of a
// prefecture, the towns of a city, the towns of one postal code; and the
// address-pick result they leave.
#include <cstdint>
#include <string>
#include <vector>

namespace momiji::lookups {

struct PrefEntry {
    std::string name;  // adr1
    int number = 0;    // 1..47, from its smallest municipality code
};

struct CityEntry {
    std::string name;  // adr2
    int64_t jis = 0;   // its smallest municipality code
};

struct TownEntry {
    std::string kana;  // kana3
    std::string town;  // adr3
    std::string zip;   // 7 digits
};

// One row of the town chooser, as shown and picked.
struct MatiEntry {
    std::string zip;   // "000-0000"
    std::string jis;   // "00000"
    std::string ken;   // adr1
    std::string city;  // adr2
    std::string town;  // adr3
};

enum class TownOrder { Zip = 0, Kana = 1 };

// The prefectures in municipality-code order.  A dictionary holds the 47
// prefectures: more than 47 is an error (err says so).
bool loadPrefectures(std::vector<PrefEntry>& out, std::string& err);

// Cities of prefecture number p in municipality-code order; the list stops at
// the first empty name.
std::vector<CityEntry> loadCities(int prefecture);

// Towns of one municipality code in the chosen order; the list stops at the
// first empty reading.
std::vector<TownEntry> loadTowns(int64_t jis, TownOrder order);

// Every row of one postal code ("-" allowed), in zipsubno order.
std::vector<MatiEntry> loadMati(const std::string& zip);

// Town of a pick: "" for a general code (ending in "00"), otherwise the
// town, cut to maxChars characters when maxChars > 0.
std::string pickedTown(const std::string& zip, const std::string& town, int maxChars);

// Sets the five values of the address-pick result from a town-chooser row.
void setAdrsPick(const MatiEntry& e);

}  // namespace momiji::lookups
