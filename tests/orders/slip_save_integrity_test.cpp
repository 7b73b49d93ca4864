// What a save leaves in data1.dat: slips saved by two processes at once, the
// line numbering, the ledger rows that follow the shipping date and the
// automatic payment, and a save that fails halfway.
#include "orders/slip_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace momiji::orders::test {
namespace {

using data::Value;

// Wraps a 64-bit slip number as a long long Value so that it can be bound as a query parameter.
Value v(int64_t n) { return Value(static_cast<long long>(n)); }

// Adds helpers to the slip fixture: a full text dump for before-and-after comparison, and the slip
// filling and saving that two forked processes run side by side.
class SlipSaveTest : public SlipTest {
protected:
    // Every row of every table (those keyed by rowid: all but two parts of
    // the trigram index), in rowid order, as text.
    static std::string dumpDatabase() {
        // Failures are reported with EXPECT rather than ASSERT, so a table whose query fails still
        // leaves the rest of the dump to compare.
        std::string out, err;
        data::QueryResult tables;
        // Tables declared without rowid are left out because "select rowid" fails on them.
        EXPECT_TRUE(data::gcnData->execute("select name from sqlite_master where type = 'table' "
                                           "and sql not like '%without rowid%' order by name", {},
                                           tables, err))
            << err;
        // Tables in name order and rows in rowid order make two dumps of unchanged content equal
        // strings, and a row that is rewritten under a new rowid shows as a difference.
        for (const auto& t : tables.rows) {
            const std::string name = t.at(0).toText();
            data::QueryResult rows;
            EXPECT_TRUE(data::gcnData->execute("select rowid, * from [" + name + "] order by rowid", {}, rows, err))
                << name << ": " << err;
            out += "== " + name + "\n";
            for (const auto& r : rows.rows) {
                // Null is written as <null> so that it differs from empty text. Every value ends
                // in "|", so a search for "|text|" matches only a whole field.
                for (const auto& val : r) out += (val.isNull() ? std::string("<null>") : val.toText()) + "|";
                out += "\n";
            }
        }
        return out;
    }

    // Slip i of process `who`: 1 to 3 lines, told apart by its remark.
    static void fillConcurrentSlip(SlipModel& m, int who, int i) {
        // The two processes differ in name, kana and phone but share the address, so each process
        // is seen as its own customer.
        CustomerPanel& c = m.customers[kOrderingTab];
        c.name = who == 1 ? "山田　太郎" : "鈴木　花子";
        c.kana = who == 1 ? "ﾔﾏﾀﾞ ﾀﾛｳ" : "ｽｽﾞｷ ﾊﾅｺ";
        c.tel = who == 1 ? "03-1111-1111" : "06-2222-2222";
        c.zip = "100-0005";
        c.adr1 = "東京都千代田区";
        c.sex = 1;
        c.tlevel = 1;
        SlipHeader& h = m.header;
        h.jday = todayYmd();
        h.sday = todayYmd();
        h.jcode = 1;
        h.pcode = 1;
        h.hcode = 13;
        // A remark such as "P2-4" (process 2, slip 4) is parsed back with sscanf by the test to
        // rebuild what the slip should hold.
        h.memo3 = "P" + std::to_string(who) + "-" + std::to_string(i);
        m.rows.clear();
        const char* codes[] = {"G1", "G2", "S1"};
        int64_t total = 0;
        // Slip i gets 1 + i % 3 lines with quantity i + 1. For example, i = 4 gives two lines, G1
        // at price 100 and G2 at price 200, each with quantity 5.
        for (int k = 0; k < 1 + i % 3; ++k) {
            m.rows.push_back(line(codes[k], i + 1, 100 * (k + 1)));
            total += m.rows.back().toutmoney;
        }
        // The totals are reset first, so every field other than the summed total starts from its
        // default.
        m.totals = LineTotals{};
        m.totals.total = total;
    }

    // One process's share: `count` new slips on its own connection.  Returns
    // the number of slips that did not save as expected; reasons go to stderr.
    // `meet` is called once the connection is open and returns when the other
    // process is ready too.
    static int saveSlips(int who, int count, const std::function<bool()>& meet) {
        // On an open failure meet is still called, so the other process is not left blocked on the
        // pipe. Every slip then counts as failed.
        if (!data::fnOpenDB(1)) {
            std::fprintf(stderr, "process %d: the database did not open\n", who);
            meet();
            return count;
        }
        if (!meet()) {
            std::fprintf(stderr, "process %d: the other process did not start\n", who);
            data::fnCloseDB(1);
            return count;
        }
        int failures = 0;
        {
            // The block ends the prompter, the screen and the customer before fnCloseDB runs.
            momiji::test::PrompterScope prompts;
            TestScreen screen;
            CustomerPanel customer;  // the customer once the first slip has created it
            for (int i = 0; i < count; ++i) {
                OrderSlip slip(&screen);
                if (!slip.loadSettings()) {
                    ++failures;
                    continue;
                }
                fillConcurrentSlip(slip.model, who, i);
                // From the second slip on, the saved panel carries the customer code, so the slip
                // names that customer instead of creating a new one. The test expects exactly two
                // members.
                if (!customer.code.empty()) slip.model.customers[kOrderingTab] = customer;
                prompts->shown.clear();
                // The one answer goes to the "記録します" confirmation. Any other message, any other
                // status or a missing number counts as a failure.
                prompts->answers = {kAnsYes};
                const RecordOutcome r = slip.record();
                const auto texts = prompts->texts();
                if (r.status != RecordStatus::Saved || texts != std::vector<std::string>{"記録します"} ||
                    slip.model.header.denno <= 0) {
                    ++failures;
                    std::string all;
                    for (const auto& t : texts) all += "[" + t + "]";
                    std::fprintf(stderr, "process %d slip %d: status %d number %lld messages %s\n", who, i,
                                 static_cast<int>(r.status), static_cast<long long>(slip.model.header.denno),
                                 all.c_str());
                    continue;
                }
                // The panel is taken after the first successful save, when it holds the code that
                // the save assigned.
                if (customer.code.empty()) customer = slip.model.customers[kOrderingTab];
                // A short pause lets the other process's waiting save through,
                // so that the two take turns instead of one running ahead.
                usleep(3000);
            }
        }
        data::fnCloseDB(1);
        return failures;
    }
};

// ---- two processes ------------------------------------------------------------------

TEST_F(SlipSaveTest, TwoProcessesSavingAtOnceGetTheirOwnNumbersAndWholeSlips) {
    // Each process saves 20 slips. The two pipes form a handshake: the child writes 'r' and waits,
    // and the parent reads it and answers 'g'. No save starts until both connections are open.
    constexpr int kEach = 20;
    data::fnCloseDB(1);  // each process opens its own connection
    // Both start saving when both connections are open.
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    // Buffered output is flushed before fork so that it is not printed twice.
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child closes the ends it does not use and leaves through _exit, which skips the test
    // framework's exit handling. Status 0 means every slip saved.
    if (child == 0) {
        close(toParent[0]);
        close(toChild[1]);
        const int failures = saveSlips(2, kEach, [&] {
            char c = 'r';
            if (write(toParent[1], &c, 1) != 1) return false;
            return read(toChild[0], &c, 1) == 1;
        });
        _exit(failures == 0 ? 0 : 1);
    }
    close(toParent[1]);
    close(toChild[0]);
    const int parentFailures = saveSlips(1, kEach, [&] {
        char c = 'g';
        if (read(toParent[0], &c, 1) != 1) return false;
        return write(toChild[1], &c, 1) == 1;
    });
    // The parent closes its pipe ends and waits for the child's status before it reads the
    // database.
    close(toParent[0]);
    close(toChild[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // saveSlips closed the parent's connection. It is opened again for the checks below.
    ASSERT_TRUE(data::fnOpenDB(1));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process reported failures";
    EXPECT_EQ(parentFailures, 0);

    // 40 slips numbered 1..40, each remark once.
    EXPECT_EQ(scalar("select count(*) from jyuden"), 2 * kEach);
    // A distinct count equal to the row count, a minimum of 1 and a maximum of 40 together mean
    // the numbers are 1..40 with no gap or duplicate.
    EXPECT_EQ(scalar("select count(distinct denno) from jyuden"), 2 * kEach);
    EXPECT_EQ(scalar("select min(denno) from jyuden"), 1);
    EXPECT_EQ(scalar("select max(denno) from jyuden"), 2 * kEach);
    // Each process created one customer and every one of its slips names it.
    EXPECT_EQ(scalar("select count(*) from member"), 2);
    EXPECT_EQ(scalar("select count(distinct mcode) from jyuden"), 2);

    std::set<std::string> remarks;
    std::map<int, std::set<std::string>> customersOf;
    data::QueryResult slips;
    std::string err;
    ASSERT_TRUE(data::gcnData->execute("select denno, memo3, mcode, total, nday from jyuden order by denno", {},
                                       slips, err))
        << err;
    // For each slip, the remark gives back who and i, and from these the expected line count,
    // goods, quantities and total are rebuilt.
    for (const auto& s : slips.rows) {
        const int64_t n = s[0].toInt();
        const std::string remark = s[1].toText(), mcode = s[2].toText();
        remarks.insert(remark);
        int who = 0, i = -1;
        ASSERT_EQ(std::sscanf(remark.c_str(), "P%d-%d", &who, &i), 2) << "slip " << n << " remark '" << remark << "'";
        customersOf[who].insert(mcode);
        const int lines = 1 + i % 3;
        const char* codes[] = {"G1", "G2", "S1"};
        int64_t total = 0;
        // Each line is expected to cost its quantity times its price plus a tenth. For example, i
        // = 1 gives two lines with quantity 2: 2·110 + 2·220 = 660.
        for (int k = 0; k < lines; ++k) total += (i + 1) * (100 * (k + 1) + 10 * (k + 1));
        SCOPED_TRACE("slip " + std::to_string(n) + " " + remark);
        EXPECT_EQ(s[3].toInt(), total);
        EXPECT_EQ(scalar("select count(*) from jyumei where denno = ?", {v(n)}), lines);
        for (int k = 0; k < lines; ++k) {
            EXPECT_EQ(text("select gcode from jyumei where denno = ? and line = ?", {v(n), v(k + 1)}), codes[k]);
            EXPECT_EQ(scalar("select suu from jyumei where denno = ? and line = ?", {v(n), v(k + 1)}), i + 1);
            // Every line needs one sale ledger row for the slip's customer. Because sday is set,
            // it also needs one shipment row with its goods and quantity.
            EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and line = ? and kubun = 0 and mcode = ?",
                             {v(n), v(k + 1), Value(mcode)}),
                      1);
            EXPECT_EQ(scalar("select suu from gdai where denno = ? and line = ? and kubun = 1 and gcode = ?",
                             {v(n), v(k + 1), Value(codes[k])}),
                      i + 1);
        }
        EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 0", {v(n)}), lines);
        EXPECT_EQ(scalar("select count(*) from gdai where denno = ? and kubun = 1", {v(n)}), lines);
        EXPECT_EQ(scalar("select count(*) from inmoney where denno = ?", {v(n)}), 1);
        EXPECT_EQ(scalar("select money from inmoney where denno = ? and pcode = 7", {v(n)}), total);
        EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3 and line = 1 and mcode = ?",
                         {v(n), Value(mcode)}),
                  1);
    }
    // Forty distinct remarks mean that no slip of either process was lost or written twice.
    EXPECT_EQ(remarks.size(), static_cast<size_t>(2 * kEach));
    ASSERT_EQ(customersOf.size(), 2u);
    EXPECT_EQ(customersOf[1].size(), 1u);
    EXPECT_EQ(customersOf[2].size(), 1u);
    // Each process created one customer, and the two customers differ.
    EXPECT_NE(*customersOf[1].begin(), *customersOf[2].begin());
    // No ledger row belongs to a slip that is not there.
    for (const char* table : {"jyumei", "cdai", "gdai", "inmoney"})
        EXPECT_EQ(scalar(std::string("select count(*) from ") + table +
                         " where denno not in (select denno from jyuden)"),
                  0)
            << table;
}

// ---- lines and ledger rows ---------------------------------------------------------

TEST_F(SlipSaveTest, GridRowsOneThreeAndFiveBecomeLinesOneTwoAndThree) {
    fillValidSlip();
    slip_.model.rows = {line("G1", 3, 1000), OrderLine{}, line("G2", 2, 500), OrderLine{}, line("S1", 1, 800)};
    slip_.model.rows[2].memo = "三行目";
    // The lambda lets the save be checked with EXPECT while still yielding the number used by the
    // checks below.
    const int64_t n = [&] {
        EXPECT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
        return slip_.model.header.denno;
    }();
    struct Row {
        int line;
        const char* gcode;
        int64_t suu;
        const char* memo;
    } want[] = {{1, "G1", 3, ""}, {2, "G2", 2, "三行目"}, {3, "S1", 1, ""}};
    EXPECT_EQ(scalar("select count(*) from jyumei where denno = ?", {v(n)}), 3);
    EXPECT_EQ(scalar("select max(line) from jyumei where denno = ?", {v(n)}), 3);
    for (const auto& w : want) {
        const data::Params key = {v(n), Value(w.line)};
        EXPECT_EQ(text("select gcode from jyumei where denno = ? and line = ?", key), w.gcode) << w.line;
        EXPECT_EQ(scalar("select suu from jyumei where denno = ? and line = ?", key), w.suu) << w.line;
        EXPECT_EQ(text("select memo from jyumei where denno = ? and line = ?", key), w.memo) << w.line;
        EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and line = ? and kubun = 0", key), 1) << w.line;
        EXPECT_EQ(scalar("select suu from gdai where denno = ? and line = ? and kubun = 1", key), w.suu) << w.line;
    }
}

// Saved first without a shipping day: no stock rows, and the three sale rows are dated on the
// order day. Saving again with a shipping day must add one shipment row per line and move the sale
// rows to that day.
TEST_F(SlipSaveTest, ShippingDateAddedLaterWritesTheStockRows) {
    fillValidSlip();
    slip_.model.rows.push_back(line("G2", 2, 500));
    slip_.model.header.sday = 0;
    const int orderDay = slip_.model.header.jday;
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    const int64_t n = slip_.model.header.denno;
    EXPECT_EQ(scalar("select sday from jyuden where denno = ?", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from gdai"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0"), 3);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0 and day = ? and denno = ?", {Value(orderDay), v(n)}),
              3);

    // The shipping day is a later day computed by fnAddMonthDay from the order day.
    const int ship = fnAddMonthDay(orderDay, 0, 2, false);
    slip_.model.header.sday = ship;
    // The answer goes to the confirmation of the second save.
    prompts_->answers = {kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select sday from jyuden where denno = ?", {v(n)}), ship);
    EXPECT_EQ(scalar("select count(*) from gdai"), 3);
    struct Stock {
        int line;
        const char* gcode;
        int64_t suu;
    } stock[] = {{1, "G1", 3}, {2, "S1", 1}, {3, "G2", 2}};
    for (const auto& s : stock)
        EXPECT_EQ(scalar("select suu from gdai where kubun = 1 and denno = ? and line = ? and gcode = ? and day = ?",
                         {v(n), Value(s.line), Value(s.gcode), Value(ship)}),
                  s.suu)
            << s.line;
    // The sale rows are rewritten with the shipping (sales) date once there is one.
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0"), 3);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 0 and day = ?", {Value(ship)}), 3);
}

// The first total is 3·1100 + 880 = 4180. The automatic payment must hold the same amount.
TEST_F(SlipSaveTest, EverySaveReplacesTheSingleAutomaticPayment) {
    const int64_t n = recordValidSlip();
    EXPECT_EQ(scalar("select count(*) from inmoney"), 1);
    EXPECT_EQ(scalar("select money from inmoney where denno = ? and pcode = 7", {v(n)}), 4180);

    // Two more apples: the total changes and the payment follows it.
    slip_.model.rows[0] = line("G1", 5, 1000);
    // The totals are set by hand: 5·1000 + 800 = 5800 before tax, 580 tax, 5·1100 + 880 = 6380 in
    // all.
    slip_.model.totals.total = 5 * 1100 + 880;
    slip_.model.totals.stax = 580;
    slip_.model.totals.ttotal = 5800;
    slip_.model.totals.gtotalzn = 5000;
    slip_.model.totals.taxtotal = 580;
    prompts_->answers = {kAnsYes};
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_EQ(scalar("select total from jyuden where denno = ?", {v(n)}), 6380);
    EXPECT_EQ(scalar("select count(*) from inmoney"), 1);
    // The single payment now holds 6380 on the slip's due day (nday), so the old payment was
    // replaced and not added to.
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ? and pcode = 7 and money = 6380 and nday = ?",
                     {v(n), Value(static_cast<long long>(scalar("select nday from jyuden")))}),
              1);
    // Only one kind-3 ledger row remains, so the old payment's row went with it.
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 3"), 1);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 3 and denno = ? and line = 1", {v(n)}), 1);
}

// ---- a failure halfway --------------------------------------------------------------

TEST_F(SlipSaveTest, FailureOnTheLastLineLeavesEveryTableAsItWas) {
    // The third line is written after the customers, the number, the first
    // two lines and their ledger rows.
    struct Case {
        const char* name;
        bool storedFirst;  // edit a stored slip instead of saving a new one
    } cases[] = {{"new slip with two new customers", false}, {"stored slip gets a third line", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the trigger behind. Without the drop, the create below would fail
        // on the second case.
        exec("drop trigger if exists refuse_line3");
        slip_.clear();
        fillValidSlip();
        if (c.storedFirst) {
            ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
            slip_.model.rows.push_back(line("G2", 2, 500));
            slip_.model.header.memo3 = "変更後";
        } else {
            slip_.model.rows.push_back(line("G2", 2, 500));
            // A new receiving customer next to the new ordering customer gives two customer rows
            // that must also vanish.
            slip_.model.customers[kReceivingTab].name = "佐藤　花子";
            slip_.model.customers[kReceivingTab].tel = "06-1111-2222";
        }
        exec("create trigger refuse_line3 before insert on jyumei when new.line = 3 "
             "begin select raise(abort, 'line 3 refused'); end");
        // The dump is taken after the trigger exists, so the trigger's own sqlite_master row is in
        // both dumps.
        const std::string before = dumpDatabase();
        if (c.storedFirst) EXPECT_NE(before.find("|お急ぎ|"), std::string::npos);  // the stored slip is in the dump
        const SlipModel modelBefore = slip_.model;
        prompts_->shown.clear();
        // A new slip shows one extra message, answered Ok, before the confirmation. The last
        // message shows the trigger's text.
        prompts_->answers = c.storedFirst ? std::deque<int>{kAnsYes} : std::deque<int>{kAnsOk, kAnsYes};
        EXPECT_EQ(slip_.record().status, RecordStatus::Failed);
        const auto texts = prompts_->texts();
        ASSERT_EQ(texts.size(), c.storedFirst ? 2u : 3u) << joined();
        EXPECT_EQ(texts[texts.size() - 2], "記録します");
        EXPECT_EQ(texts.back(), "記録に失敗しました！\nline 3 refused\nすべて終了し、データメンテナンスから復旧をしてください");
        // An equal dump means no table kept any row of the failed save.
        EXPECT_EQ(dumpDatabase(), before);
        // The model is left as it was before the save, so the entry on screen survives the
        // failure.
        EXPECT_TRUE(slip_.model == modelBefore);
    }
}

}  // namespace
}  // namespace momiji::orders::test
