#pragma once
// A fresh program folder for one benchmark program: a mkdtemp folder set as
// TNMOMIJI_HOME, with kanmido.ini, data1.dat and zipdb.dat created by the
// admin set-up, removed again when the object goes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/admin.h"
#include "data/db.h"

namespace momiji::bench {

class BenchHome {
public:
    BenchHome() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tnmomiji-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
        ::setenv("TNMOMIJI_HOME", path_.c_str(), 1);
        std::string msg;
        if (!app::initDataFolder(path_, msg)) throw std::runtime_error(msg);
    }
    // TNMOMIJI_BENCH_KEEP=1 leaves the folder for a look afterwards.
    ~BenchHome() {
        data::fnCloseDB(1);
        data::fnCloseDB(3);
        if (const char* keep = std::getenv("TNMOMIJI_BENCH_KEEP"); keep && *keep == '1') {
            std::fprintf(stderr, "kept: %s\n", path_.c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

}  // namespace momiji::bench
