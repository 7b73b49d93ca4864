// Master data CSV files loaded by the maintenance command.  The first byte
// picks the table; the rest is the file.  A load stores every row of the file
// or none.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/master_load.h"
#include "data/engine.h"
#include "data/schema.h"
#include "fuzz_support.h"

using namespace momiji;
using momiji::fuzz::check;

namespace {

// Builds one connection on the first call, and every later input reuses it. The scratch file is
// removed first so the first input meets empty tables. Failing to create or open the database goes
// to fuzz::broken, which reports a harness fault rather than a finding in the loader.
data::Connection& database() {
    static std::shared_ptr<data::Connection> c = [] {
        const std::string path = fuzz::scratchPath("data1.dat");
        std::filesystem::remove(path);
        std::string err;
        if (!data::createDatabase(path, data::DbKind::Main, err)) fuzz::broken("cannot create the database", err);
        auto conn = data::makeConnection("");
        if (!conn->open("provider=SQLite;Data Source=" + path, err)) fuzz::broken("cannot open the database", err);
        // The scratch database need not survive a power cut.
        data::execSimple(*conn, "pragma synchronous = off");
        return conn;
    }();
    return *c;
}

// The table name always comes from the fixed list in LLVMFuzzerTestOneInput and is double-quoted.
// A failed query, or a result with no row, is treated as a harness fault rather than read as zero.
int64_t rowCount(data::Connection& c, const std::string& table) {
    data::QueryResult r;
    std::string err;
    if (!c.execute("select count(*) from \"" + table + "\"", {}, r, err) || r.rows.empty())
        fuzz::broken("cannot count rows", err);
    return r.rows[0][0].toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // pick and afterChoice both need the selector byte, so empty input is skipped. A single byte
    // gives an empty file for the chosen table.
    if (size == 0) return 0;
    static const char* const tables[] = {"member", "goods", "baitai", "bunrui", "webmemo", "taxrate", "card"};
    const std::string table = momiji::fuzz::pick(data, tables);
    const std::string bytes = momiji::fuzz::afterChoice(data, size);

    // The splitter alone on the raw bytes.
    std::vector<app::CsvRecord> records;
    std::string err;
    // On success, line numbers must strictly ascend: 1, 3, 4 passes, but 2, 2 fails. An empty
    // fields vector is never allowed. A refusal must leave a message in err.
    if (app::parseCsv(bytes, records, err)) {
        int last = 0;
        for (const auto& r : records) {
            check(r.line > last, "record lines do not ascend");
            check(!r.fields.empty(), "a record without fields");
            last = r.line;
        }
    } else {
        check(!err.empty(), "a refused file has no reason");
    }

    // The database is shared across inputs. The zero-row check for a failed load therefore holds
    // only because each successful load is emptied at the delete below.
    data::Connection& c = database();
    const std::string path = fuzz::scratchPath("master.csv");
    fuzz::writeFile(path, bytes);
    app::LoadReport report;
    const bool loaded = app::loadMasterCsv(c, table, path, report);
    // Counted whatever the outcome, so a partial store after a failure shows up as rows != 0.
    const int64_t rows = rowCount(c, table);
    if (loaded) {
        check(report.errors.empty(), "a load that succeeded reports errors");
        check(rows == report.loaded, "rows stored differ from rows reported");
        data::execSimple(c, "delete from \"" + table + "\"");
    } else {
        check(!report.errors.empty(), "a failed load gives no reason");
        check(rows == 0, "a failed load left rows behind");
    }
    return 0;
}
