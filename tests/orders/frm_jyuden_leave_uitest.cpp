// A key acts on what the screen shows: a value typed into a field and
// recorded at once (F5 in the field, or 記録 where the key mask has no F5)
// stores the same slip, after the same questions, as when the field was left
// first.
#include "jyuden_screen_fixture.h"

#include "common/dates.h"
#include "lookups/zip_fixture.h"

namespace momiji::orders::test {
namespace {

using data::Value;

// Adds to the order-screen fixture what the leave-or-record comparison needs: zip data so the zip
// cases can fill addresses, a shop setting, a saved copy of the member table, and prompts answered
// by their button set.
class JyudenLeaveTest : public JyudenScreenTest {
protected:
    void SetUp() override {
        JyudenScreenTest::SetUp();
        momiji::test::writeZipFixture(home_);
        momiji::test::setShop(home_, "1000001", 1);
        // Recording a slip can rewrite member rows (the zip cases store zip and address there), so
        // this copy of member as it stands after setup lets every pass start from the same
        // customers.
        exec("create table keep_member as select * from member");
        // Every question is answered Yes, every notice OK.
        prompts_->answerFor = [](const momiji::test::ShownMessage& m) {
            // Answering by button set rather than from a queued list means both passes of a case
            // can meet a different number of questions without running out of answers; the
            // questions themselves are compared at the end of each case.
            return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel ? kAnsYes : kAnsOk;
        };
    }

    // A stored slip of today: 佐藤 orders, 高橋 receives, Yu-Pack with a
    // delivery time, two goods lines.
    static void insertSlip(int64_t n) {
        const int today = todayYmd();
        // The slip is dated today on jday, sday and nday, with '2' ordering and '3' receiving
        // (codes right-aligned to 12 characters). Its totals match the two lines below: goods 2 ×
        // 1000 + 1 × 1500 = 3500 in ttotal, 350 in stax, 3850 in total.
        exec("insert into jyuden (denno, denku, jday, sday, nday, hday, haiday, htime, cday, baitai, jcode, pcode, "
             "mcode, omcode, okurino, hcode, rcode, chcode, hakosaizu, saizu, stax, utax, total, ttotal, uttotal, "
             "httotal, gtotalzn, souryouzn, tesuuzn, nebikizn, taxtotal, sout, nout, gift, sdate) values "
             "(?, 0, ?, ?, ?, 0, 0, 1, 0, 0, 1, 3, '           2', '           3', '', 1, 1, 99, 60, 2000, "
             "350, 0, 3850, 3500, 0, 0, 3500, 0, 0, 0, 350, 1, 0, 0, '2024/01/01 10:00:00')",
             {Value(static_cast<long long>(n)), Value(today), Value(today), Value(today)});
        const struct {
            int line;
            const char* gcode;
            int suu, tanka;
        } lines[] = {{1, "G0001", 2, 1000}, {2, "G0004", 1, 1500}};
        for (const auto& l : lines) {
            const int amount = l.suu * l.tanka;
            // The tax-included values are the plain ones times 11/10 and the tax parts are the
            // plain ones / 10, in integer arithmetic: unit 1000 gives 1100 and 100, amount 2000
            // gives 2200 and 200.
            exec("insert into jyumei (denno, line, gcode, suu, tanka, total, taxkbn, stanka, weight, tintanka, "
                 "touttanka, taxtanka, tinmoney, toutmoney, taxmoney) values (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?)",
                 {Value(static_cast<long long>(n)), Value(l.line), Value(l.gcode), Value(l.suu), Value(l.tanka),
                  Value(amount), Value(l.tanka), Value(l.tanka * 11 / 10), Value(l.tanka / 10), Value(amount),
                  Value(amount * 11 / 10), Value(amount / 10)});
            // One cdai row of kind 0 per goods line, filed under the ordering customer on today.
            exec("insert into cdai (mcode, day, kubun, denno, line) values ('           2', ?, 0, ?, ?)",
                 {Value(today), Value(static_cast<long long>(n)), Value(l.line)});
        }
    }

    // What is stored for the slip and its two customers, without the slip
    // number and the save times.
    static std::string stored(int64_t n) {
        std::string out;
        const Value key(static_cast<long long>(n));
        // Appends a "== table" header and then one text line per row as name=value pairs. The
        // denno and sdate columns are skipped, so two slips with different numbers and save times
        // can compare equal.
        auto dump = [&](const std::string& table, const std::string& sql, const data::Params& params) {
            data::QueryResult r;
            std::string err;
            // EXPECT rather than ASSERT: a failed query is reported, but the header is still
            // written and the rest of the tables are still dumped.
            EXPECT_TRUE(data::gcnData->execute(sql, params, r, err)) << err;
            out += "== " + table + "\n";
            for (const auto& row : r.rows) {
                for (size_t c = 0; c < row.size(); ++c) {
                    if (r.names[c] == "denno" || r.names[c] == "sdate") continue;
                    out += r.names[c] + "=" + row[c].toText() + " ";
                }
                out += "\n";
            }
        };
        dump("jyuden", "select * from jyuden where denno = ?", {key});
        dump("jyumei", "select * from jyumei where denno = ? order by line", {key});
        dump("cdai", "select * from cdai where denno = ? order by kubun, line", {key});
        dump("gdai", "select * from gdai where denno = ? order by kubun, line", {key});
        dump("inmoney", "select * from inmoney where denno = ? order by nday", {key});
        // The two customers are read by code, not by slip. This makes any change the recording
        // makes to the customers part of the comparison.
        dump("member", "select * from member where code in ('           2', '           3') order by code", {});
        return out;
    }

    // Text typed over what a field holds, the focus staying in it.
    void typeOver(QWidget* w, const QString& text) {
        // Focus comes first so the field's own focus handling runs before any typing. Selecting
        // all makes the clicks replace the whole text instead of inserting at the cursor.
        focusOn(w);
        auto* f = qobject_cast<QLineEdit*>(w);
        // A failed ASSERT here only returns from this helper; the test goes on and reports the
        // failure.
        ASSERT_NE(f, nullptr);
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    // A date typed part by part; the focus ends in the day box.
    void typeDate(int field, int ymd) {
        // The value is cut as an eight-digit yyyymmdd string into 4, 2 and 2 characters. The field
        // number picks the txtYy_N, txtMm_N and txtDd_N trio.
        const QString d = QString::number(ymd);
        typeOver(edit(QStringLiteral("txtYy_%1").arg(field)), d.left(4));
        typeOver(edit(QStringLiteral("txtMm_%1").arg(field)), d.mid(4, 2));
        typeOver(edit(QStringLiteral("txtDd_%1").arg(field)), d.mid(6, 2));
    }
    void typeCell(int col, const QString& text) {
        screen_->fnSelMove2(1, col);
        settle();
        ASSERT_EQ(focused(), edit("txtEdit"));
        edit("txtEdit")->selectAll();
        QTest::keyClicks(edit("txtEdit"), text);
    }
};

TEST_F(JyudenLeaveTest, RecordingFromTheFieldStoresWhatLeavingItFirstStores) {
    const int today = todayYmd();
    struct Case {
        const char* field;
        std::function<void()> type;
        bool byButton;  // the key mask of the field has no F5: 記録 is clicked
        std::string check;   // what the typed value stored ("?" is the slip number)
        std::string expected;
    };
    // The ship-date and due-date cases type these same calls, so the expected text follows
    // whatever the calls return today.
    const std::string d = std::to_string(fnAddMonthDay(today, 0, 2, false));
    const std::string due = std::to_string(fnAddMonthDay(today, 1, 0, false));
    // Each check query takes the slip number as its only parameter. The ordering-customer zip
    // query selects by member code and binds the number only through "? > 0". The order-date case
    // expects stax to drop from the stored 350 to 280, which is 8 percent of the 3500 goods total
    // where 350 is 10 percent.
    const Case cases[] = {
        {"受注日", [this] { typeDate(kDateOrder, 20190930); }, false,
         "select jday || '/' || sday || '/' || stax from jyuden where denno = ?", "20190930/20190930/280"},
        {"出荷日", [&] { typeDate(kDateShip, fnAddMonthDay(today, 0, 2, false)); }, false,
         "select sday from jyuden where denno = ?", d},
        {"入金予定日", [&] { typeDate(kDateDue, fnAddMonthDay(today, 1, 0, false)); }, false,
         "select nday from jyuden where denno = ?", due},
        {"配達時間", [this] { typeOver(edit("txtHktime"), "3"); }, false,
         "select htime from jyuden where denno = ?", "3"},
        {"受注先の郵便番号", [this] { typeOver(edit("txtZip_0"), "100-0005"); }, false,
         "select zip || adr1 || adr2 from member where code = '           2' and ? > 0", "100-0005東京都千代田区丸の内"},
        {"送り先の郵便番号", [this] { typeOver(edit("txtZip_1"), "231-0001"); }, false,
         "select m.zip || '/' || chcode from jyuden, member m where m.code = omcode and denno = ?", "231-0001/2"},
        {"商品コード", [this] { typeCell(kColCode, "G0003"); }, true,
         "select gcode from jyumei where line = 1 and denno = ?", "G0003"},
        {"数量", [this] { typeCell(kColQty, "5"); }, true,
         "select suu from jyumei where line = 1 and denno = ?", "5"},
        {"単価", [this] { typeCell(kColPrice, "1234"); }, true,
         "select tanka from jyumei where line = 1 and denno = ?", "1234"},
    };
    // The ++n below gives every pass a slip of its own: 601 and 602 for the first case, 603 and
    // 604 for the next, and so on.
    int64_t n = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Both arrays are indexed by leaveFirst: 1 holds the pass that pressed Tab first, 0 the
        // pass that recorded straight from the field.
        std::string storedAfter[2];
        std::vector<std::string> asked[2];
        // The left-first pass runs first. Each pass restores member, stores a fresh slip and
        // reopens it, so the second pass does not see what the first recorded.
        for (int leaveFirst = 1; leaveFirst >= 0; --leaveFirst) {
            exec("delete from member");
            exec("insert into member select * from keep_member");
            insertSlip(++n);
            open(n);
            // The slip must open as a stored one; otherwise the two passes would compare new slips
            // instead of edits.
            ASSERT_EQ(text("lblDen"), "修正");
            // Cleared after opening so that asked holds only the questions raised by typing and
            // recording.
            prompts_->shown.clear();
            c.type();
            if (leaveFirst) press(Qt::Key_Tab);
            // Fields whose key mask has no F5 are recorded with the 記録 button. settle lets the
            // click's handling finish before the prompts are read.
            if (c.byButton) {
                QTest::mouseClick(child<QPushButton>("cmdOk"), Qt::LeftButton);
                settle();
            } else {
                press(Qt::Key_F5);
            }
            // Taken before the ASSERT so that the questions are kept even when the record message
            // is missing.
            asked[leaveFirst] = prompts_->texts();
            ASSERT_TRUE(wasShown("記録します")) << shownTexts();
            EXPECT_EQ(scalarText(c.check, {Value(static_cast<long long>(n))}), c.expected)
                << (leaveFirst ? "left first" : "recorded from the field");
            storedAfter[leaveFirst] = stored(n);
        }
        // Both the stored rows and the sequence of questions must match between leaving first and
        // recording from the field.
        EXPECT_EQ(storedAfter[0], storedAfter[1]);
        EXPECT_EQ(asked[0], asked[1]);
    }
}

}  // namespace
}  // namespace momiji::orders::test
