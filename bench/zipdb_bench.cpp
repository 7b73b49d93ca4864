// Postal-code dictionary of national size: the delivery zone of a
// destination (clsZipdb::HaisouChitai) and the rows of one postal code
// (loadMati, what the address windows read) per call, and the dictionary
// build from package data already installed.
//
//   TNMOMIJI_ZIPDB=path/zipdb.dat    use a dictionary built by
//                                    "tnmomiji-admin zipdb" (copied first);
//                                    otherwise ~124,000 synthetic rows
//   TNMOMIJI_ZIPDB_FROM=folder       node_modules (or a folder holding one)
//                                    for the build benchmark; without it that
//                                    benchmark is not registered
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_home.h"
#include "data/engine.h"
#include "lookups/adrs_lookup.h"
#include "lookups/cls_zipdb.h"
#include "lookups/zipdb.h"
#include "lookups/zipdb_build.h"

namespace {

using namespace momiji;
namespace fs = std::filesystem;

std::unique_ptr<bench::BenchHome> gHome;
std::vector<std::string> gZips;  // destinations sampled from the dictionary
std::string gShopZip;

std::shared_ptr<data::Connection> openFile(const std::string& file) {
    auto c = data::makeConnection("");
    std::string err;
    if (!c->open("provider=SQLite;Data Source=" + file + ";", err)) throw std::runtime_error(err);
    return c;
}

void exec(data::Connection& c, const std::string& sql, const data::Params& p = {}) {
    std::string err;
    if (!data::execSimple(c, sql, p, &err)) throw std::runtime_error(err + "\n" + sql);
}

int64_t scalar(data::Connection& c, const std::string& sql) {
    data::QueryResult r;
    std::string err;
    if (!c.execute(sql, {}, r, err)) throw std::runtime_error(err + "\n" + sql);
    return r.rows.empty() ? 0 : r.rows.front().front().toInt();
}

// ~124,000 rows: 7-digit codes rising with the prefecture number as the real
// ones roughly do, ~40 municipalities per prefecture (every fourth a ward),
// and about one code in twenty shared by two towns.
void writeSyntheticDictionary(data::Connection& c) {
    constexpr int kRows = 124000;
    exec(c, "begin");
    for (int i = 0; i < kRows; ++i) {
        const int pref = 1 + i * 47 / kRows;
        const int city = (i / 70) % 40;
        const int jis = pref * 1000 + 100 + city;
        char zip[8];
        std::snprintf(zip, sizeof zip, "%07d", 10000 + (i - i % 20 / 19) * 80);
        const int sub = i % 20 == 19 ? 2 : 1;
        exec(c,
             "insert into zipdb (zip,zipsubno,jis,adr1,adr2,adr3,kana3) values (?,?,?,?,?,?,?)",
             {data::Value(std::string(zip)), data::Value(sub), data::Value(jis),
              data::Value("県" + std::to_string(pref)),
              data::Value("市" + std::to_string(city) + (city % 4 == 0 ? "区" : "")),
              data::Value("町域" + std::to_string(i)), data::Value("ﾁｮｳｲｷ" + std::to_string(i))});
    }
    exec(c, "commit");
}

// A zone for every pair of prefectures when the tables are empty (a fresh
// dictionary has none until they are loaded).
void fillZonesIfEmpty(data::Connection& c) {
    for (const char* t : {"charge_size", "charge_weight"}) {
        if (scalar(c, std::string("select count(*) from ") + t) > 0) continue;
        exec(c, "begin");
        for (int m = 1; m <= 47; ++m)
            for (int o = 1; o <= 47; ++o)
                exec(c, std::string("insert into ") + t + " (mno,ono,chno) values (?,?,?)",
                     {data::Value(m), data::Value(o), data::Value(1 + (m > o ? m - o : o - m) / 6)});
        exec(c, "commit");
    }
}

void prepareDictionary() {
    const std::string file = gHome->file("zipdb.dat");
    if (const char* real = std::getenv("TNMOMIJI_ZIPDB"); real && *real) {
        fs::copy_file(real, file, fs::copy_options::overwrite_existing);
        std::cerr << "dictionary: " << real << "\n";
    } else {
        auto c = openFile(file);
        writeSyntheticDictionary(*c);
        std::cerr << "dictionary: synthetic\n";
    }
    auto c = openFile(file);
    fillZonesIfEmpty(*c);
    std::cerr << "rows: " << scalar(*c, "select count(*) from zipdb") << "\n";

    data::QueryResult r;
    std::string err;
    // 2,000 destinations spread over the whole dictionary, in random order.
    if (!c->execute("select zip from zipdb where zipsubno=1 order by zip", {}, r, err) || r.rows.empty())
        throw std::runtime_error("empty dictionary " + err);
    const size_t step = std::max<size_t>(1, r.rows.size() / 2000);
    for (size_t i = 0; i < r.rows.size(); i += step) gZips.push_back(r.rows[i].front().toText());
    std::shuffle(gZips.begin(), gZips.end(), std::mt19937(42));
    // The shop in a ward of the largest city group of prefecture 13 when the
    // dictionary has one, otherwise in the middle of the list.
    data::QueryResult s;
    c->execute("select zip from zipdb where jis between 13100 and 13199 order by zip limit 1", {}, s, err);
    gShopZip = s.rows.empty() ? r.rows[r.rows.size() / 2].front().toText() : s.rows.front().front().toText();
    c->close();
}

void setShop(int rcode) {
    auto c = openFile(gHome->file("data1.dat"));
    exec(*c, "update sysfile set zip=? where id=1", {data::Value(gShopZip)});
    exec(*c, "delete from yupackfile");
    exec(*c, "insert into yupackfile (id,rcode_now) values (1,?)", {data::Value(rcode)});
    c->close();
}

// Arg: the rate scheme (1 reads charge_size; 3 also compares the cities).
void BM_HaisouChitai(benchmark::State& state) {
    setShop(static_cast<int>(state.range(0)));
    lookups::clsZipdb z;
    if (!z.OpenDb()) {
        state.SkipWithError("dictionary does not open");
        return;
    }
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const int32_t zone = z.HaisouChitai(gZips[i++ % gZips.size()]);
        benchmark::DoNotOptimize(zone);
        found += zone >= 0;
    }
    z.CloseDb();
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HaisouChitai)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_PostalCodeRows(benchmark::State& state) {
    if (!lookups::fnOpenZipdb()) {
        state.SkipWithError("dictionary does not open");
        return;
    }
    size_t i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        auto hits = lookups::loadMati(gZips[i++ % gZips.size()]);
        rows += static_cast<int64_t>(hits.size());
        benchmark::DoNotOptimize(hits);
    }
    lookups::fnCloseZipdb();
    state.counters["rows_per_call"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PostalCodeRows)->Unit(benchmark::kMicrosecond);

// Reading the installed packages and writing the dictionary, into a file of
// its own so that the lookups above keep theirs.
void BM_BuildFromPackages(benchmark::State& state, std::string from) {
    const std::string modules =
        fs::exists(fs::path(from) / "node_modules") ? (fs::path(from) / "node_modules").string() : from;
    const std::string out = gHome->file("zipdb-build.dat");
    int64_t rows = 0;
    for (auto _ : state) {
        lookups::ZipdbBuildInfo info;
        std::string err;
        if (!lookups::buildZipdb(modules, out, info, err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        rows = info.rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

int main(int argc, char** argv) {
    gHome = std::make_unique<bench::BenchHome>();
    prepareDictionary();
    if (const char* from = std::getenv("TNMOMIJI_ZIPDB_FROM"); from && *from)
        benchmark::RegisterBenchmark("BM_BuildFromPackages", BM_BuildFromPackages, std::string(from))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gHome.reset();
    return 0;
}
