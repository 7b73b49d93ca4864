// The program itself, started as the launcher starts it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "data/engine.h"
#include "support/temp_home.h"

namespace {

// status stays -1 when the pipe fails or the child is ended by a signal; output holds stdout and
// stderr together.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs one of the two programs; uid >= 0 runs it as that user (a test run
// as root gives the program a user for whom permissions count).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, int uid = -1) {
    // argv[0] is the full path of the program in the build folder, which execv needs because it
    // does no PATH search.
    std::vector<std::string> all = {std::string(MOMIJI_BINARY_DIR) + "/" + program};
    all.insert(all.end(), args.begin(), args.end());
    int fds[2];
    // A failed pipe returns a default ProgramRun, so the status checks fail instead of the test
    // hanging.
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    // In the child, stdout and stderr both go to the pipe's write end, and the read end is closed.
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        // The offscreen platform lets the program start without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // setgid must come before setuid, because once root is dropped setgid is no longer
        // allowed; the group id is the same number as the user id, and failure exits 126.
        if (uid >= 0 && (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0)) _exit(126);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        // execv returns only on failure, which gives status 127, a value none of the tests expect.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes its write end so that read sees end of file once the child and its
    // descendants have closed theirs.
    close(fds[1]);
    ProgramRun r;
    std::array<char, 512> buf;
    ssize_t n;
    while ((n = read(fds[0], buf.data(), buf.size())) > 0) r.output.append(buf.data(), static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Only a normal exit yields a status; death by a signal gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Launcher-style runs of the main program as the current user.
ProgramRun runProgram(const std::vector<std::string>& args) { return runProgram("tnmomiji", args); }

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Searching again from p + 1 counts overlapping matches: "aa" in "aaa" counts 2.
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(Program, EndsSilentlyOnAnUnknownLaunch) {
    momiji::test::TempHome home;
    home.initData();
    // No words, an empty word, a leading blank (which splits into an empty first word), a mode
    // above the known range, a non-number, and mode 0.
    const std::vector<std::vector<std::string>> lines = {{}, {""}, {" 1"}, {"10"}, {"abc", "5"}, {"0"}};
    for (const auto& args : lines) {
        ProgramRun r = runProgram(args);
        EXPECT_EQ(r.status, 0) << (args.empty() ? "(none)" : args[0]);
        // Qt may warn about the offscreen platform; the program itself says nothing.
        EXPECT_EQ(r.output.find("ＴＮもみじまる"), std::string::npos) << r.output;
    }
}

namespace fs = std::filesystem;

// A data folder that cannot be used, as a shop meets it.  prepare gets the
// program folder (initialised) and returns the path the message must name.
struct BrokenData {
    // Names the case in failure messages.
    const char* what;
    std::function<std::string(const momiji::test::TempHome&)> prepare;
    const char* reason;  // the part of the message that says what is wrong
    bool asOtherUser = false;  // permissions: run as "nobody" when the test runs as root
};

// The user id used both to run the program and to own the read-only file when the test runs as
// root.
constexpr int kNobody = 65534;

void pointDbpathAt(const momiji::test::TempHome& home, const std::string& folder) {
    home.write("kanmido.ini", "[kanmido]\ndbmode=1\ndbpath=" + folder + "\n");
}

// 300 rows with 200-character names spread the data over many pages; the TRUNCATE checkpoint moves
// everything into the main file and empties the WAL, so halving the file loses real pages, and
// deleting the WAL leaves nothing to restore them.
std::string truncatedCopy(const momiji::test::TempHome& home) {
    // Rows enough for several pages, then the file loses its second half.
    auto c = momiji::data::makeConnection("");
    std::string err;
    c->open("provider=SQLite;Data Source=" + home.file("data1.dat"), err);
    for (int i = 0; i < 300; ++i)
        momiji::data::execSimple(*c, "insert into baitai (code, name) values (?, ?)",
                                 {momiji::data::Value(i), momiji::data::Value(std::string(200, 'x'))});
    momiji::data::execSimple(*c, "PRAGMA wal_checkpoint(TRUNCATE)");
    c->close();
    const auto size = fs::file_size(home.file("data1.dat"));
    fs::resize_file(home.file("data1.dat"), size / 2);
    fs::remove(home.file("data1.dat-wal"));
    return home.file("data1.dat");
}

const std::vector<BrokenData>& brokenDataFolders() {
    using momiji::test::TempHome;
    static const std::vector<BrokenData> cases = {
        {"dbpath names a folder that is not there",
         [](const TempHome& h) {
             // The returned path names the database inside the missing folder, as the program
             // would form it.
             pointDbpathAt(h, h.path() + "/typo");
             return h.path() + "/typo/data1.dat";
         },
         "見つかりません"},
        {"text file in place of the database",
         [](const TempHome& h) {
             h.write("data1.dat", "this is no database file, only text that happens to be here.");
             return h.file("data1.dat");
         },
         "壊れているか"},
        {"empty file",
         [](const TempHome& h) {
             h.write("data1.dat", "");
             return h.file("data1.dat");
         },
         "ＴＮもみじまるのデータベースではありません"},
        {"another program's SQLite file",
         [](const TempHome& h) {
             fs::remove(h.file("data1.dat"));
             auto c = momiji::data::makeConnection("");
             std::string err;
             c->open("provider=SQLite;create=1;Data Source=" + h.file("data1.dat"), err);
             momiji::data::execSimple(*c, "create table notes (id integer, body text)");
             // Switching to rollback journaling leaves no -wal file beside the database.
             momiji::data::execSimple(*c, "PRAGMA journal_mode=DELETE");
             c->close();
             return h.file("data1.dat");
         },
         "ＴＮもみじまるのデータベースではありません"},
        {"the postal dictionary in place of the data file",
         [](const TempHome& h) {
             fs::copy_file(h.file("zipdb.dat"), h.file("data1.dat"), fs::copy_options::overwrite_existing);
             return h.file("data1.dat");
         },
         "ＴＮもみじまるのデータベースではありません"},
        {"truncated file", truncatedCopy, "壊れているか"},
        {"made by a newer release",
         [](const TempHome& h) {
             auto c = momiji::data::makeConnection("");
             std::string err;
             c->open("provider=SQLite;Data Source=" + h.file("data1.dat"), err);
             // Lifts the recorded schema version 100 past what this build writes.
             momiji::data::execSimple(*c, "update tnm_schema set version = version + 100");
             c->close();
             return h.file("data1.dat");
         },
         "新しい版"},
        {"dbpath over 255 characters",
         [](const TempHome& h) {
             // 300 'd' characters go past the 255-character limit this case is named for.
             pointDbpathAt(h, h.path() + "/" + std::string(300, 'd'));
             return h.path() + "/" + std::string(300, 'd') + "/data1.dat";
         },
         "名前が長すぎます"},
        {"dbpath is a symbolic-link loop",
         [](const TempHome& h) {
             // A link that points at itself, so resolving the path never ends.
             fs::create_symlink(h.path() + "/loop", h.path() + "/loop");
             pointDbpathAt(h, h.path() + "/loop");
             return h.path() + "/loop/data1.dat";
         },
         "循環"},
        {"dbpath without permission",
         [](const TempHome& h) {
             // The database is copied in before the folder loses every permission, since copying
             // afterwards would fail; root ignores permissions, hence the other-user flag.
             fs::create_directory(h.path() + "/locked");
             fs::copy_file(h.file("data1.dat"), h.path() + "/locked/data1.dat");
             fs::permissions(h.path() + "/locked", fs::perms::none);
             pointDbpathAt(h, h.path() + "/locked");
             return h.path() + "/locked/data1.dat";
         },
         "権限がありません", true},
        {"read-only file",
         [](const TempHome& h) {
             fs::permissions(h.file("data1.dat"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // Under root the file goes to kNobody, and so does the folder, so that the file's
             // read-only mode is the only obstacle.
             if (geteuid() == 0) {
                 // Owned by the user the program runs as, with a folder it may write.
                 (void)chown(h.path().c_str(), kNobody, kNobody);
                 (void)chown(h.file("data1.dat").c_str(), kNobody, kNobody);
             }
             return h.file("data1.dat");
         },
         "読み取り専用", true},
    };
    return cases;
}

// A missing file reads as empty, so a file that is never created still compares equal.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both programs meet the same broken folders; each says once which file and
// why, ends with status 1, and leaves the file as it was.
TEST(Program, EndsWithOneMessageNamingTheFileWhenTheDatabaseCannotBeUsed) {
    for (const auto& c : brokenDataFolders()) {
        // Each case gets a fresh home, so one case's damage cannot reach the next.
        momiji::test::TempHome home;
        home.initData();
        const std::string path = c.prepare(home);
        const std::string before = bytesOf(path);
        int uid = -1;
        // Only under root is the home opened to other users and the run switched to kNobody;
        // without root the permissions already apply to the test's own user.
        if (c.asOtherUser && geteuid() == 0) {
            fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
            uid = kNobody;
        }
        // The CSV is written after the snapshot, so the admin's load has a real file to read.
        home.write("goods.csv", "code,name\nA1,りんご\n");
        const std::pair<const char*, std::vector<std::string>> runs[] = {
            {"tnmomiji", {"1"}},
            {"tnmomiji-admin", {"load", "goods", home.file("goods.csv")}},
        };
        for (const auto& [program, args] : runs) {
            const ProgramRun r = runProgram(program, args, uid);
            EXPECT_EQ(r.status, 1) << c.what << " / " << program << "\n" << r.output;
            // Exactly one header line, even when both the opening and a later step fail.
            EXPECT_EQ(occurrences(r.output, "データベースを使えません。"), 1u) << c.what << " / " << program << "\n" << r.output;
            EXPECT_NE(r.output.find(path), std::string::npos) << c.what << " / " << program << "\n" << r.output;
            EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.what << " / " << program << "\n" << r.output;
            EXPECT_EQ(r.output.find("SQLite"), std::string::npos) << c.what << "\n" << r.output;  // no engine text
        }
        // The database bytes must match the snapshot taken before both runs.
        EXPECT_EQ(bytesOf(path), before) << c.what;  // never written to
        std::error_code ec;
        EXPECT_FALSE(fs::exists(path + "-wal", ec)) << c.what;
        // The locked folder's permissions are given back so the temporary home can be removed; ec
        // absorbs the error in cases without that folder.
        fs::permissions(home.path() + "/locked", fs::perms::owner_all, ec);
    }
}

}  // namespace
