// Several programs of the suite write one database file at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "data/cls_db_class.h"
#include "data/db.h"
#include "support/temp_home.h"

namespace momiji::data {
namespace {

constexpr int kRounds = 150;

// One writer: inserts its own rows and increments a shared counter inside
// transactions, as a screen records a slip.  Returns the number of failures.
int writer(int who) {
    clsDbClass db;
    if (!db.OpenDb()) return 1000;
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
        if (!db.BeginTns()) {
            ++failures;
            continue;
        }
        bool ok = db.DbSqlExec("insert into w (who, n) values (?, ?)", {Value(who), Value(i)});
        Recordset rs;
        ok = ok && db.DbSqlEdit("select * from counter where id = 1", rs);
        std::string err;
        ok = ok && rs.setValue("n", Value(static_cast<long long>(rs.integer("n") + 1)), err) && rs.update(err);
        if (ok) ok = db.CommitTns();
        if (!ok) {
            db.RollbackTns();
            ++failures;
        }
    }
    db.CloseDb();
    return failures;
}

TEST(Concurrency, TwoProcessesWriteOneFileWithoutFailing) {
    test::TempHome home;
    home.initData();
    {
        clsDbClass db;
        ASSERT_TRUE(db.OpenDb());
        ASSERT_TRUE(db.DbSqlExec("create table w (who integer, n integer)"));
        ASSERT_TRUE(db.DbSqlExec("create table counter (id integer primary key, n integer)"));
        ASSERT_TRUE(db.DbSqlExec("insert into counter values (1, 0)"));
        db.CloseDb();
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(writer(2) == 0 ? 0 : 1);
    const int parentFailures = writer(1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process reported failures";
    EXPECT_EQ(parentFailures, 0);

    clsDbClass db;
    ASSERT_TRUE(db.OpenDb());
    Recordset rs;
    ASSERT_TRUE(db.DbSql("select count(*) as c from w", rs));
    EXPECT_EQ(rs.integer("c"), 2 * kRounds);
    ASSERT_TRUE(db.DbSql("select n from counter where id = 1", rs));
    EXPECT_EQ(rs.integer("n"), 2 * kRounds);  // no update lost
}

}  // namespace
}  // namespace momiji::data
