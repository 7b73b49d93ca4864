// The order import at the size of a big sale day: one record file of 10,000
// orders (8,000 customers, so that every fifth order finds its customer
// already there) read, checked and registered, each order in its own
// transaction (a savepoint, several orders to one commit) as the import
// screen does it.  In the same run the very rows the registration wrote
// (customers, slips, lines, ledger and stock rows) are written again by plain
// prepared inserts, one savepoint per order and the same commits, on the same
// synchronous setting: the floor that any registration can approach.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_home.h"
#include "bench_sql.h"
#include "bench_slip.h"
#include "common/prompter.h"
#include "data/db.h"
#include "import/cls_analysis.h"
#include "import/import_list.h"
#include "lookups/zipdb.h"

namespace {

using namespace momiji;
using namespace momiji::importer;
using bench::DefaultAnswers;
using bench::Sql;

// Records 0 to 7,999 give customers 1 to 8,000 (i % kCustomers + 1), and records 8,000 to 9,999
// give customers 1 to 2,000 again. So 2,000 of the 10,000 orders find their customer already
// registered. kGoods matches the G01..G20 that fillGoods writes.
constexpr int kRecords = 10000;
constexpr int kCustomers = 8000;
constexpr int kGoods = 20;

// Handed to runOnFilledData, which installs it as the prompter, so every question during import is
// answered with its default button.
std::shared_ptr<DefaultAnswers> gPrompter;

// Masters of a shop that takes cash-on-delivery orders by mail.
void fillDatabase(const std::string& file) {
    // Everything is written in one transaction and committed before runOnFilledData opens
    // data1.dat through fnOpenDB. No member rows are written here, so every customer row
    // afterwards comes from registration.
    Sql s(file);
    s.exec("begin");
    s.exec("update sysfile set mno = 1, inmoney = 0, zaiko = 1, hsite = 1, ysite = 10, maesite = 7 where id = 1");
    s.exec("insert into taxrate (date, rate) values (19000101, 10)");
    s.exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
           "(0, 1, '電話', 1, 0, 0), (0, 4, 'インターネット', 2, 0, 0),"
           "(1, 1, '郵便振替', 1, 0, 0), (1, 2, '代金引換', 2, 0, 0), (1, 3, '銀行振込', 3, 1, 0),"
           "(3, 1, 'ゆうパック', 1, 0, 1), (3, 4, 'ゆうパック代引', 2, 0, 1), (3, 99, 'なし', 5, 0, 0)");
    s.exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中'), (1, 6, '20時～21時')");
    bench::fillGoods(s, kGoods);
    // Two goods outside the G01..G20 range, with gkubun 1 and 2, zero prices and zero weight.
    s.exec("insert into goods (code, name, unit, gkubun, tkubun, zkubun, ntanka1, tanka1, weight) values "
           "('S99999999999', '送料', '', 1, 0, 1, 0, 0, 0), ('T99999999999', '代引手数料', '', 2, 0, 1, 0, 0, 0)");
    s.exec("commit");
}

// One CRLF-free record: kHeaderFields header fields set by 1-based number, then two goods groups
// of six fields, then kEndFlag, joined by joinRecord. For example, i = 8003 gives customer 8003 %
// 8000 + 1 = 4 (the same as i = 3) and order number 100008003. Its goods are G04 × 3 (1 + 8003 %
// 3) and G05 × 1 ((56021 + 3) % 20 + 1).
std::string recordLine(int i) {
    const int c = i % kCustomers + 1;
    std::vector<std::string> f(kHeaderFields);
    auto set = [&](int n, const std::string& v) { f[static_cast<size_t>(n - 1)] = v; };
    set(1, "raku");
    set(2, "123456-20240105-" + std::to_string(100000000 + i));
    set(4, "顧客 " + std::to_string(c) + "号");
    set(5, "ｺｷｬｸ " + std::to_string(c));
    set(6, "150-0001");
    set(7, "東京都渋谷区神宮前" + std::to_string(c % 6 + 1) + "-" + std::to_string(c % 30 + 1));
    set(11, "03-" + std::to_string(1000 + c / 10000) + "-" + std::to_string(1000 + c % 9000));
    set(16, "c" + std::to_string(c) + "@example.jp");
    set(55, "20240105");
    set(57, "4");
    set(58, "2");
    set(63, "代金引換");
    set(75, "800");
    set(76, "330");
    // Room for "G", two digits and the terminator; kGoods of 20 keeps the number at two digits.
    char code[8];
    std::snprintf(code, sizeof code, "G%02d", i % kGoods + 1);
    // First goods group: code, name, an empty field, a quantity cycling 1, 2, 3, then two empty
    // fields.
    f.insert(f.end(), {code, "商品", "", std::to_string(1 + i % 3), "", ""});
    std::snprintf(code, sizeof code, "G%02d", (i * 7 + 3) % kGoods + 1);
    // Second goods group: a different goods cycle, quantity 1, with text in the last field.
    f.insert(f.end(), {code, "商品", "", "1", "", "のし"});
    f.emplace_back(kEndFlag);
    return joinRecord(f);
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The rows of one table that registration wrote, as they stand, grouped by
// the order that wrote them (the last column of the select, k_).
struct Cell {
    // The column's storage type is kept beside its text so bindCell can bind the value back with
    // the same type.
    int type = SQLITE_NULL;
    std::string text;
};
struct TableRows {
    std::string table;
    std::vector<std::string> columns;
    // Keyed by the select's last column; std::map keeps the keys in ascending order.
    std::map<int64_t, std::vector<std::vector<Cell>>> byOrder;
    // Total rows over all keys, used for the customer count and rows per order.
    size_t count = 0;
};

// The select must end with the key column. That column is read as the key and is left out of
// columns, so the rebuilt insert lists only the table's own columns.
TableRows readRows(Sql& s, const std::string& table, const std::string& select) {
    TableRows t;
    t.table = table;
    sqlite3_stmt* st = s.prepare(select);
    const int n = sqlite3_column_count(st) - 1;
    for (int i = 0; i < n; ++i) t.columns.emplace_back(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Cell> row;
        for (int i = 0; i < n; ++i) {
            const unsigned char* v = sqlite3_column_text(st, i);
            // A NULL column is stored as an empty string with type SQLITE_NULL, so bindCell binds
            // NULL again rather than the empty text.
            row.push_back({sqlite3_column_type(st, i), v ? reinterpret_cast<const char*>(v) : ""});
        }
        // sqlite3_column_int64 returns 0 for a NULL key, so rows without a key gather under 0.
        t.byOrder[sqlite3_column_int64(st, n)].push_back(std::move(row));
        ++t.count;
    }
    sqlite3_finalize(st);
    return t;
}

// Integers and floats are parsed back from their text; any other type, blobs included, is bound as
// text.
void bindCell(sqlite3_stmt* st, int i, const Cell& c) {
    switch (c.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, i, std::stoll(c.text)); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, i, std::stod(c.text)); break;
    case SQLITE_NULL: sqlite3_bind_null(st, i); break;
    default: bench::bindText(st, i, c.text); break;
    }
}

// Writes the rows back, one savepoint per order, committed as registration
// commits (every 500 orders or quarter second); returns the seconds taken.
double rawInsert(Sql& s, std::vector<TableRows>& tables, const std::vector<int64_t>& orders) {
    // inserts[ti] belongs to tables[ti]; the loop below depends on that matching index.
    std::vector<sqlite3_stmt*> inserts;
    for (const auto& t : tables) {
        std::string cols, marks;
        for (const auto& c : t.columns) {
            cols += (cols.empty() ? "" : ",") + c;
            marks += marks.empty() ? "?" : ",?";
        }
        inserts.push_back(s.prepare("insert into " + t.table + " (" + cols + ") values (" + marks + ")"));
    }
    // begin immediate takes the write lock when each group starts, not at its first insert.
    sqlite3_stmt* begin = s.prepare("begin immediate");
    sqlite3_stmt* commit = s.prepare("commit");
    sqlite3_stmt* savepoint = s.prepare("savepoint o");
    sqlite3_stmt* release = s.prepare("release o");
    const auto t0 = std::chrono::steady_clock::now();
    // Reset at every begin, so the quarter-second limit is counted from the group's own begin.
    auto groupStart = t0;
    int inGroup = 0;
    for (int64_t order : orders) {
        if (inGroup == 0) {
            s.step(begin);
            groupStart = std::chrono::steady_clock::now();
        }
        // One savepoint per order, as registration does; release folds it into the open group
        // transaction.
        s.step(savepoint);
        for (size_t ti = 0; ti < tables.size(); ++ti) {
            auto it = tables[ti].byOrder.find(order);
            // A table with no rows for this order is skipped. Member rows are keyed by the
            // customer's lowest slip number, so a customer is written back only with its first
            // order.
            if (it == tables[ti].byOrder.end()) continue;
            for (const auto& row : it->second) {
                for (size_t c = 0; c < row.size(); ++c) bindCell(inserts[ti], static_cast<int>(c) + 1, row[c]);
                s.step(inserts[ti]);
            }
        }
        s.step(release);
        // The group commits after 500 orders or 0.25 s, whichever comes first. At full speed,
        // 10,000 orders make 20 commits.
        if (++inGroup >= 500 || seconds(groupStart, std::chrono::steady_clock::now()) >= 0.25) {
            s.step(commit);
            inGroup = 0;
        }
    }
    // Commits the last, partly filled group.
    if (inGroup > 0) s.step(commit);
    // Only the inserts and commits are timed; preparing the statements is not.
    const double sec = seconds(t0, std::chrono::steady_clock::now());
    for (auto* st : inserts) sqlite3_finalize(st);
    for (auto* st : {begin, commit, savepoint, release}) sqlite3_finalize(st);
    return sec;
}

void BM_RegisterRecordFile(benchmark::State& state) {
    // Set by BenchHome in runOnFilledData, so the record file lives in the program folder and is
    // removed with it.
    const std::string home = std::getenv("TNMOMIJI_HOME");
    const std::string file = home + "/orders.csv";
    {
        // Binary mode writes "\r\n" exactly as given on every platform.
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kRecords; ++i) out << recordLine(i) << "\r\n";
    }
    lookups::fnOpenZipdb();
    for (auto _ : state) {
        JyuReadSettings settings;
        settings.moku = 1;
        settings.doku = 4;
        ImportList list(settings);
        list.prepare();
        // For any address and number, the lookup returns 3.
        list.setZoneLookup([](const std::string&, int) -> long { return 3; });
        const auto t0 = std::chrono::steady_clock::now();
        std::string err;
        // t0 to t1 covers reading and checking the file; t1 to t2 covers registration.
        if (!list.addRecordFile(file, err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        const RunSummary sum = list.registerAll(nullptr, nullptr, true, true);
        const auto t2 = std::chrono::steady_clock::now();
        // Any order left unregistered skips the run, reporting the first row error found.
        if (sum.registered != kRecords) {
            std::string why;
            for (const auto& r : list.rows())
                if (!r.error.empty()) {
                    why = r.error;
                    break;
                }
            state.SkipWithError(("registered " + std::to_string(sum.registered) + ": " + why).c_str());
            return;
        }

        // The same rows again, by plain inserts on a connection of our own.
        Sql s(home + "/data1.dat");
        // Set on this connection so the plain inserts commit under FULL.
        s.exec("pragma synchronous=FULL");
        std::vector<TableRows> tables = {
            readRows(s, "member", "select m.*, (select min(denno) from jyuden j where j.mcode = m.code) from member m"),
            readRows(s, "jyuden", "select *, denno from jyuden"), readRows(s, "jyumei", "select *, denno from jyumei"),
            readRows(s, "cdai", "select *, denno from cdai"), readRows(s, "gdai", "select *, denno from gdai")};
        std::vector<int64_t> orders;
        // Order numbers come from the slip table, in ascending order.
        for (const auto& [denno, rows] : tables[1].byOrder) orders.push_back(denno);
        s.exec("begin");
        // The five tables are emptied and committed before timing, so the same rows, keys
        // included, can be inserted again.
        for (const auto& t : tables) s.exec("delete from " + t.table);
        s.exec("commit");
        const double raw = rawInsert(s, tables, orders);

        const double registering = seconds(t1, t2);
        // The reported time is reading plus registering; the plain-insert pass is left out of it.
        state.SetIterationTime(seconds(t0, t2));
        state.counters["read_check_rec_per_s"] = kRecords / seconds(t0, t1);
        state.counters["register_rec_per_s"] = kRecords / registering;
        state.counters["file_to_slips_rec_per_s"] = kRecords / seconds(t0, t2);
        state.counters["raw_insert_rec_per_s"] = static_cast<double>(orders.size()) / raw;
        // Below 1 when registration is slower. For example, raw 2 s and registering 8 s give 0.25.
        state.counters["register_vs_raw"] = raw / registering;
        // With no members in fillDatabase, this counts the customers registration created.
        state.counters["customers"] = static_cast<double>(tables[0].count);
        state.counters["rows_per_order"] = static_cast<double>(tables[0].count + tables[1].count + tables[2].count +
                                                               tables[3].count + tables[4].count) /
                                           static_cast<double>(orders.size());
    }
}
// One pass, timed only by SetIterationTime.
BENCHMARK(BM_RegisterRecordFile)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    gPrompter = std::make_shared<DefaultAnswers>();
    return bench::runOnFilledData(argc, argv, fillDatabase, "import masters", gPrompter);
}
