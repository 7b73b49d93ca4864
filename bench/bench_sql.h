#pragma once
// Straight SQLite access for the benchmarks' set-up: data written into
// data1.dat before the program opens it.
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_home.h"
#include "common/prompter.h"
#include "data/db.h"

namespace momiji::bench {

struct Sql {
    sqlite3* db = nullptr;
    explicit Sql(const std::string& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Sql() { sqlite3_close(db); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    void exec(const std::string& sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            std::string m = msg ? msg : "";
            sqlite3_free(msg);
            throw std::runtime_error(m + "\n" + sql);
        }
    }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + "\n" + sql);
        return st;
    }
    void step(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
};

inline void bindText(sqlite3_stmt* st, int i, const std::string& s) {
    sqlite3_bind_text(st, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Goods G01.. with prices 1,010, 1,020, … (tax added) and weight 200 g.
inline void fillGoods(Sql& s, int count) {
    sqlite3_stmt* g = s.prepare(
        "insert into goods (code, name, unit, gkubun, tkubun, zkubun, ntanka1, tanka1, weight) "
        "values (?, ?, '個', 0, 0, 0, ?, ?, 200)");
    for (int i = 1; i <= count; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "G%02d", i);
        bindText(g, 1, code);
        bindText(g, 2, "商品" + std::to_string(i));
        sqlite3_bind_int(g, 3, 1000 + i * 10);
        sqlite3_bind_int(g, 4, (1000 + i * 10) * 11 / 10);
        s.step(g);
    }
    sqlite3_finalize(g);
}

// The value below which a share q of the values lie.
inline double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The main of a benchmark program on a filled data1.dat: a fresh program
// folder, fill() writing its rows (what() says what it wrote), the prompter
// installed, the database opened, the benchmarks run.
inline int runOnFilledData(int argc, char** argv, const std::function<void(const std::string& file)>& fill,
                           const std::string& what, std::shared_ptr<Prompter> prompter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchHome home;
    const auto t0 = std::chrono::steady_clock::now();
    fill(home.file("data1.dat"));
    std::cerr << "set-up: " << what << " in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() << " s\n";
    setPrompter(std::move(prompter));
    if (!data::fnOpenDB(1)) {
        std::cerr << "data1.dat does not open\n";
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    data::fnCloseDB(1);
    return 0;
}

}  // namespace momiji::bench
