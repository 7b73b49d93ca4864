// Recording killed at random moments.  A child process records new slips,
// changes, deletes, returns and payments through the order slip, the return
// entry and the payment entry, and is killed with SIGKILL after a random
// time; then the database is opened again and every slip must be whole or
// absent.  Many rounds on one database file.
//
// TNM_KILL_ROUNDS sets the number of rounds (default 150).
// TNM_KILL_SPLIT_COMMITS=1, read by the child only, makes the child write
// the ledger rows of every transaction in a commit of their own: the check
// must then find broken slips (the last test does exactly that).
#include "orders/slip_fixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "common/dates.h"
#include "money/payment_entry.h"
#include "money/return_entry.h"
#include "support/child_process.h"

namespace momiji::orders::test {
namespace {

using data::Value;

constexpr const char* kManaged = "1";    // customer whose payments are entered on the payment screen
constexpr const char* kUnmanaged = "2";  // customer whose slips are booked as paid in full
constexpr const char* kSplitVariable = "TNM_KILL_SPLIT_COMMITS";

int roundsFromEnvironment(int def) {
    const char* s = std::getenv("TNM_KILL_ROUNDS");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : def;
}

// ---- the broken writer ------------------------------------------------------

// The data connection of a child that breaks atomicity on purpose: in every
// write transaction the first statement that writes ledger rows (cdai) is
// preceded by a commit, so that the slip goes to the disk in two commits.  The
// pause between them makes a kill there likely.
class SplitCommitConnection : public data::Connection {
public:
    explicit SplitCommitConnection(std::shared_ptr<data::Connection> inner) : in_(std::move(inner)) {}

    bool open(const std::string& t, std::string& err) override { return in_->open(t, err); }
    void close() override { in_->close(); }
    bool isOpen() const override { return in_->isOpen(); }
    std::string path() const override { return in_->path(); }
    bool execute(const std::string& sql, const data::Params& params, data::QueryResult& out,
                 std::string& err) override {
        if (!split_ && in_->inTransaction() && writesLedger(sql)) {
            split_ = true;
            data::QueryResult r;
            if (!in_->execute("COMMIT", {}, r, err)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            if (!in_->execute("BEGIN IMMEDIATE", {}, r, err)) return false;
        }
        return in_->execute(sql, params, out, err);
    }
    bool executeScript(const std::string& s, std::string& err) override { return in_->executeScript(s, err); }
    bool begin(std::string& err) override {
        if (!in_->inTransaction()) split_ = false;
        return in_->begin(err);
    }
    bool commit(std::string& err) override { return in_->commit(err); }
    bool rollback(std::string& err) override { return in_->rollback(err); }
    bool inTransaction() const override { return in_->inTransaction(); }
    std::string rowIdExpression() const override { return in_->rowIdExpression(); }
    int64_t lastInsertId() const override { return in_->lastInsertId(); }
    data::DbProblem problem() const override { return in_->problem(); }

private:
    static bool writesLedger(const std::string& sql) {
        std::string s;
        for (char c : sql) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool write = s.rfind("insert", 0) == 0 || s.rfind("update", 0) == 0 || s.rfind("delete", 0) == 0;
        return write && s.find("cdai") != std::string::npos;
    }

    std::shared_ptr<data::Connection> in_;
    bool split_ = false;
};

// ---- the child: recording until it is killed ------------------------------------

// The fixture's order lines.
struct Lines : SlipTest {
    using SlipTest::line;
};

// What the child did, one letter per committed action, written to the parent.
enum Action : char {
    kNew = 'N', kChange = 'C', kDelete = 'D', kReturn = 'R', kUndoReturn = 'U', kPay = 'P', kUnpay = 'X'
};

class Recorder {
public:
    Recorder(uint64_t seed, int reportFd) : rng_(seed), seed_(seed), fd_(reportFd) {}

    [[noreturn]] void run() {
        if (!data::fnOpenDB(1)) _exit(3);
        if (std::getenv(kSplitVariable)) data::gcnData = std::make_shared<SplitCommitConnection>(data::gcnData);
        momiji::test::PrompterScope prompts;
        prompts->answerFor = [](const momiji::test::ShownMessage& m) {
            return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel ? kAnsYes : kAnsOk;
        };
        for (uint64_t k = 0;; ++k) {
            prompts->shown.clear();
            token_ = "K" + std::to_string(seed_) + "-" + std::to_string(k);
            const int dice = static_cast<int>(rng_() % 100);
            const Action a = dice < 30   ? kNew
                             : dice < 50 ? kChange
                             : dice < 60 ? kDelete
                             : dice < 72 ? kReturn
                             : dice < 80 ? kUndoReturn
                             : dice < 95 ? kPay
                                         : kUnpay;
            if (act(a)) {
                const char c = a;
                if (write(fd_, &c, 1) != 1) _exit(4);
            }
        }
    }

private:
    bool act(Action a) {
        switch (a) {
        case kNew: return newSlip();
        case kChange: return changeSlip();
        case kDelete: return deleteSlip();
        case kReturn: return returnSlip();
        case kUndoReturn: return undoReturn();
        case kPay: return pay();
        case kUnpay: return unpay();
        }
        return false;
    }

    // A random slip of those the condition selects (0 when none).
    int64_t pick(const std::string& where) {
        data::QueryResult r;
        std::string err;
        if (!data::gcnData->execute("select j.denno from jyuden j join member m on m.code = j.mcode where " + where +
                                        " order by j.denno",
                                    {}, r, err) ||
            r.rows.empty())
            return 0;
        return r.rows[rng_() % r.rows.size()][0].toInt();
    }

    // 1 to 4 lines, all carrying this action's token, and their total.
    void fillLines(SlipModel& m) {
        const char* codes[] = {"G1", "G2", "S1"};
        m.rows.clear();
        m.totals = LineTotals{};
        const int n = 1 + static_cast<int>(rng_() % 4);
        for (int i = 0; i < n; ++i) {
            const int64_t suu = 1 + static_cast<int64_t>(rng_() % 9);
            OrderLine l = Lines::line(codes[rng_() % 3], suu, 100 * (1 + static_cast<int64_t>(rng_() % 20)));
            l.memo = token_;
            m.totals.total += l.toutmoney;
            m.rows.push_back(l);
        }
        m.header.memo3 = token_;
        m.header.sday = rng_() % 4 == 0 ? 0 : todayYmd();
    }

    bool newSlip() {
        OrderSlip slip(&screen_);
        if (!slip.loadSettings() || !slip.enterCustomerCode(kOrderingTab, rng_() % 2 ? kManaged : kUnmanaged))
            return false;
        SlipHeader& h = slip.model.header;
        h.jday = todayYmd();
        h.jcode = 1;
        h.pcode = 1;
        h.hcode = 13;
        fillLines(slip.model);
        return slip.save();
    }

    bool changeSlip() {
        const int64_t n = pick("j.denku = 0");
        OrderSlip slip(&screen_);
        if (n == 0 || !slip.loadSettings() || !slip.display(n)) return false;
        fillLines(slip.model);
        return slip.save();
    }

    bool deleteSlip() {
        // A slip with payments entered is refused: those are removed first.
        const int64_t n = pick("j.denku = 0 and not (m.inmoney <> 0 and exists (select 1 from inmoney p where p.denno = j.denno))");
        OrderSlip slip(&screen_);
        return n != 0 && slip.loadSettings() && slip.display(n) && slip.deleteSlip();
    }

    bool returnSlip() {
        const int64_t n = pick("j.denku = 0 and j.sday <> 0");
        money::ReturnEntry entry;
        entry.open();
        return n != 0 && entry.load(n) && entry.record(todayYmd());
    }

    bool undoReturn() {
        const int64_t n = pick("j.denku = 2");
        money::ReturnEntry entry;
        entry.open();
        return n != 0 && entry.load(n) && entry.deleteReturn();
    }

    // One to three payments from today on that together pay the slip.
    bool pay() {
        const int64_t n = pick("j.denku = 0 and j.sday <> 0 and m.inmoney <> 0");
        money::PaymentEntry entry;
        if (n == 0 || !entry.open() || entry.load(n) != money::PayLoad::Shown) return false;
        const int parts = 1 + static_cast<int>(rng_() % 3);
        entry.lines = {};
        int64_t left = entry.slip.total;
        for (int i = 0; i < parts; ++i) {
            money::PayLine& l = entry.lines[static_cast<size_t>(i)];
            const int day = fnAddMonthDay(todayYmd(), 0, i, false);
            l.yy = std::to_string(day / 10000);
            l.mm = money::twoChars(day / 100 % 100);
            l.dd = money::twoChars(day % 100);
            l.method = entry.methods().front().name;
            l.money = i + 1 == parts ? left : left / 2;
            left -= l.money;
        }
        return entry.record();
    }

    bool unpay() {
        const int64_t n = pick("j.denku = 0 and exists (select 1 from inmoney p where p.denno = j.denno) and m.inmoney <> 0");
        money::PaymentEntry entry;
        return n != 0 && entry.open() && entry.load(n) == money::PayLoad::Shown && entry.deleteAll();
    }

    std::mt19937_64 rng_;
    uint64_t seed_;
    int fd_;
    std::string token_;
    TestScreen screen_;
};

// ---- the check --------------------------------------------------------------------

// What makes a slip whole, from the way the slip store writes it.  Each
// statement gives the numbers of the slips that break its rule.  A slip's
// lines (jyumei), ledger rows (cdai), stock rows (gdai) and payments
// (inmoney) are written in the transaction that writes its header (jyuden).
// The child marks every line with the token of the action that wrote the
// header (memo = memo3) and keeps the slip total the sum of its lines.
struct Rule {
    const char* what;
    const char* sql;
};

#define LEDGER_DAY "(case when j.sday <> 0 then j.sday else j.jday end)"
const Rule kRules[] = {
    {"lines are not numbered 1..n without gaps (or there is none)",
     "select j.denno from jyuden j where (select count(*) from jyumei m where m.denno = j.denno) = 0"
     " or (select count(*) from jyumei m where m.denno = j.denno) <>"
     "    (select count(distinct line) from jyumei m where m.denno = j.denno)"
     " or (select min(line) from jyumei m where m.denno = j.denno) <> 1"
     " or (select max(line) from jyumei m where m.denno = j.denno) <> (select count(*) from jyumei m where m.denno = j.denno)"},
    {"a line was written by another action than the header (memo <> memo3)",
     "select distinct j.denno from jyuden j join jyumei m on m.denno = j.denno where m.memo <> j.memo3"},
    {"the slip total is not the sum of its lines",
     "select j.denno from jyuden j where j.total <> (select coalesce(sum(toutmoney), 0) from jyumei m where m.denno = j.denno)"},
    {"sale ledger rows (cdai kind 0) are not one per line for the slip's customer on the shipping (else order) day",
     "select j.denno from jyuden j where (select count(*) from cdai c where c.denno = j.denno and c.kubun = 0) <>"
     "   (select count(*) from jyumei m where m.denno = j.denno)"
     " or exists (select 1 from jyumei m where m.denno = j.denno and (select count(*) from cdai c where c.denno = j.denno"
     "   and c.kubun = 0 and c.line = m.line and c.mcode = j.mcode and c.day = " LEDGER_DAY ") <> 1)"},
    {"shipment rows (gdai kind 1) are not one per line with its goods and quantity on the shipping day (none unshipped)",
     "select j.denno from jyuden j where (select count(*) from gdai g where g.denno = j.denno and g.kubun = 1) <>"
     "   (case when j.sday <> 0 then (select count(*) from jyumei m where m.denno = j.denno) else 0 end)"
     " or (j.sday <> 0 and exists (select 1 from jyumei m where m.denno = j.denno and (select count(*) from gdai g"
     "   where g.denno = j.denno and g.kubun = 1 and g.line = m.line and g.gcode = m.gcode and g.suu = m.suu"
     "   and g.day = j.sday) <> 1))"},
    {"return state: denku 0 with hday 0, or denku 2 with a return day",
     "select j.denno from jyuden j where not ((j.denku = 0 and j.hday = 0) or (j.denku = 2 and j.hday <> 0))"},
    {"return ledger rows (cdai kind 2) do not mirror the sale rows on the return day (none on an unreturned slip)",
     "select j.denno from jyuden j where (select count(*) from cdai c where c.denno = j.denno and c.kubun = 2) <>"
     "   (case when j.denku = 2 then (select count(*) from cdai c where c.denno = j.denno and c.kubun = 0) else 0 end)"
     " or (j.denku = 2 and exists (select 1 from cdai s where s.denno = j.denno and s.kubun = 0 and (select count(*)"
     "   from cdai r where r.denno = j.denno and r.kubun = 2 and r.line = s.line and r.mcode = s.mcode"
     "   and r.day = j.hday) <> 1))"},
    {"returned stock rows (gdai kind 2) do not mirror the shipments on the return day (none on an unreturned slip)",
     "select j.denno from jyuden j where (select count(*) from gdai g where g.denno = j.denno and g.kubun = 2) <>"
     "   (case when j.denku = 2 then (select count(*) from gdai g where g.denno = j.denno and g.kubun = 1) else 0 end)"
     " or (j.denku = 2 and exists (select 1 from gdai s where s.denno = j.denno and s.kubun = 1 and (select count(*)"
     "   from gdai r where r.denno = j.denno and r.kubun = 2 and r.line = s.line and r.gcode = s.gcode"
     "   and r.suu = s.suu and r.day = j.hday) <> 1))"},
    {"payments (inmoney) and their ledger rows (cdai kind 3, line 1, on the payment day) are not one to one",
     "select j.denno from jyuden j where (select count(*) from cdai c where c.denno = j.denno and c.kubun = 3) <>"
     "   (select count(*) from inmoney p where p.denno = j.denno)"
     " or exists (select 1 from inmoney p where p.denno = j.denno and (select count(*) from cdai c where"
     "   c.denno = j.denno and c.kubun = 3 and c.line = 1 and c.day = p.nday and c.mcode = j.mcode) <> 1)"},
    {"an unmanaged customer's slip is not paid in full on its due day (7), with a refund (5) of the total iff returned",
     "select j.denno from jyuden j join member mb on mb.code = j.mcode where mb.inmoney = 0 and ("
     "   (select count(*) from inmoney p where p.denno = j.denno and p.pcode = 7 and p.money = j.total and p.nday = j.nday) <> 1"
     " or (select count(*) from inmoney p where p.denno = j.denno and p.pcode = 5 and p.money = -j.total) <>"
     "   (case when j.denku = 2 then 1 else 0 end)"
     " or (select count(*) from inmoney p where p.denno = j.denno) <> (case when j.denku = 2 then 2 else 1 end))"},
    {"a managed customer's slip holds an automatic payment",
     "select j.denno from jyuden j join member mb on mb.code = j.mcode where mb.inmoney <> 0"
     " and exists (select 1 from inmoney p where p.denno = j.denno and p.pcode = 7)"},
    {"lines of a slip that is not there", "select distinct denno from jyumei where denno not in (select denno from jyuden)"},
    {"ledger rows of a slip that is not there", "select distinct denno from cdai where denno not in (select denno from jyuden)"},
    {"stock rows of a slip that is not there", "select distinct denno from gdai where denno not in (select denno from jyuden)"},
    {"payments of a slip that is not there", "select distinct denno from inmoney where denno not in (select denno from jyuden)"},
};
#undef LEDGER_DAY

// Every broken rule, as "slip N: what"; integrity_check first.
std::vector<std::string> checkDatabase() {
    std::vector<std::string> problems;
    data::QueryResult r;
    std::string err;
    if (!data::gcnData->execute("PRAGMA integrity_check", {}, r, err)) return {"integrity_check: " + err};
    for (const auto& row : r.rows)
        if (row[0].toText() != "ok") problems.push_back("integrity_check: " + row[0].toText());
    for (const Rule& rule : kRules) {
        if (!data::gcnData->execute(rule.sql, {}, r, err)) {
            problems.push_back(std::string(rule.what) + ": " + err);
            continue;
        }
        for (const auto& row : r.rows) problems.push_back("slip " + row[0].toText() + ": " + rule.what);
    }
    return problems;
}

class SlipKillTest : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        exec("update sysfile set inmoney = 1 where id = 1");
        exec("insert into member (code, name, kana, tel, inmoney) values (?, '入金管理　あり', 'ﾆｭｳｷﾝ ｱﾘ', '03-1111-0001', 1),"
             " (?, '入金管理　なし', 'ﾆｭｳｷﾝ ﾅｼ', '03-1111-0002', 0)",
             {Value(padCustomerCode(kManaged)), Value(padCustomerCode(kUnmanaged))});
        data::fnCloseDB(1);
    }

    struct Run {
        std::map<char, int> actions;  // committed actions by kind
        int rounds = 0;
        std::vector<std::string> problems;  // of the first round that broke a rule
    };

    // Rounds of "start the child, kill it after up to maxDelay, check".
    // Stops at the first round whose check fails.  On a slow machine fewer
    // actions fit in a round: the rounds go on (up to four times as many)
    // until every kind of action has been committed at least once.
    static Run killRounds(int rounds, std::chrono::microseconds maxDelay, uint64_t seed) {
        Run run;
        std::mt19937_64 rng(seed);
        auto allSeen = [&] {
            for (char a : {kNew, kChange, kDelete, kReturn, kUndoReturn, kPay, kUnpay})
                if (!run.actions.count(a)) return false;
            return true;
        };
        for (int i = 0; i < rounds || (i < 4 * rounds && !allSeen()); ++i) {
            int fds[2];
            if (pipe(fds) != 0) {
                run.problems.push_back("pipe failed");
                return run;
            }
            const uint64_t childSeed = rng();
            fflush(nullptr);
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                Recorder(childSeed, fds[1]).run();
            }
            close(fds[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<uint64_t>(maxDelay.count())));
            const bool killed = momiji::test::killProgram(pid);
            char buf[4096];
            ssize_t got;
            while ((got = read(fds[0], buf, sizeof buf)) > 0)
                for (ssize_t k = 0; k < got; ++k) ++run.actions[buf[k]];
            close(fds[0]);
            ++run.rounds;
            if (!killed) {
                run.problems.push_back("round " + std::to_string(i) + ": the child ended before it was killed");
                return run;
            }
            if (!data::fnOpenDB(1)) {
                run.problems.push_back("round " + std::to_string(i) + ": data1.dat does not open");
                return run;
            }
            run.problems = checkDatabase();
            data::fnCloseDB(1);
            if (!run.problems.empty()) {
                run.problems.insert(run.problems.begin(), "round " + std::to_string(i) + " (child seed " +
                                                              std::to_string(childSeed) + ")");
                return run;
            }
        }
        return run;
    }

    static std::string joinedProblems(const Run& run) {
        std::string s;
        for (const auto& p : run.problems) s += p + "\n";
        return s;
    }
};

TEST_F(SlipKillTest, SlipsKilledAtRandomMomentsAreWholeOrAbsentAndNumberingGoesOn) {
    const int rounds = roundsFromEnvironment(150);
    const auto start = std::chrono::steady_clock::now();
    const Run run = killRounds(rounds, std::chrono::milliseconds(60), 20261213);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d rounds in %.1f s; committed: new %d, change %d, delete %d, return %d, undo return %d, "
                "pay %d, unpay %d\n",
                run.rounds, secs, run.actions.count(kNew) ? run.actions.at(kNew) : 0,
                run.actions.count(kChange) ? run.actions.at(kChange) : 0,
                run.actions.count(kDelete) ? run.actions.at(kDelete) : 0,
                run.actions.count(kReturn) ? run.actions.at(kReturn) : 0,
                run.actions.count(kUndoReturn) ? run.actions.at(kUndoReturn) : 0,
                run.actions.count(kPay) ? run.actions.at(kPay) : 0,
                run.actions.count(kUnpay) ? run.actions.at(kUnpay) : 0);
    ASSERT_TRUE(run.problems.empty()) << joinedProblems(run);
    // Every kind of action was committed, killed in between or not.
    for (char a : {kNew, kChange, kDelete, kReturn, kUndoReturn, kPay, kUnpay})
        EXPECT_TRUE(run.actions.count(a)) << "no action '" << a << "' was committed";

    // Numbering goes on: the next slip recorded takes the highest number + 1.
    ASSERT_TRUE(data::fnOpenDB(1));
    const int64_t highest = scalar("select max(denno) from jyuden");
    ASSERT_GT(highest, 0);
    slip_.loadSettings();
    const int64_t n = recordValidSlip();
    EXPECT_EQ(n, highest + 1);
    EXPECT_EQ(scalar("select count(*) from jyuden where denno = ?", {Value(static_cast<long long>(n))}), 1);
    EXPECT_EQ(scalar("select count(*) - count(distinct denno) from jyuden"), 0);
    EXPECT_EQ(scalar("select count(*) from jyumei where denno = ?", {Value(static_cast<long long>(n))}), 2);
}

TEST_F(SlipKillTest, CheckFindsTheSlipsOfAWriterThatCommitsInTwoHalves) {
    // The same rounds with the ledger rows in a commit of their own: a kill
    // between the two commits leaves a slip without (some of) its ledger rows.
    ::setenv(kSplitVariable, "1", 1);
    const Run run = killRounds(200, std::chrono::milliseconds(60), 7);
    ::unsetenv(kSplitVariable);
    ASSERT_FALSE(run.problems.empty()) << run.rounds << " rounds found nothing";
    bool namesASlip = false;
    for (const auto& p : run.problems) namesASlip |= p.rfind("slip ", 0) == 0;
    EXPECT_TRUE(namesASlip) << joinedProblems(run);
    std::printf("split commits found after %d rounds:\n%s", run.rounds, joinedProblems(run).c_str());
}

}  // namespace
}  // namespace momiji::orders::test
