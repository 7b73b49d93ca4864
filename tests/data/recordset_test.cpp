// The recordset routines on the process-wide connection and clsDbClass.
#include <gtest/gtest.h>

#include "data/cls_db_class.h"
#include "data/db.h"
#include "data/jet_dialect.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::data {
namespace {

using test::PrompterScope;
using test::TempHome;

// Each test starts from a fresh data folder with connection 1 open and table t holding three rows,
// (1,'a',10,1.5), (2,'b',20,2.25) and (3,'b',30,0), each with a null memo; tests read
// prompts_->shown to check which messages the routines displayed.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is prepared before fnOpenDB(1) opens it; the table is then created
        // through gcnData, the connection that call opens.
        home_.initData();
        ASSERT_TRUE(fnOpenDB(1));
        std::string err;
        // executeScript takes several statements separated by semicolons in one text; on failure
        // its message is streamed after the assertion.
        ASSERT_TRUE(gcnData->executeScript(
            "create table t (id integer primary key, name text default '', qty integer default 0, "
            "price real default 0, memo text);"
            "insert into t (id, name, qty, price) values (1, 'a', 10, 1.5), (2, 'b', 20, 2.25), (3, 'b', 30, 0);",
            err))
            << err;
    }
    // Closing connection 1 here lets the next test's SetUp open it again on its own folder;
    // members are destroyed only after TearDown, so the folder outlives the connection.
    void TearDown() override { fnCloseDB(1); }

    TempHome home_;
    PrompterScope prompts_;
};

TEST_F(RecordsetTest, JetStatementsRunAsWritten) {
    Recordset rs;
    // Jet forms run unchanged: 'delete * from' here, bracketed names and & concatenation below; an
    // empty return from fnExecSql means success and leaves ids 1 and 2.
    EXPECT_EQ(fnExecSql(rs, "delete * from t where id = 3", 1), "");
    // The label of id 1 is 'a' & '-' & 10, giving "a-10".
    fnOpenRs(rs, "select [id], name & '-' & qty as label from t order by id", false, 1);
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(fnGetField(rs, "label"), "a-10");
    // Unnamed aggregates are read by position; the caller's name becomes the engine's.
    fnOpenRs(rs, "select max(qty), 1, sum(price) as s, count(*) from t", false, 1);
    // The trailing number counts only unnamed columns, from 1: max(qty) is the first, the literal
    // 1 the second, count(*) the third, while sum(price) is named s. So 1 reads Expr1000 = max of
    // 10 and 20 = 20, and 3 reads Expr1002 = 2 rows.
    std::string f1 = "max(qty)", f2 = "COUNT(*)", f3 = "SUM(price)";
    EXPECT_EQ(fnGetField(rs, f1, 1), "20");
    EXPECT_EQ(f1, "Expr1000");
    EXPECT_EQ(fnGetField(rs, f2, 3), "2");
    EXPECT_EQ(f2, "Expr1002");
    EXPECT_EQ(fnGetField(rs, f3, 2), "1");  // the second unnamed column is the literal 1
    EXPECT_EQ(f3, "Expr1001");
    // A named column is read by its name: 1.5 + 2.25 = 3.75.
    EXPECT_EQ(fnGetField(rs, "s"), "3.75");
    // None of these statements raised a message.
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(RecordsetTest, NullReadsAsEmptyTextAndEmptyNumberStoresZero) {
    Recordset rs;
    // The bound ? selects the existing row 2, so the recordset is positioned on it rather than on
    // a new row.
    fnAddNewRs(rs, "select * from t where id = ?", 1, {Value(2)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(fnGetField(rs, "memo"), "");  // null
    // An empty string is accepted for numeric and text columns alike; the read-back shows qty
    // stored as integer 0, price as "0" and name kept as empty text.
    EXPECT_TRUE(fnSetField(rs, "qty", ""));
    EXPECT_TRUE(fnSetField(rs, "price", ""));
    EXPECT_TRUE(fnSetField(rs, "name", ""));
    EXPECT_EQ(fnUpdateRs(rs), "");
    // Reopening reads what was stored rather than what was left in the edited recordset.
    fnOpenRs(rs, "select qty, price, name from t where id = 2", false, 1);
    EXPECT_TRUE(rs.value("qty").isInt());
    EXPECT_EQ(rs.integer("qty"), 0);
    EXPECT_EQ(fnGetField(rs, "price"), "0");
    EXPECT_TRUE(rs.value("name").isText());
    EXPECT_EQ(fnGetField(rs, "name"), "");
}

TEST_F(RecordsetTest, UpdateWritesExactlyTheRowThatWasRead) {
    Recordset rs;
    // Two rows share the name; only the one read is changed.
    fnAddNewRs(rs, "select * from t where name = ? order by id desc", 1, {Value("b")});
    // Ordered by id descending, the current row is id 3 (qty 30), so only that row may change even
    // though id 2 also has name 'b'.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_TRUE(fnSetField(rs, "qty", "99"));
    EXPECT_EQ(fnUpdateRs(rs), "");
    Recordset check;
    fnOpenRs(check, "select id, qty from t order by id", false, 1);
    std::vector<int64_t> qty;
    // Rows come in id order, so the vector holds qty of ids 1, 2 and 3.
    for (; !check.eof(); check.moveNext()) qty.push_back(check.integer("qty"));
    EXPECT_EQ(qty, (std::vector<int64_t>{10, 20, 99}));
}

TEST_F(RecordsetTest, AddNewInsertsWhenNothingMatches) {
    Recordset rs;
    // No row has id 7, so the recordset holds a new row and the update inserts it; the key must be
    // set explicitly.
    fnAddNewRs(rs, "select * from t where id = ?", 1, {Value(7)});
    ASSERT_TRUE(rs.isNewRow());
    EXPECT_TRUE(fnSetField(rs, "id", "7"));
    EXPECT_TRUE(fnSetField(rs, "name", "new"));
    EXPECT_EQ(fnUpdateRs(rs), "");
    // qty was never set, so this 0 is the column default, which shows the row is reread after the
    // insert.
    EXPECT_EQ(rs.integer("qty"), 0);  // default read back after the insert
    // A second change of the same recordset updates the inserted row.
    EXPECT_TRUE(fnSetField(rs, "qty", "5"));
    EXPECT_EQ(fnUpdateRs(rs), "");
    Recordset check;
    // Exactly one matching row shows the second update changed the inserted row instead of
    // inserting another.
    fnOpenRs(check, "select count(*) from t where id = 7 and name = 'new' and qty = 5", false, 1);
    EXPECT_EQ(fnGetField(check, "count(*)"), "1");
}

TEST_F(RecordsetTest, NumericFieldRefusesText) {
    Recordset rs;
    fnAddNewRs(rs, "select * from t where id = 1", 1);
    std::string err;
    // Text that is no number is refused: the call returns false and fills err when a pointer is
    // passed.
    EXPECT_FALSE(fnSetField(rs, "qty", "abc", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(fnSetField(rs, "qty", "1,200"));  // separators are read as the number
    EXPECT_EQ(rs.integer("qty"), 1200);
}

TEST_F(RecordsetTest, OutsideTextIsStoredAndFoundAsItIs) {
    // The texts carry a quote, a semicolon with a comment marker, quotes with & and brackets, or
    // the LIKE wildcards % and _; bound as parameters they must be stored and matched by = exactly
    // as given.
    const std::string tricky[] = {"O'Brien", "a'; delete from t; --", "--", "\"quoted\" & [b]", "100%_x"};
    // Ids from 100 up cannot collide with the fixture's ids 1 to 3.
    int id = 100;
    for (const auto& text : tricky) {
        Recordset rs;
        fnAddNewRs(rs, "select * from t where name = ?", 1, {Value(text)});
        ASSERT_TRUE(rs.isNewRow()) << text;
        ASSERT_TRUE(fnSetField(rs, "id", std::to_string(id++)));
        ASSERT_TRUE(fnSetField(rs, "name", text));
        ASSERT_EQ(fnUpdateRs(rs), "") << text;
        Recordset found;
        fnOpenRs(found, "select name from t where name = ?", false, 1, {Value(text)});
        ASSERT_EQ(found.recordCount(), 1) << text;
        EXPECT_EQ(fnGetField(found, "name"), text);
        // clsDbClass runs the same text through its routines: after the update RecCnt reports one
        // row, DbSql reads the memo back, and DbSqlEdit finds the existing row instead of a new
        // one.
        clsDbClass db;
        ASSERT_TRUE(db.OpenDb());
        ASSERT_TRUE(db.DbSqlExec("update t set memo = ? where name = ?", {Value(text), Value(text)}));
        EXPECT_EQ(db.RecCnt(), 1);
        Recordset r2;
        ASSERT_TRUE(db.DbSql("select memo from t where memo = ?", r2, {Value(text)}));
        EXPECT_EQ(r2.text("memo"), text);
        ASSERT_TRUE(db.DbSqlEdit("select * from t where memo = ?", r2, {Value(text)}));
        ASSERT_FALSE(r2.isNewRow()) << text;
        db.CloseDb();
        Recordset r3;
        // Concatenation with & still runs with bound values, and its column is the first unnamed
        // one, hence Expr1000.
        EXPECT_EQ(fnExecSql(r3, "select memo & '|' from t where name = ? and memo = ?", 1, {Value(text), Value(text)}),
                  "");
        EXPECT_EQ(fnGetField(r3, "Expr1000"), text + "|");
    }
    Recordset all;
    fnOpenRs(all, "select count(*) from t", false, 1);
    // Each of the five texts added one row to the fixture's three.
    EXPECT_EQ(fnGetField(all, "count(*)"), std::to_string(3 + std::size(tricky)));
}

TEST_F(RecordsetTest, ReferenceErrorShowsStatementAndLeavesAnEmptyRecordset) {
    Recordset rs;
    // A statement naming an unknown column shows one critical message: a fixed heading, a blank
    // line and the statement, with the engine's description in the title.
    fnOpenRs(rs, "select nosuch from t", false, 1);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, "データ参照エラーです。\n\nselect nosuch from t");
    EXPECT_EQ(prompts_->shown[0].icon, MsgIcon::Critical);
    EXPECT_NE(prompts_->shown[0].title.find("nosuch"), std::string::npos);  // the engine's description
    // After the failure the recordset is still open and at its end rather than closed.
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    // Two statements in one text are refused rather than run.
    Recordset x;
    // A non-empty return is the error; the count of 3 below shows neither delete ran.
    EXPECT_NE(fnExecSql(x, "delete from t where id = 1; delete from t", 1), "");
    fnOpenRs(x, "select count(*) from t", false, 1);
    EXPECT_EQ(fnGetField(x, "count(*)"), "3");
}

TEST_F(RecordsetTest, ClsDbClassReportsAndCopiesTheFailingStatement) {
    std::string copied;
    // The hook receives each text the class copies to the clipboard; it refers to the local
    // copied, so it is reset before the test returns.
    setClipboardHook([&](const std::string& s) { copied = s; });
    clsDbClass db;
    ASSERT_TRUE(db.OpenDb());
    EXPECT_EQ(db.ErrMsg(), "");
    Recordset rs;
    // The bound 20 matches qty 20 and 30, so RecCnt is 2.
    ASSERT_TRUE(db.DbSql("select * from t where qty >= ?", rs, {Value(20)}));
    EXPECT_EQ(db.RecCnt(), 2);
    // A failing select returns false, copies its statement and leaves the description in ErrMsg.
    EXPECT_FALSE(db.DbSql("select bad from t", rs));
    EXPECT_EQ(copied, "select bad from t");
    EXPECT_FALSE(db.ErrMsg().empty());
    EXPECT_TRUE(prompts_->shown.empty());  // the class never shows messages
    copied.clear();
    EXPECT_FALSE(db.DbSqlExec("update bad set x = 1"));
    EXPECT_EQ(copied, "");  // only DbSql copies
    // Id 50 does not exist, so DbSqlEdit succeeds with a new row.
    ASSERT_TRUE(db.DbSqlEdit("select * from t where id = ?", rs, {Value(50)}));
    EXPECT_TRUE(rs.isNewRow());
    setClipboardHook(nullptr);
}

TEST_F(RecordsetTest, TransactionsCommitOrLeaveNothing) {
    clsDbClass db;
    ASSERT_TRUE(db.OpenDb());
    // The delete reports all three rows, yet after RollbackTns all three remain.
    ASSERT_TRUE(db.BeginTns());
    ASSERT_TRUE(db.DbSqlExec("delete from t"));
    EXPECT_EQ(db.RecCnt(), 3);
    ASSERT_TRUE(db.RollbackTns());
    Recordset rs;
    fnOpenRs(rs, "select count(*) from t", false, 1);
    EXPECT_EQ(fnGetField(rs, "count(*)"), "3");
    {
        // A Transaction destroyed without commit undoes its work; after commit the delete of id 1
        // stays, leaving 2 rows.
        Transaction tx(*gcnData);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(execSimple(*gcnData, "delete from t where id = 1"));
    }  // no commit: rolled back
    fnOpenRs(rs, "select count(*) from t", false, 1);
    EXPECT_EQ(fnGetField(rs, "count(*)"), "3");
    {
        Transaction tx(*gcnData);
        ASSERT_TRUE(execSimple(*gcnData, "delete from t where id = 1"));
        ASSERT_TRUE(tx.commit());
    }
    fnOpenRs(rs, "select count(*) from t", false, 1);
    EXPECT_EQ(fnGetField(rs, "count(*)"), "2");
}

// Another program's view of the file.
std::shared_ptr<Connection> otherConnection(const TempHome& home) {
    // A second connection to the same data1.dat, which sees only what has been committed to the
    // file; a failed open is recorded and the connection still returned.
    auto c = makeConnection("");
    std::string err;
    if (!c->open("provider=SQLite;Data Source=" + home.file("data1.dat"), err)) ADD_FAILURE() << err;
    return c;
}

// Returns -1, after recording a failure, when the query fails or yields no row.
int64_t countRows(Connection& c) {
    QueryResult r;
    std::string err;
    if (!c.execute("select count(*) from t", {}, r, err) || r.rows.empty()) {
        ADD_FAILURE() << err;
        return -1;
    }
    return r.rows[0][0].toInt();
}

TEST_F(RecordsetTest, TransactionsInsideAGroupAreItsSavepointsAndReachTheDiskWithIt) {
    auto other = otherConnection(home_);
    std::string err;
    {
        // Inside an open group each Transaction acts as a savepoint of the group's one
        // transaction.
        CommitGroup group(*gcnData, 3600, 2);
        ASSERT_TRUE(group.open(err)) << err;
        {
            Transaction unit(*gcnData);
            ASSERT_TRUE(unit.ok()) << unit.error();
            ASSERT_TRUE(execSimple(*gcnData, "delete from t where id = 1"));
            ASSERT_TRUE(unit.commit()) << unit.error();
        }
        // After a committed unit unitDone is false; after the unit dropped without commit it is
        // true.
        EXPECT_FALSE(group.unitDone());
        {
            Transaction unit(*gcnData);
            ASSERT_TRUE(execSimple(*gcnData, "delete from t where id = 2"));
        }  // this unit fails: only its own work is undone
        EXPECT_TRUE(group.unitDone());
        // Id 1 stays deleted and id 2 is restored, so this connection counts 2 inside the
        // still-open transaction while the other connection still sees 3.
        EXPECT_EQ(countRows(*gcnData), 2);
        EXPECT_TRUE(gcnData->inTransaction());
        EXPECT_EQ(countRows(*other), 3);  // nothing is on the disk before the group's commit
        ASSERT_TRUE(group.commit(err)) << err;
        EXPECT_FALSE(gcnData->inTransaction());
    }
    // Only the group's commit made the deletion of id 1 visible to the other connection.
    EXPECT_EQ(countRows(*other), 2);
    {
        // The unit commits its delete of every row, but the group is destroyed without commit, so
        // both connections still count 2 and no transaction stays open.
        CommitGroup group(*gcnData);
        ASSERT_TRUE(group.open(err)) << err;
        Transaction unit(*gcnData);
        ASSERT_TRUE(execSimple(*gcnData, "delete from t"));
        ASSERT_TRUE(unit.commit());
    }  // the group was dropped without its commit
    EXPECT_FALSE(gcnData->inTransaction());
    EXPECT_EQ(countRows(*gcnData), 2);
    EXPECT_EQ(countRows(*other), 2);
}

TEST_F(RecordsetTest, KeptStatementsFollowTheSchemaAndOtherWriters) {
    // The same text is run again after each change, so a kept statement must not return stale
    // columns or miss rows.
    const std::string select = "select * from t where id = ?";
    Recordset rs;
    fnOpenRs(rs, select, false, 1, {Value(1)});
    ASSERT_FALSE(rs.eof());
    std::string err;
    ASSERT_TRUE(gcnData->executeScript("alter table t add column extra integer default 7", err)) << err;
    // The added column, with its default 7, appears when the same select runs again.
    fnOpenRs(rs, select, false, 1, {Value(1)});
    EXPECT_EQ(fnGetField(rs, "extra"), "7");

    auto other = otherConnection(home_);
    // A row written by another connection must be found by the statement run again on gcnData.
    ASSERT_TRUE(execSimple(*other, "insert into t (id, name) values (9, 'z')", {}, &err)) << err;

    // More distinct statements than are kept: every one still runs right.
    for (int i = 0; i < 700; ++i) {
        QueryResult q;
        // Each text differs by its number and ? is bound to 1, so the single value must be i + 1;
        // for i = 699 that is 700.
        ASSERT_TRUE(gcnData->execute("select ? + " + std::to_string(i), {Value(1)}, q, err)) << err;
        ASSERT_EQ(q.rows.at(0).at(0).toInt(), i + 1);
    }
    // The select first run at the start still finds the other connection's row.
    fnOpenRs(rs, select, false, 1, {Value(9)});
    EXPECT_EQ(fnGetField(rs, "name"), "z");
}

TEST(JetDialect, TranslatesOutsideLiteralsOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"delete * from cdai where denno = 5", "delete from cdai where denno = 5"},
        {"  DELETE  *  FROM jyumei", "delete from jyumei"},
        {"select a & 'x&y' & b from t", "select a || 'x&y' || b from t"},
        {"select [top],left,hight from offset", "select \"top\",left,hight from offset"},
        {"select 'it''s [not] & here' from t", "select 'it''s [not] & here' from t"},
        {"select * from t where n = 'delete * from x'", "select * from t where n = 'delete * from x'"},
    };
    // 'delete *' loses its star, & becomes ||, a bracketed name becomes double-quoted, and the
    // keywords of the second case are lowercased with their spaces collapsed; text inside single
    // quotes, doubled quotes included, stays unchanged.
    for (const auto& c : cases) EXPECT_EQ(translateJetSql(c.in), c.out) << c.in;
}

TEST(JetDialect, NamesUnnamedColumnsInOrder) {
    // Names that are not plain column names, here max(code), the literal 1 and count(*), become
    // Expr1000, Expr1001 and Expr1002 in order; code and st stay.
    std::vector<std::string> names = {"code", "max(code)", "1", "st", "count(*)"};
    nameUnnamedColumns(names);
    EXPECT_EQ(names, (std::vector<std::string>{"code", "Expr1000", "Expr1001", "st", "Expr1002"}));
}

}  // namespace
}  // namespace momiji::data
