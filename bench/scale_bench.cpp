// A shop ten years in: 1,000,000 customers and 1,000,000 slips of three
// lines with their ledger, stock and payment rows (SCALE_CUSTOMERS and
// SCALE_SLIPS make it smaller for a quick look).  Each benchmark does what a
// screen does through the program's own routines; its *_raw twin does the
// same reads or writes by plain prepared SQLite statements on a connection
// of its own, in the same run: the floor for that work.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench_home.h"
#include "bench_sql.h"
#include "bench_slip.h"
#include "common/dates.h"
#include "common/text.h"
#include "common/prompter.h"
#include "data/db.h"
#include "lookups/popup_den.h"
#include "lookups/popup_goods.h"
#include "lookups/popup_member.h"
#include "money/customer_ledger.h"
#include "orders/customer.h"
#include "orders/order_slip.h"
#include "scale_shop.h"

namespace {

using namespace momiji;
using namespace momiji::orders;
using bench::bindText;
using bench::percentile;
using bench::BenchScreen;
using bench::DefaultAnswers;
using bench::Sql;
using bench::scale::customerOf;

// Unset or empty gives def; atoi turns non-numeric text into 0.
int envInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}
// Read during static initialisation before main, so the variables must be in the environment when
// the process starts.
const int kCustomers = envInt("SCALE_CUSTOMERS", 1000000);
const int kSlips = envInt("SCALE_SLIPS", 1000000);
// Path of data1.dat, set in main before any benchmark runs; each *_raw twin opens its own
// connection on it.
std::string gFile;

// Its last field holds the latest message the program produced, which the benchmarks quote when
// they give up.
std::shared_ptr<DefaultAnswers> gPrompter;

// Customer numbers spread over the whole table, the same for both twins.
int spread(int k) { return 1 + static_cast<int>((static_cast<int64_t>(k) * 104729) % kCustomers); }

// Runs a select on the raw connection and steps through its rows.
int64_t rawRows(Sql& s, sqlite3_stmt* st) {
    // Counts rows without reading any columns, then resets the statement so it can run again;
    // reset keeps the bindings, and callers rebind before each run anyway.
    int64_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++n;
    sqlite3_reset(st);
    return n;
}

// ---- recording a slip of 20 lines -----------------------------------------

OrderLine lineOf(int i) {
    // Goods cycle A0001 to A0200 at 500 + 10 × their number, as in the filled goods table, with
    // quantity 1 to 3: lineOf(0) is A0001 at 510 × 1, lineOf(199) is A0200 at 2500 × 2.
    char code[16];
    std::snprintf(code, sizeof code, "A%04d", 1 + i % bench::scale::kGoods);
    return bench::taxAddedLine(code, 500 + (1 + i % bench::scale::kGoods) * 10, 1 + i % 3);
}

void BM_SaveSlip20Lines(benchmark::State& state) {
    // One screen and slip serve all iterations; only clear and the fill below run per slip.
    BenchScreen screen;
    OrderSlip slip(&screen);
    slip.loadSettings();
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        // k starts at 1, so the first slip goes to spread(1) = 1 + 104729 % 1,000,000 = 104730;
        // the raw twin walks the same customers in the same order.
        const int customer = spread(++k);
        slip.clear();
        // A customer the screen will not load stops the benchmark with the prompter's last
        // message.
        if (!slip.enterCustomerCode(kOrderingTab, std::to_string(customer))) {
            state.SkipWithError(("customer " + std::to_string(customer) + ": " + gPrompter->last).c_str());
            return;
        }
        SlipModel& m = slip.model;
        // Order and shipping day are both today; code 1 exists in every bunrui kind and in hktime
        // in the filled shop.
        m.header.jday = m.header.sday = todayYmd();
        m.header.jcode = m.header.pcode = m.header.hcode = 1;
        // The offset k changes the goods from slip to slip, so successive saves do not write
        // identical lines.
        bench::setLines(m, kMaxSlipLines, [&](int i) { return lineOf(i + k); });
        // Only the save is timed; manual time leaves out clear and customer entry. A negative
        // result means the slip was not recorded.
        const double sec = bench::timedRecord(slip);
        if (sec < 0) {
            state.SkipWithError(("not saved: " + gPrompter->last).c_str());
            return;
        }
        state.SetIterationTime(sec);
        ms.push_back(sec * 1000.0);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_SaveSlip20Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// The rows such a save writes (header, 20 lines, 20 ledger and 20 stock
// rows, a payment row and its ledger row), as plain inserts in one
// transaction on the same synchronous setting.
void BM_SaveSlip20Lines_raw(benchmark::State& state) {
    Sql s(gFile);
    // FULL matches the setting the comment above refers to; busy_timeout waits up to five seconds
    // for another connection's lock.
    s.exec("pragma synchronous=FULL");
    s.exec("pragma busy_timeout=5000");
    // All statements are prepared once before the loop, so only binding and stepping are measured.
    sqlite3_stmt* begin = s.prepare("begin immediate");
    sqlite3_stmt* commit = s.prepare("commit");
    // The next slip number is max + 1; on an empty table max is NULL, which reads as 0, giving
    // slip 1.
    sqlite3_stmt* top = s.prepare("select max(denno) from jyuden");
    sqlite3_stmt* j = s.prepare(
        "insert into jyuden (denno, jday, sday, jcode, pcode, hcode, mcode, omcode, total, ttotal) "
        "values (?,?,?,1,1,1,?,?,?,?)");
    sqlite3_stmt* l = s.prepare("insert into jyumei (denno, line, gcode, suu, tanka, total) values (?,?,?,?,?,?)");
    sqlite3_stmt* cd = s.prepare("insert into cdai (mcode, day, kubun, denno, line) values (?,?,?,?,?)");
    sqlite3_stmt* gd = s.prepare("insert into gdai (gcode, day, denno, line, kubun, suu) values (?,?,?,?,1,?)");
    sqlite3_stmt* im = s.prepare("insert into inmoney (denno, nday, pcode, money) values (?,?,1,0)");
    std::vector<double> ms;
    int k = 0;
    const int day = todayYmd();
    for (auto _ : state) {
        const std::string mc = padCustomerCode(std::to_string(spread(++k)));
        // The clock starts before begin immediate, so taking the write lock and the commit's sync
        // fall inside each sample.
        const auto t0 = std::chrono::steady_clock::now();
        s.step(begin);
        sqlite3_step(top);
        const int64_t d = sqlite3_column_int64(top, 0) + 1;
        sqlite3_reset(top);
        // Per line, the same three rows a slip line gets in fillScaleShop: the line, a ledger row
        // with kubun 0 and a stock row.
        for (int i = 1; i <= kMaxSlipLines; ++i) {
            const OrderLine ol = lineOf(i + k);
            sqlite3_bind_int64(l, 1, d);
            sqlite3_bind_int(l, 2, i);
            bindText(l, 3, ol.gcode);
            sqlite3_bind_int64(l, 4, ol.suu);
            sqlite3_bind_int64(l, 5, ol.tanka);
            sqlite3_bind_int64(l, 6, ol.total);
            s.step(l);
            bindText(cd, 1, mc);
            sqlite3_bind_int(cd, 2, day);
            sqlite3_bind_int(cd, 3, 0);
            sqlite3_bind_int64(cd, 4, d);
            sqlite3_bind_int(cd, 5, i);
            s.step(cd);
            bindText(gd, 1, ol.gcode);
            sqlite3_bind_int(gd, 2, day);
            sqlite3_bind_int64(gd, 3, d);
            sqlite3_bind_int(gd, 4, i);
            sqlite3_bind_int64(gd, 5, ol.suu);
            s.step(gd);
        }
        // The header goes in after its lines, with totals fixed at 1000 rather than summed from
        // the lines.
        sqlite3_bind_int64(j, 1, d);
        sqlite3_bind_int(j, 2, day);
        sqlite3_bind_int(j, 3, day);
        bindText(j, 4, mc);
        bindText(j, 5, mc);
        sqlite3_bind_int(j, 6, 1000);
        sqlite3_bind_int(j, 7, 1000);
        s.step(j);
        sqlite3_bind_int64(im, 1, d);
        sqlite3_bind_int(im, 2, day);
        s.step(im);
        bindText(cd, 1, mc);
        sqlite3_bind_int(cd, 2, day);
        sqlite3_bind_int(cd, 3, 3);
        sqlite3_bind_int64(cd, 4, d);
        sqlite3_bind_int(cd, 5, 1);
        s.step(cd);
        s.step(commit);
        const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(sec);
        ms.push_back(sec * 1000.0);
    }
    for (auto* st : {begin, commit, top, j, l, cd, gd, im}) sqlite3_finalize(st);
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_SaveSlip20Lines_raw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// ---- the order screen's customer searches ----------------------------------

std::string searchText(SearchKind kind, int k) {
    // Same customer as spread(k) on the screen side, so both twins search for the same values.
    const auto c = customerOf(spread(k));
    switch (kind) {
    case SearchKind::Phone: return c.tel;
    // The bare number; the raw twin pads it with padCustomerCode before binding.
    case SearchKind::Code: return std::to_string(spread(k));
    case SearchKind::Kana: return c.kana;  // a reading ~200 customers share
    default: return c.name;                // a name ~200 customers share
    }
}

void BM_CustomerSearch(benchmark::State& state, SearchKind kind) {
    BenchScreen screen;
    OrderSlip slip(&screen);
    slip.loadSettings();
    int k = 0;
    for (auto _ : state) {
        slip.clear();
        const SearchOutcome r = slip.searchCustomer(kOrderingTab, searchText(kind, ++k));
        // Both the kind the slip recognised and a Filled status are required; any other outcome
        // stops the run.
        if (r.kind != kind || r.status != SearchStatus::Filled) {
            state.SkipWithError("the search did not fill the customer");
            return;
        }
    }
}
BENCHMARK_CAPTURE(BM_CustomerSearch, phone, SearchKind::Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, kana, SearchKind::Kana)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, name, SearchKind::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, code, SearchKind::Code)->Unit(benchmark::kMillisecond);

void BM_CustomerSearch_raw(benchmark::State& state, SearchKind kind) {
    Sql s(gFile);
    // Phone matches either stored number, kana and name are prefix matches, and there is no row
    // limit, so every match is read.
    const char* sql = kind == SearchKind::Phone ? "select * from member where stel = ? or sktel = ? order by code"
                      : kind == SearchKind::Code ? "select * from member where code = ? order by code"
                      : kind == SearchKind::Kana ? "select * from member where skana like ? order by code"
                                                 : "select * from member where sname like ? order by code";
    sqlite3_stmt* st = s.prepare(sql);
    int k = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const std::string t = searchText(kind, ++k);
        switch (kind) {
        case SearchKind::Phone:
            // Normalised the way fillScaleShop stored stel and sktel, so the equality can match.
            bindText(st, 1, searchTel(t));
            bindText(st, 2, searchTel(t));
            break;
        case SearchKind::Code: bindText(st, 1, padCustomerCode(t)); break;
        // A trailing % only: a prefix search on the normalised reading.
        case SearchKind::Kana: bindText(st, 1, searchKana(t) + "%"); break;
        default: bindText(st, 1, searchName(t) + "%"); break;
        }
        rows += rawRows(s, st);
    }
    sqlite3_finalize(st);
    // Average rows per search, to set against the screen-side timings for the same kind.
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_CustomerSearch_raw, phone, SearchKind::Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch_raw, kana, SearchKind::Kana)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch_raw, name, SearchKind::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch_raw, code, SearchKind::Code)->Unit(benchmark::kMillisecond);

// ---- the customer lookup window's "contains" searches ----------------------

enum class Field { Name, Kana, Address, Phone };

// What an operator types into the window: a part from inside the value.
std::string partOf(Field f, int k) {
    const auto c = customerOf(spread(k));
    // Cuts by bytes: in UTF-8 each kanji, the full-width space and each half-width katakana take
    // three bytes, so 9 bytes are the last three characters.
    auto tail = [](const std::string& s, size_t bytes) { return s.size() > bytes ? s.substr(s.size() - bytes) : s; };
    switch (f) {
    case Field::Name: return tail(c.name, 9);    // the given name and the character before it
    case Field::Kana: return tail(c.kana, 9);    // the end of the reading
    // Keeps up to the first hyphen and the two bytes after it: a lot of 3-12-5 keeps 3-12, a lot
    // of 3-1-5 keeps 3-1-. adr2 always holds a hyphen, so find succeeds.
    case Field::Address: return c.adr2.substr(0, c.adr2.find('-') + 3);  // town, block and part of the lot
    // tel has the form 0N-NNNN-NNNN; for customer 12345 it is 07-1001-2345, and the part taken is
    // 1001-23.
    default: return c.tel.substr(3, 7);          // the middle of the number
    }
}

lookups::MemberSearch searchOf(Field f, const std::string& text) {
    // Only the searched field is set; the others keep their MemberSearch defaults.
    lookups::MemberSearch m;
    switch (f) {
    case Field::Name: m.name = text; break;
    case Field::Kana: m.kana = text; break;
    case Field::Address: m.adr = text; break;
    default: m.tel = text; break;
    }
    return m;
}

void BM_LookupContains(benchmark::State& state, Field f) {
    // Read once before the loop; the counter puts the row cap next to the average rows returned.
    const int maxline = lookups::readMemberSettings().maxline;
    int k = 0;
    int64_t rows = 0;
    for (auto _ : state) rows += static_cast<int64_t>(lookups::searchMembers(searchOf(f, partOf(f, ++k)), maxline).rows.size());
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
    state.counters["maxline"] = maxline;
}
BENCHMARK_CAPTURE(BM_LookupContains, name, Field::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupContains, kana, Field::Kana)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupContains, address, Field::Address)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupContains, phone, Field::Phone)->Unit(benchmark::kMillisecond);

// The plain scan the window's statement asks for, up to the rows it shows.
void BM_LookupContains_raw(benchmark::State& state, Field f) {
    Sql s(gFile);
    // ?1 is bound once and serves both phone columns. The pattern gets % on both sides below, so
    // an ordinary index on these columns cannot narrow the search.
    const char* where = f == Field::Name      ? "sname like ?1"
                        : f == Field::Kana    ? "skana like ?1"
                        : f == Field::Address ? "adr1 || adr2 || adr3 || adr4 like ?1"
                                              : "stel like ?1 or sktel like ?1";
    // The cap the window uses; a maxline of 0 or less leaves the query unlimited.
    const int maxline = lookups::readMemberSettings().maxline;
    sqlite3_stmt* st = s.prepare(std::string("select code, kana, name, zip, adr1, adr2, adr3, adr4, tel, keitai "
                                             "from member where ") +
                                 where + " order by code" + (maxline > 0 ? " limit " + std::to_string(maxline) : ""));
    int k = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        std::string text = partOf(f, ++k);
        // Spaces removed and the phone normalised, matching the forms stored in sname, skana, stel
        // and sktel.
        if (f == Field::Name || f == Field::Kana) text = fnDelSpace(text);
        if (f == Field::Phone) text = searchTel(text);
        bindText(st, 1, "%" + text + "%");
        rows += rawRows(s, st);
    }
    sqlite3_finalize(st);
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_LookupContains_raw, name, Field::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupContains_raw, kana, Field::Kana)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupContains_raw, address, Field::Address)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupContains_raw, phone, Field::Phone)->Unit(benchmark::kMillisecond);

// ---- goods, slips by date, the regular's ledger -----------------------------

void BM_GoodsLookup(benchmark::State& state) {
    const auto settings = lookups::readGoodsSettings();
    int64_t rows = 0;
    for (auto _ : state) {
        lookups::GoodsSearch g;
        // The same reading every time; in the filled shop it starts the kana of the 25 goods whose
        // number is a multiple of 8, A0008 to A0200.
        g.kana = "ﾘﾝｺﾞ";
        rows += static_cast<int64_t>(lookups::searchGoods(g, {}, settings.maxline).rows.size());
    }
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GoodsLookup)->Unit(benchmark::kMillisecond);

// Slips of one month on: the slip window from an order date.
int monthStart(int k) { return (2016 + k % 10) * 10000 + (1 + k % 12) * 100 + 1; }

void BM_SlipLookupByDate(benchmark::State& state) {
    const auto settings = lookups::readDenSettings();
    int k = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        lookups::DenSearch d;
        // monthStart cycles the year 2016 to 2025 by k % 10 and the month by k % 12, always on day
        // 1: k = 1 gives 20170201. The pair repeats every 60 calls.
        d.jdayFrom = monthStart(++k);
        rows += static_cast<int64_t>(lookups::searchDen(d, settings.maxline).rows.size());
    }
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
    state.counters["maxline"] = settings.maxline;
}
BENCHMARK(BM_SlipLookupByDate)->Unit(benchmark::kMillisecond);

void BM_SlipLookupByDate_raw(benchmark::State& state) {
    Sql s(gFile);
    const int maxline = lookups::readDenSettings().maxline;
    // Slips are numbered in date order, so ordering by denno with the limit yields the first
    // maxline slips on or after the date; the left join keeps a slip even without its customer
    // row.
    sqlite3_stmt* st = s.prepare("select j.*, m.name from jyuden j left join member m on m.code = j.mcode "
                                 "where j.jday >= ? order by j.denno" +
                                 (maxline > 0 ? " limit " + std::to_string(maxline) : std::string()));
    int k = 0;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, monthStart(++k));
        // DoNotOptimize keeps the row count from being discarded; no rows counter is reported for
        // this twin.
        benchmark::DoNotOptimize(rawRows(s, st));
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_SlipLookupByDate_raw)->Unit(benchmark::kMillisecond);

// The ledger screen loading the regular customer (5,000 slips), its list
// cut at the shop's maxline as the screen cuts it.
void BM_LedgerOfRegular(benchmark::State& state) {
    // Customer 1 is the regular; the list is cut at maxline, while the summary covers everything.
    const int maxline = money::readLedgerSettings().maxline;
    for (auto _ : state) {
        money::LedgerCustomer c;
        if (!money::readLedgerCustomer("1", c)) {
            state.SkipWithError("no customer 1");
            return;
        }
        benchmark::DoNotOptimize(money::summarizeLedger(c.code));
        // 99991231 as the end date takes in every day.
        benchmark::DoNotOptimize(money::listLedger(c.code, 99991231, maxline));
    }
    state.counters["maxline"] = maxline;
}
BENCHMARK(BM_LedgerOfRegular)->Unit(benchmark::kMillisecond);

void BM_LedgerOfRegular_raw(benchmark::State& state) {
    Sql s(gFile);
    sqlite3_stmt* st = s.prepare(
        "select c.day, c.kubun, j.*, m.* from cdai c join jyuden j on j.denno = c.denno "
        "left join jyumei m on m.denno = c.denno and m.line = c.line "
        "where c.mcode = ? order by c.day, c.denno, c.kubun, c.line");
    int64_t rows = 0;
    for (auto _ : state) {
        // Codes are stored padded, as customerOf produces them.
        bindText(st, 1, padCustomerCode("1"));
        rows += rawRows(s, st);
    }
    sqlite3_finalize(st);
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LedgerOfRegular_raw)->Unit(benchmark::kMillisecond);

// ---- cold start ---------------------------------------------------------

// The program started afresh on this shop until its order screen is shown
// (offscreen); the page cache is warm, as on a workstation that has run the
// program before.
void BM_ColdStartToOrderScreen(benchmark::State& state) {
    const std::string home = std::getenv("TNMOMIJI_HOME");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each iteration forks and execs a new process, so every sample pays for process creation
        // and program start-up.
        const pid_t pid = ::fork();
        // Child only: the offscreen platform and the variable that makes the program exit once its
        // order screen is shown, with argument 1. _exit(127) runs only if exec fails, and it skips
        // the parent's atexit handlers and buffered output.
        if (pid == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("TNMOMIJI_EXIT_WHEN_SHOWN", "1", 1);
            ::execl(TNMOMIJI_EXE, TNMOMIJI_EXE, "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Fork to child exit, recorded before the status is checked.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // A signal or any nonzero exit, including 127 from a failed exec, stops the benchmark.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not start cleanly");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToOrderScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Made before either path, so the benchmarks can quote gPrompter->last whichever shop they run
    // on.
    gPrompter = std::make_shared<DefaultAnswers>();
    // SCALE_SHOP=folder: a shop kept from an earlier run (TNMOMIJI_BENCH_KEEP=1)
    // is measured again as it stands.
    if (const char* kept = std::getenv("SCALE_SHOP"); kept && *kept) {
        // A kept shop is not filled: the environment points the program at it, and the database is
        // opened before the benchmarks and closed after them.
        benchmark::Initialize(&argc, argv);
        ::setenv("TNMOMIJI_HOME", kept, 1);
        gFile = std::string(kept) + "/data1.dat";
        setPrompter(gPrompter);
        // A shop that fails to open ends the program with status 1 before any benchmark runs.
        if (!data::fnOpenDB(1)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        data::fnCloseDB(1);
        return 0;
    }
    // Otherwise the filler stores the file in gFile before filling it, and the label records the
    // sizes used.
    return bench::runOnFilledData(
        argc, argv,
        [](const std::string& file) {
            gFile = file;
            bench::scale::fillScaleShop(file, kCustomers, kSlips);
        },
        std::to_string(kCustomers) + " customers, " + std::to_string(kSlips) + " slips", gPrompter);
}
