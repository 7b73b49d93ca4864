/*
 * Loads a shop's zone chart from CSV text into charge_size or charge_weight, and can seed both
 * tables with a demo sample. loadZoneTable checks the whole file first: header columns, field
 * counts, ranges and duplicate pairs. Only when no error was found does it open the dictionary
 * through openZipdb. The rows are then replaced inside one transaction by replaceRows and
 * committed by commitOrSay, so a bad file or a failed write leaves the table as it was.
 * runZoneLoad wraps this for the command line and turns the report into messages and an exit code.
 * fillSampleZones uses the same replace path, but only when both tables are empty.
 */
#include "lookups/charge_zones.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/app_path.h"
#include "common/numbers.h"
#include "common/str_util.h"
#include "common/text_file.h"
#include "common/text.h"
#include "data/db.h"
#include "data/engine.h"
#include "data/schema.h"

namespace momiji::lookups {

namespace {

// One CSV or sample row: origin prefecture, destination prefecture and zone number, in that order.
struct ZoneRow {
    int mno, ono, chno;
};

// Accepts an optional leading minus and then digits only, after trimming blanks. For example, "
// 12 " gives 12, while "+5", "1e3" and "-" are rejected.
bool parseInt(const std::string& text, int& v) {
    const std::string t = trimBlanks(text);
    // At most 9 characters, so even "999999999" or "-99999999" fits in an int before parseWhole's
    // range check.
    if (t.empty() || t.size() > 9) return false;
    size_t i = t[0] == '-' ? 1 : 0;
    if (i == t.size()) return false;
    for (size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    const auto n = parseWhole(t, INT32_MIN, INT32_MAX);
    if (!n) return false;
    v = static_cast<int>(*n);
    return true;
}

// A missing file gets a message pointing to init. Otherwise a fresh connection of the object's own
// is opened on the given path.
std::shared_ptr<data::Connection> openZipdb(const std::string& path, std::string& err) {
    if (fnPathKind(path) == PathKind::Missing) {
        err = "郵便番号辞書 " + path + " がありません。先に init を実行してください。";
        return nullptr;
    }
    auto c = data::makeConnection("");
    if (!data::openOwnDatabase(*c, "provider=SQLite;Data Source=" + path + ";", "zipdb", err)) return nullptr;
    return c;
}

// Writes the rows in place of the table's (inside the caller's transaction).
bool replaceRows(data::Connection& c, const std::string& table, const std::vector<ZoneRow>& rows,
                 int64_t& before, std::string& err) {
    // The caller's transaction covers the count, the delete and every insert. The first failure
    // returns false before any commit is reached.
    data::QueryResult r;
    // table is one of the two names of isZoneTable, never outside text.
    if (!c.execute("select count(*) from " + table, {}, r, err)) return false;
    // An empty count result counts as 0 rows held before.
    before = r.rows.empty() ? 0 : r.rows[0][0].toInt();
    if (!data::execSimple(c, "delete * from " + table, {}, &err)) return false;
    for (const auto& z : rows)
        if (!data::execSimple(c, "insert into " + table + " (mno,ono,chno) values (?,?,?)",
                              {data::Value(z.mno), data::Value(z.ono), data::Value(z.chno)}, &err))
            return false;
    return true;
}

// Copies the transaction's own error text so the caller can report it like any other failure.
bool commitOrSay(data::Transaction& tx, std::string& err) {
    if (tx.commit()) return true;
    err = tx.error();
    return false;
}

}  // namespace

// Trims blanks and lowercases before comparing, so " Charge_Size " is accepted.
bool isZoneTable(const std::string& table) {
    const std::string t = toLowerAscii(trimBlanks(table));
    return t == "charge_size" || t == "charge_weight";
}

bool loadZoneTable(const std::string& zipdbPath, const std::string& tableIn, const std::string& csvText,
                   ZoneLoadReport& report) {
    report = ZoneLoadReport{};
    if (!isZoneTable(tableIn)) {
        report.errors.push_back("配送地帯表ではありません: " + tableIn);
        return false;
    }
    // Only this normalized name reaches the SQL text, which is one of the two fixed table names.
    const std::string table = toLowerAscii(trimBlanks(tableIn));
    TextFile decoded;
    if (!decodeTextFile(csvText, "", decoded)) {
        // A line number is prefixed only when the decoder names one (badLine > 0).
        report.errors.push_back((decoded.badLine > 0 ? std::to_string(decoded.badLine) + " 行目: " : std::string()) +
                                decoded.problem);
        return false;
    }
    const std::string& text = decoded.text;

    std::vector<ZoneRow> rows;
    // Each (mno, ono) pair already accepted, used to reject a second row for the same pair.
    std::set<std::pair<int, int>> pairs;
    // -1 means the header has not named that column yet.
    int col[3] = {-1, -1, -1};  // positions of mno, ono, chno
    bool header = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Drops the CR of CRLF line ends so the last field parses as a number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped everywhere, including before the header, so the header is the
        // first non-blank line.
        if (trimBlanks(line).empty()) continue;
        std::vector<std::string> f;
        fnSplitCsv(line, f);
        const std::string where = std::to_string(lineNo) + " 行目: ";
        // Every unknown or repeated column name adds its own error, and every missing one adds
        // another. All header faults are reported together, then the load stops before any data
        // row is read.
        if (!header) {
            header = true;
            static const char* const names[3] = {"mno", "ono", "chno"};
            for (size_t i = 0; i < f.size(); ++i) {
                const std::string n = toLowerAscii(trimBlanks(f[i]));
                bool known = false;
                for (int k = 0; k < 3; ++k)
                    if (n == names[k]) {
                        if (col[k] >= 0) report.errors.push_back(where + "列 " + n + " が二つあります");
                        col[k] = static_cast<int>(i);
                        known = true;
                    }
                if (!known) report.errors.push_back(where + "知らない列です: " + f[i]);
            }
            for (int k = 0; k < 3; ++k)
                if (col[k] < 0) report.errors.push_back(where + "見出しに " + names[k] + " がありません");
            if (!report.errors.empty()) return false;
            continue;
        }
        // The row needs a field at the highest column index; columns at 0, 2 and 1 need at least 3
        // fields.
        if (f.size() <= static_cast<size_t>(std::max({col[0], col[1], col[2]}))) {
            report.errors.push_back(where + "項目が足りません");
            continue;
        }
        ZoneRow z{};
        // Each row stops at its first bad field, so a row yields at most one error. Later rows are
        // still checked so the report lists every faulty line.
        if (!parseInt(f[static_cast<size_t>(col[0])], z.mno) || z.mno < 1 || z.mno > 47) {
            report.errors.push_back(where + "mno は 1～47 の都道府県番号です: " + f[static_cast<size_t>(col[0])]);
            continue;
        }
        if (!parseInt(f[static_cast<size_t>(col[1])], z.ono) || z.ono < 1 || z.ono > 47) {
            report.errors.push_back(where + "ono は 1～47 の都道府県番号です: " + f[static_cast<size_t>(col[1])]);
            continue;
        }
        // Negative numbers are the lookup's own answers (-1, -2): no zone may be one.
        if (!parseInt(f[static_cast<size_t>(col[2])], z.chno) || z.chno < 0) {
            report.errors.push_back(where + "chno は 0 以上の地帯番号です: " + f[static_cast<size_t>(col[2])]);
            continue;
        }
        // The first row for a pair is kept; every later one with the same pair is an error.
        if (!pairs.insert({z.mno, z.ono}).second) {
            report.errors.push_back(where + "mno " + std::to_string(z.mno) + ", ono " + std::to_string(z.ono) +
                                    " の行が二つあります");
            continue;
        }
        rows.push_back(z);
    }
    // No header means the text held only blank lines. "No rows" is reported only when nothing else
    // failed, so a file whose every row is bad shows those faults instead.
    if (!header) report.errors.push_back("見出し行 (mno,ono,chno) がありません");
    else if (rows.empty() && report.errors.empty()) report.errors.push_back("地帯の行がありません");
    if (!report.errors.empty()) return false;

    std::string err;
    // The dictionary is touched only after the whole text passed every check.
    auto c = openZipdb(zipdbPath, err);
    bool ok = false;
    if (c) {
        data::Transaction tx(*c);
        // report.replaced is written by replaceRows even when a later insert or the commit fails;
        // only the errors tell the caller the outcome.
        ok = tx.ok() ? replaceRows(*c, table, rows, report.replaced, err) && commitOrSay(tx, err)
                     : (err = tx.error(), false);
    }
    if (!ok) {
        report.errors.push_back(err);
        return false;
    }
    // Equals the number of CSV rows, since the table was emptied before they were inserted.
    report.loaded = static_cast<int64_t>(rows.size());
    return true;
}

int runZoneLoad(const std::string& table, const std::string& file, const std::string& home, std::ostream& out,
                std::ostream& err) {
    // Binary read, so the bytes reach decodeTextFile unchanged, with their line ends and encoding
    // as in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "ファイルを読めません: " << file << "\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ZoneLoadReport report;
    // The dictionary is always home/zipdb.dat. Exit code 1 follows any fault, and 0 follows a full
    // load.
    if (!loadZoneTable(fnJoinPath(home, "zipdb.dat"), table, ss.str(), report)) {
        for (const auto& e : report.errors) err << file << ": " << e << "\n";
        err << "読み込みを中止しました。テーブル " << table << " は変更していません。\n";
        return 1;
    }
    out << report.loaded << " 件を " << table << " に読み込みました (それまでの " << report.replaced
        << " 件と置き換え)。\n";
    return 0;
}

// err is cleared first, so a false return with an empty err means only that a table already held
// rows.
bool fillSampleZones(const std::string& zipdbPath, std::string& err) {
    err.clear();
    auto c = openZipdb(zipdbPath, err);
    if (!c) return false;
    data::QueryResult r1, r2;
    if (!c->execute("select count(*) from charge_size", {}, r1, err) ||
        !c->execute("select count(*) from charge_weight", {}, r2, err))
        return false;
    // Rows in either table leave both tables untouched.
    if (r1.rows[0][0].toInt() > 0 || r2.rows[0][0].toInt() > 0) return false;

    // A made-up banding by region from Hiroshima (34), only to let the demo
    // shop show zones.  Size zones: 0 in the prefecture, 1..7 further out;
    // weight zones 1..4 (0 is decided by the city rule of the lookup).
    auto sizeZone = [](int p) {
        // Order matters: 34 is tested before the 31..35 band, so it gets 0, not 1. For example, 33
        // gives 1, 13 gives 4 and 47 falls through to 7.
        if (p == 34) return 0;
        if (p >= 31 && p <= 35) return 1;                // Chugoku
        if ((p >= 36 && p <= 39) || (p >= 24 && p <= 30)) return 2;  // Shikoku, Kinki
        if (p >= 40 && p <= 44) return 2;                // northern Kyushu
        if (p == 45 || p == 46) return 3;
        if (p >= 15 && p <= 23) return 3;                // Chubu, Hokuriku
        if (p >= 8 && p <= 14) return 4;                 // Kanto
        if (p >= 2 && p <= 7) return 5;                  // Tohoku
        if (p == 1) return 6;                            // Hokkaido
        return 7;                                        // Okinawa
    };
    auto weightZone = [](int p) {
        // 34 itself falls in band 1, while 1 (and 47) reach the final 4.
        if ((p >= 31 && p <= 39)) return 1;
        if ((p >= 24 && p <= 30) || (p >= 40 && p <= 46)) return 2;
        if (p >= 8 && p <= 23) return 3;
        return 4;
    };
    std::vector<ZoneRow> size, weight;
    // 47 rows per table, all with origin 34; no other origin gets a row.
    for (int p = 1; p <= 47; ++p) {
        size.push_back({34, p, sizeZone(p)});
        weight.push_back({34, p, weightZone(p)});
    }
    int64_t before = 0;
    data::Transaction tx(*c);
    if (!tx.ok()) {
        err = tx.error();
        return false;
    }
    // Both tables are replaced in one transaction, and the commit is reached only when both
    // replacements succeed.
    return replaceRows(*c, "charge_size", size, before, err) && replaceRows(*c, "charge_weight", weight, before, err) &&
           commitOrSay(tx, err);
}

}  // namespace momiji::lookups
