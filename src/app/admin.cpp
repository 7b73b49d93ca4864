/*
 * Runs the administration command line and sets up a data folder. runAdmin removes a leading
 * "--home folder" pair, sets TNMOMIJI_HOME from it before fnAppPath is called, and then dispatches
 * on the first word: init, zipdb, demo or load. initDataFolder creates the folder and writes
 * kanmido.ini, data1.dat and zipdb.dat only where each is absent. demo and master-table loads open
 * data1.dat through openMainDatabase, while charge_size and charge_weight loads go to the zone
 * loader. Exit status is 0 on success, 1 on failure and 2 when the words match no command.
 */
#include "app/admin.h"

#include <filesystem>
#include <iostream>

#include "app/demo_data.h"
#include "app/master_load.h"
#include "common/app_path.h"
#include "data/db.h"
#include "data/engine.h"
#include "data/ini_file.h"
#include "data/schema.h"
#include "lookups/charge_zones.h"
#include "lookups/zipdb_build.h"

namespace momiji::app {
namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "使い方: tnmomiji-admin [--home フォルダ] コマンド\n"
    "  init                    データフォルダを作成 (kanmido.ini, data1.dat, zipdb.dat)\n"
    "  demo                    デモデータを作成\n"
    "  load テーブル ファイル.csv [--encoding utf-8|sjis|utf-16]\n"
    "                          マスターデータを CSV から読み込み (文字コードは指定がなければ判定)\n"
    "  zipdb [--if-empty]      郵便番号辞書 zipdb.dat を全国データから作成 (npm で取得)\n"
    "  (load charge_size / charge_weight は zipdb.dat の配送地帯表を CSV (mno,ono,chno) で置き換え)\n";

// The main database of the data folder, brought up to the current schema.
std::shared_ptr<data::Connection> openMainDatabase(std::string& message) {
    const int mode = data::fnGetDbMode();
    const std::string path = fnJoinPath(data::fnGetDbFolder(mode), "data1.dat");
    auto c = data::makeConnection("");
    // Returns the connection once openOwnDatabase succeeds; otherwise message already holds its
    // reason.
    if (data::openOwnDatabase(*c, data::fnGetConnectString(mode, "data1.dat"), "data1", message)) return c;
    // The hint to run init is added only when data1.dat does not exist, not for other failures.
    if (fnPathKind(path) == PathKind::Missing) message += "\n新しく始めるときは、先に init を実行してください。";
    return nullptr;
}

}  // namespace

bool initDataFolder(const std::string& folder, std::string& message) {
    std::error_code ec;
    // An existing folder is no error; ec is set only when creation fails.
    fs::create_directories(folder, ec);
    if (ec) {
        message = "フォルダを作成できません: " + folder + " (" + fnPathProblem(ec) + ")";
        return false;
    }
    // A file that is there (or cannot even be looked at) is never replaced.
    auto absent = [&](const std::string& path) {
        const PathKind k = fnPathKind(path, &ec);
        if (k == PathKind::Unreachable) message = path + " を調べられません (" + fnPathProblem(ec) + ")";
        return k == PathKind::Missing;
    };
    const std::string ini = fnJoinPath(folder, "kanmido.ini");
    if (absent(ini)) {
        if (!data::IniFile::write(ini, "kanmido", "dbmode", "0")) {
            message = "kanmido.ini を作成できません";
            return false;
        }
    } else if (!message.empty()) {
        return false;
    }
    const std::string main = fnJoinPath(folder, "data1.dat");
    if (absent(main)) {
        // The new main database is seeded with the single sysfile row with id 1.
        if (!data::createDatabase(main, data::DbKind::Main, message, "insert into sysfile (id) values (1);"))
            return false;
    } else if (!message.empty()) {
        return false;
    }
    const std::string zip = fnJoinPath(folder, "zipdb.dat");
    if (absent(zip)) {
        if (!data::createDatabase(zip, data::DbKind::Zipdb, message)) return false;
    } else if (!message.empty()) {
        return false;
    }
    // On success the message is replaced, whatever the checks left in it.
    message = "データフォルダを作成しました: " + folder;
    return true;
}

int runAdmin(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argsIn;
    // --home is recognised only as the first two words.
    if (args.size() >= 2 && args[0] == "--home") {
        ::setenv("TNMOMIJI_HOME", args[1].c_str(), 1);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string home = fnAppPath();
    const std::string& cmd = args[0];
    std::string msg;
    if (cmd == "init") {
        bool ok = initDataFolder(home, msg);
        (ok ? out : err) << msg << "\n";
        return ok ? 0 : 1;
    }
    if (cmd == "zipdb") return lookups::runZipdbCommand(args, home, out, err);
    // demo takes no further words; "demo x" falls through to the usage text.
    if (cmd == "demo" && args.size() == 1) {
        auto c = openMainDatabase(msg);
        bool ok = c && fillDemoShop(*c, msg);
        (ok ? out : err) << msg << "\n";
        std::string zoneErr;
        // A failed sample-zone fill is not reported and does not change the exit status.
        if (ok && lookups::fillSampleZones(fnJoinPath(home, "zipdb.dat"), zoneErr)) out << lookups::kSampleZonesNote << "\n";
        return ok ? 0 : 1;
    }
    // load … --encoding NAME: the operator knows better than the detection.
    std::string encoding;
    if (cmd == "load") {
        // Starts after the command word, and i + 1 < size leaves a trailing "--encoding" with no
        // value in place. The word count then no longer matches and the usage text follows. Only
        // the first occurrence is removed.
        for (size_t i = 1; i + 1 < args.size(); ++i) {
            if (args[i] != "--encoding") continue;
            encoding = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    // Zone tables are tested first, so charge_size and charge_weight never reach the master loader
    // on data1.dat.
    if (cmd == "load" && args.size() == 3 && lookups::isZoneTable(args[1]))
        return lookups::runZoneLoad(args[1], args[2], home, out, err);
    if (cmd == "load" && args.size() == 3) {
        auto c = openMainDatabase(msg);
        if (!c) {
            err << msg << "\n";
            return 1;
        }
        LoadReport report;
        const bool loaded = loadMasterCsv(*c, args[1], args[2], report, encoding);
        // The encoding goes to out on success and to err on failure.
        if (!report.encoding.empty()) (loaded ? out : err) << "文字コード: " << report.encoding << "\n";
        if (!loaded) {
            for (const auto& e : report.errors) err << args[2] << ": " << e << "\n";
            err << "読み込みを中止しました。テーブル " << args[1] << " は変更していません。\n";
            return 1;
        }
        out << report.loaded << " 件を " << args[1] << " に読み込みました。\n";
        return 0;
    }
    err << kUsage;
    return 2;
}

}  // namespace momiji::app
