// Two workstations on one data1.dat, each a process of its own: a question
// on one screen never holds up the other's save, and a screen that shows an
// old state of a slip never writes over what the other recorded meanwhile.
#include "orders/slip_fixture.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "money/return_entry.h"

namespace momiji::orders::test {
namespace {

using data::Value;

Value v(int64_t n) { return Value(static_cast<long long>(n)); }

// Every question answered Yes, every notice OK.
int yes(const momiji::test::ShownMessage& m) {
    return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel ? kAnsYes : kAnsOk;
}

class WorkstationsTest : public SlipTest {
protected:
    // Starts the other workstation: a process with its own connection that
    // waits for a byte on its pipe, runs work and reports its success with
    // one byte back.
    void startOther(const std::function<bool()>& work) {
        ASSERT_EQ(pipe(toOther_), 0);
        ASSERT_EQ(pipe(fromOther_), 0);
        fflush(nullptr);
        other_ = fork();
        ASSERT_GE(other_, 0);
        if (other_ == 0) {
            close(toOther_[1]);
            close(fromOther_[0]);
            char c = 0;
            bool ok = read(toOther_[0], &c, 1) == 1 && data::fnOpenDB(1);
            if (ok) {
                momiji::test::PrompterScope prompts;
                prompts->answerFor = yes;
                ok = work();
                data::fnCloseDB(1);
            }
            c = ok ? 'y' : 'n';
            _exit(write(fromOther_[1], &c, 1) == 1 && ok ? 0 : 1);
        }
        close(toOther_[0]);
        close(fromOther_[1]);
    }
    // Lets the other workstation run; true when it reported success within a
    // minute.
    bool runOther() {
        char c = 'g';
        if (write(toOther_[1], &c, 1) != 1) return false;
        pollfd p{fromOther_[0], POLLIN, 0};
        if (poll(&p, 1, 60000) != 1) return false;
        return read(fromOther_[0], &c, 1) == 1 && c == 'y';
    }
    void TearDown() override {
        if (other_ > 0) {
            close(toOther_[1]);
            close(fromOther_[0]);
            int status = 0;
            waitpid(other_, &status, 0);
        }
        SlipTest::TearDown();
    }

    // A slip that every check lets through, for the other workstation.
    SlipModel otherSlip() {
        const SlipModel keep = slip_.model;
        fillValidSlip();
        SlipModel m = slip_.model;
        m.header.denno = 0;
        m.header.memo3 = "他の端末";
        slip_.model = keep;
        return m;
    }
    static bool recordOn(OrderSlip& s) { return s.record().status == RecordStatus::Saved; }

    pid_t other_ = -1;
    int toOther_[2] = {-1, -1};
    int fromOther_[2] = {-1, -1};
};

TEST_F(WorkstationsTest, AQuestionOnScreenDoesNotHoldUpTheOtherWorkstationsSave) {
    exec("insert into jyuden (denno, mcode, memo3) values (10, 'x', '他の伝票')");
    prompts_->answers = {kAnsYes};
    ASSERT_EQ(slip_.enterNumber("4"), NumberEntry::NewWithNumber);
    fillValidSlip();
    // The typed gap number was taken meanwhile: the overwrite question comes.
    exec("insert into jyuden (denno, mcode, memo3) values (4, 'y', '先に記録')");
    const SlipModel theirs = otherSlip();
    data::fnCloseDB(1);
    startOther([&] {
        OrderSlip s(&screen_);
        s.loadSettings();
        s.model = theirs;
        return recordOn(s);
    });
    ASSERT_TRUE(data::fnOpenDB(1));

    // While the operator reads the question, the other workstation records.
    bool otherSaved = false;
    prompts_->answerFor = [&](const momiji::test::ShownMessage& m) -> int {
        if (m.text.rfind("受注番号 4 は既に存在します。", 0) == 0) {
            otherSaved = runOther();
            return kAnsYes;  // a new number
        }
        return yes(m);
    };
    ASSERT_EQ(slip_.record().status, RecordStatus::Saved) << joined();
    EXPECT_TRUE(otherSaved) << "the other workstation's save failed while the question was open";
    EXPECT_EQ(text("select memo3 from jyuden where denno = 11"), "他の端末");
    EXPECT_EQ(slip_.model.header.denno, 12);
    EXPECT_EQ(text("select memo3 from jyuden where denno = 12"), "お急ぎ");
    EXPECT_EQ(text("select memo3 from jyuden where denno = 4"), "先に記録");
}

TEST_F(WorkstationsTest, AScreenShowingAnOldStateOfTheSlipWritesNothing) {
    struct Case {
        const char* name;
        std::function<bool(int64_t)> other;  // what the other workstation does with slip n
        bool deleteHere;                     // this screen deletes instead of recording
        const char* told;
        std::function<void(int64_t)> intact;  // the other's work is all there
    };
    const int today = todayYmd();
    const Case cases[] = {
        {"返品された伝票を記録",
         [&](int64_t n) {
             money::ReturnEntry r;
             r.open();
             return r.load(n) && r.record(today);
         },
         false, "変更されています",
         [&](int64_t n) {
             EXPECT_EQ(scalar("select denku from jyuden where denno = ?", {v(n)}), 2);
             EXPECT_EQ(scalar("select hday from jyuden where denno = ?", {v(n)}), today);
             EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 2", {v(n)}), 2);
             EXPECT_EQ(scalar("select sum(suu) from gdai where denno = ? and kubun = 2", {v(n)}), 4);
         }},
        {"削除された伝票を記録",
         [&](int64_t n) {
             OrderSlip s(&screen_);
             s.loadSettings();
             return s.display(n) && s.deleteSlip();
         },
         false, "削除されています",
         [&](int64_t n) {
             for (const char* table : {"jyuden", "jyumei", "cdai", "gdai", "inmoney"})
                 EXPECT_EQ(scalar(std::string("select count(*) from ") + table + " where denno = ?", {v(n)}), 0)
                     << table;
         }},
        {"変更された伝票を削除",
         [&](int64_t n) {
             OrderSlip s(&screen_);
             s.loadSettings();
             if (!s.display(n)) return false;
             s.model.header.memo3 = "他の端末で変更";
             return recordOn(s);
         },
         true, "変更されています",
         [&](int64_t n) {
             EXPECT_EQ(text("select memo3 from jyuden where denno = ?", {v(n)}), "他の端末で変更");
             EXPECT_EQ(scalar("select count(*) from jyumei where denno = ?", {v(n)}), 2);
             EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 0", {v(n)}), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slip_.clear();
        prompts_->answerFor = yes;
        const int64_t n = recordValidSlip();
        ASSERT_GT(n, 0);
        // This screen shows slip n and the operator edits it.
        ASSERT_TRUE(slip_.display(n));
        slip_.model.header.memo3 = "古い画面";
        data::fnCloseDB(1);
        startOther([&] { return c.other(n); });
        const bool otherDone = runOther();
        int status = 0;
        waitpid(other_, &status, 0);
        other_ = -1;
        close(toOther_[1]);
        close(fromOther_[0]);
        ASSERT_TRUE(data::fnOpenDB(1));
        ASSERT_TRUE(otherDone);

        // Refused; the operator keeps the screen first, then reads the slip again.
        for (const int answer : {kAnsNo, kAnsYes}) {
            prompts_->shown.clear();
            prompts_->answerFor = [&](const momiji::test::ShownMessage& m) -> int {
                return m.text.find("他の端末") != std::string::npos ? answer : yes(m);
            };
            bool reloaded = true;
            if (c.deleteHere) {
                EXPECT_FALSE(slip_.deleteSlip(&reloaded));
            } else {
                const RecordOutcome r = slip_.record();
                EXPECT_EQ(r.status, RecordStatus::Failed);
                reloaded = r.reloaded;
            }
            ASSERT_FALSE(prompts_->shown.empty());
            const std::string& last = prompts_->shown.back().text;
            EXPECT_EQ(last.rfind("受注番号 " + std::to_string(n) + " の伝票は、他の端末または他の画面で", 0), 0u)
                << last;
            EXPECT_NE(last.find(c.told), std::string::npos) << last;
            EXPECT_EQ(reloaded, answer == kAnsYes);
            c.intact(n);
        }
        // What the screen holds now is the slip as stored (or nothing).
        if (std::string(c.told) == "削除されています") {
            EXPECT_FALSE(slip_.model.stored);
        } else {
            EXPECT_TRUE(slip_.model.stored);
            EXPECT_NE(slip_.model.header.memo3, "古い画面");
        }
    }
}

}  // namespace
}  // namespace momiji::orders::test
