/*
 * Answers the address windows' dictionary questions through fnOpenZipRs, and records the chosen
 * row in the module-level AdrsPick values. Prefectures are grouped by adr1, and each is numbered
 * by its smallest municipality code divided by 1000. loadCities turns that number back into a code
 * range (13 → 13000..13999), so the two functions must keep the same thousands rule. Towns come
 * from one municipality code, and loadMati gives every row of one postal code. pickedTown decides
 * what town text a pick keeps, and setAdrsPick applies it with no length cut.
 */
#include "lookups/adrs_lookup.h"

#include "common/utf8.h"
#include "data/recordset.h"
#include "lookups/zipdb.h"

namespace momiji::lookups {

namespace {

bool endsWith00(const std::string& zip) { return zip.size() >= 2 && zip.compare(zip.size() - 2, 2, "00") == 0; }

}  // namespace

bool loadPrefectures(std::vector<PrefEntry>& out, std::string& err) {
    out.clear();
    data::Recordset rs;
    if (!fnOpenZipRs(rs, "select adr1,min(jis) from zipdb group by adr1 order by min(jis)", gcnZipdb, true)) {
        err = "住所辞書を読めません。";
        return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
        // The check comes before the push, so a 48th row fails. The list is cleared so the caller
        // never receives a partial set.
        if (out.size() == 47) {
            err = "住所辞書の都道府県が 47 を超えています。郵便番号辞書を作り直してください。";
            out.clear();
            return false;
        }
        // Column 1 is min(jis); for example, a smallest code of 13101 gives prefecture number 13.
        out.push_back({rs.text("adr1"), static_cast<int>(rs.value(1).toInt() / 1000)});
    }
    return true;
}

std::vector<CityEntry> loadCities(int prefecture) {
    std::vector<CityEntry> out;
    data::Recordset rs;
    // Prefecture 13 gives from = 13000, and the query covers 13000..13999.
    const int64_t from = static_cast<int64_t>(prefecture) * 1000;
    if (!fnOpenZipRs(rs,
                     "select adr2,min(jis) from zipdb where jis between " + std::to_string(from) + " and " +
                         std::to_string(from + 999) + " group by adr2 order by min(jis)",
                     gcnZipdb, true))
        return out;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string name = rs.text("adr2");
        // Rows after the first empty adr2 are dropped, even when later rows have names.
        if (name.empty()) break;
        out.push_back({name, rs.value(1).toInt()});
    }
    return out;
}

std::vector<TownEntry> loadTowns(int64_t jis, TownOrder order) {
    std::vector<TownEntry> out;
    data::Recordset rs;
    const std::string sql = "select kana3,adr3,zip from zipdb where jis = " + std::to_string(jis) +
                            (order == TownOrder::Zip ? " order by zip,kana3" : " order by kana3,zip");
    if (!fnOpenZipRs(rs, sql, gcnZipdb, true)) return out;
    for (; !rs.eof(); rs.moveNext()) {
        TownEntry t{rs.text("kana3"), rs.text("adr3"), rs.text("zip")};
        // An empty reading ends the list in the same way as an empty city name in loadCities.
        if (t.kana.empty()) break;
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<MatiEntry> loadMati(const std::string& zip) {
    std::vector<MatiEntry> out;
    data::Recordset rs;
    // The postal code is passed in zipKey form as a bound parameter, not spliced into the SQL
    // text.
    if (!fnOpenZipRs(rs, "select * from zipdb where zip = ? order by zipsubno", gcnZipdb, true,
                     {data::Value(zipKey(zip))}))
        return out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({formatZip(rs.text("zip")), formatJis(rs.integer("jis")), rs.text("adr1"), rs.text("adr2"),
                       rs.text("adr3")});
    return out;
}

std::string pickedTown(const std::string& zip, const std::string& town, int maxChars) {
    // A general code such as "7300000" gives no town at all, whatever maxChars is.
    if (endsWith00(zip)) return {};
    if (maxChars <= 0) return town;
    // Counts code points, not UTF-8 bytes, so a cut never splits a character; 20 kana with
    // maxChars 16 keep the first 16.
    const std::u32string t = toU32(town);
    return t.size() <= static_cast<size_t>(maxChars) ? town : fromU32(t.substr(0, static_cast<size_t>(maxChars)));
}

void setAdrsPick(const MatiEntry& e) {
    AdrsPickZip = e.zip;
    AdrsPickJis = e.jis;
    AdrsPickKen = e.ken;
    AdrsPickCity = e.city;
    // A maxChars of 0 keeps the whole town; only the general-code rule applies here.
    AdrsPickTown = pickedTown(e.zip, e.town, 0);
}

}  // namespace momiji::lookups
