// The report object: properties, the handler order of a batch, the values a
// report puts into its controls per record, offsets, and page building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/db.h"
#include "printing/report/layout_file.h"
#include "printing/report/report.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::report;

namespace {

// A label report as the label batch writes them: one page per slip, the
// consignee from the batch statement, the slips it printed recorded at the end.
class TestYamatoLabel : public Report {
public:
    using Report::Report;
    // calls logs each handler in the order the engine runs them; seen collects the denno of every
    // formatted detail.
    std::vector<std::string> calls;
    std::vector<int64_t> seen;

protected:
    // Shifts the detail 1.5 mm down and 2.0 mm left before any record is read; the offsets test
    // below checks the result.
    void onReportStart() override {
        calls.push_back("start");
        applyOffsets(SectionKind::Detail, 1.5, -2.0);
    }
    bool onFetchData() override {
        calls.push_back("fetch");
        return Report::onFetchData();
    }
    void onPageHeaderFormat() override { calls.push_back("header"); }
    void onDetailFormat() override {
        calls.push_back("detail");
        auto& rs = dataSource();
        std::string zip;
        // Hyphens are dropped, so 123-4567 and 5300001 both give seven digits; a digit missing at
        // the end leaves its control empty.
        for (char c : rs.text("zip"))
            if (c != '-') zip += c;
        for (int i = 0; i < 7; ++i)
            setText("txtZip" + std::to_string(i + 1), i < static_cast<int>(zip.size()) ? zip.substr(i, 1) : "");
        setText("txtAdr1", rs.text("adr1"));
        setText("txtName", rs.text("name"));
        // An empty phone falls back to the mobile number.
        setText("txtTel", rs.text("tel").empty() ? rs.text("keitai") : rs.text("tel"));
        // sday arrives as text such as 20240305 and is cut into 2024, 03 and 05.
        const std::string sday = rs.text("sday");
        setText("lblNen", sday.substr(0, 4));
        setText("lblTuki", sday.substr(4, 2));
        setText("lblHi", sday.substr(6, 2));
        seen.push_back(rs.integer("denno"));
    }
    void onPageFooterFormat() override { calls.push_back("footer"); }
    // Slips are recorded as printed only here, so a run that never reaches the end handler reports
    // none.
    void onReportEnd() override {
        calls.push_back("end");
        for (auto d : seen) addPrinted(d);
    }
};

// Stands in for the printer: prepare answers like the printer dialog and counts its calls, output
// keeps a copy of the document and can fail with a set message.
class RecordingSink : public ReportSink {
public:
    bool answer = true;
    bool failOutput = false;
    int prepared = 0;
    ReportDocument doc;
    bool prepare(const Report&) override {
        ++prepared;
        return answer;
    }
    bool output(const ReportDocument& d, std::string& err) override {
        doc = d;
        if (failOutput) err = "printer went away";
        return !failOutput;
    }
};

class ReportWithData : public ::testing::Test {
protected:
    test::TempHome home;
    void SetUp() override {
        // Creates the data folder under the temporary home and opens database 1, which batch()
        // reads as well.
        home.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        data::Recordset rs;
        auto exec = [&](const std::string& sql, const data::Params& p) {
            ASSERT_EQ(data::fnExecSql(rs, sql, 1, p), "") << sql;
        };
        const char* ins = "insert into member (code,zip,adr1,name,tel,keitai) values (?,?,?,?,?,?)";
        // Member codes are padded with leading spaces; the slips' omcode uses the same strings so
        // the join in batch() matches.
        exec(ins, {data::Value("           1"), data::Value("123-4567"), data::Value("東京都千代田区丸の内１－２－３"),
                   data::Value("山田　太郎"), data::Value("03-1234-5678"), data::Value("")});
        exec(ins, {data::Value("           2"), data::Value("5300001"), data::Value("大阪府大阪市北区梅田"),
                   data::Value("鈴木　花子"), data::Value(""), data::Value("090-1111-2222")});
        // Every slip has hcode 11 and oflag 0, so all three pass the batch filter; 102 and 103 go
        // to the second member on the same day.
        const char* slip = "insert into jyuden (denno,denku,sday,hcode,oflag,mcode,omcode) values (?,0,?,11,0,?,?)";
        exec(slip, {data::Value(int64_t{101}), data::Value(int64_t{20240305}), data::Value("           1"), data::Value("           1")});
        exec(slip, {data::Value(int64_t{102}), data::Value(int64_t{20240306}), data::Value("           1"), data::Value("           2")});
        exec(slip, {data::Value(int64_t{103}), data::Value(int64_t{20240306}), data::Value("           1"), data::Value("           2")});
    }
    static data::Recordset batch() {
        data::Recordset rs;
        // Rows come in sday, then denno order, so the run sees 101, 102, 103.
        data::fnOpenRs(rs,
                       "select d.denno as denno,m.zip as zip,m.adr1 as adr1,m.name as name,m.tel as tel,"
                       "m.keitai as keitai,sday from jyuden d,member m where d.omcode = m.code"
                       " and d.hcode = 11 and d.oflag = 0 order by d.sday,d.Denno",
                       false, 1);
        return rs;
    }
    static ReportLayout yamato() {
        ReportLayout l;
        std::string err;
        EXPECT_TRUE(loadLayout("rptOkuriYamato", l, err)) << err;
        return l;
    }
};

TEST_F(ReportWithData, EachSlipFillsItsOwnLabelPage) {
    TestYamatoLabel rpt(yamato());
    rpt.setDataSource(batch());
    RecordingSink sink;
    RunResult r = runReport(rpt, sink);
    ASSERT_TRUE(r.done()) << r.error;
    // Three slips give three pages, one per record.
    ASSERT_EQ(sink.doc.pages.size(), 3u);
    EXPECT_EQ(r.pages, 3);
    EXPECT_EQ(sink.doc.caption, "ヤマト送り状");

    const ReportPage& p1 = sink.doc.pages[0];
    const char* zip1[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p1.find("txtZip" + std::to_string(i + 1))->text, zip1[i]);
    EXPECT_EQ(p1.find("txtName")->text, "山田　太郎");
    EXPECT_EQ(p1.find("txtTel")->text, "03-1234-5678");
    EXPECT_EQ(p1.find("lblNen")->text, "2024");
    EXPECT_EQ(p1.find("lblTuki")->text, "03");
    EXPECT_EQ(p1.find("lblHi")->text, "05");

    const ReportPage& p2 = sink.doc.pages[1];
    EXPECT_EQ(p2.find("txtName")->text, "鈴木　花子");
    EXPECT_EQ(p2.find("txtTel")->text, "090-1111-2222");  // mobile when the phone is empty
    // The fourth digit of 5300001.
    EXPECT_EQ(p2.find("txtZip4")->text, "0");
    EXPECT_EQ(p2.find("lblHi")->text, "06");

    EXPECT_EQ(r.printed, (std::vector<int64_t>{101, 102, 103}));
    // The last record's values stay on the report object after the run.
    EXPECT_EQ(rpt.text("txtName"), "鈴木　花子");
}

TEST_F(ReportWithData, HandlersRunInTheEngineOrder) {
    TestYamatoLabel rpt(yamato());
    rpt.setDataSource(batch());
    RecordingSink sink;
    ASSERT_TRUE(runReport(rpt, sink).done());
    // Each page begins with a fetch that finds a record; the fourth fetch finds none and only the
    // end handler follows. prepare is asked once for the whole run.
    const std::vector<std::string> expect = {
        "start", "fetch", "header", "detail", "footer",  // one label per page
        "fetch", "header", "detail", "footer",
        "fetch", "header", "detail", "footer",
        "fetch", "end"};
    EXPECT_EQ(rpt.calls, expect);
    EXPECT_EQ(sink.prepared, 1);
}

TEST_F(ReportWithData, CancelledPrinterDialogBuildsNothingAndRunsNoEndHandler) {
    TestYamatoLabel rpt(yamato());
    rpt.setDataSource(batch());
    RecordingSink sink;
    sink.answer = false;
    RunResult r = runReport(rpt, sink);
    EXPECT_TRUE(r.cancelled());
    EXPECT_TRUE(r.printed.empty());
    // onReportStart runs before the sink is asked, and no further handler runs after a refusal.
    EXPECT_EQ(rpt.calls, std::vector<std::string>{"start"});
    EXPECT_FALSE(rpt.ended());
    EXPECT_TRUE(sink.doc.pages.empty());
}

TEST_F(ReportWithData, FailedOutputIsReportedAsFailure) {
    TestYamatoLabel rpt(yamato());
    rpt.setDataSource(batch());
    RecordingSink sink;
    sink.failOutput = true;
    RunResult r = runReport(rpt, sink);
    EXPECT_EQ(r.status, RunStatus::Failed);
    // The sink's error text comes back unchanged in the result.
    EXPECT_EQ(r.error, "printer went away");
}

TEST_F(ReportWithData, OffsetsMoveEveryControlOfTheSectionOnly) {
    const ReportLayout before = yamato();
    TestYamatoLabel rpt(yamato());
    rpt.setDataSource(batch());
    rpt.start();  // applies top 1.5 mm, left -2.0 mm to the detail
    const auto& a = before.section(SectionKind::Detail).controls;
    const auto& b = rpt.layout().section(SectionKind::Detail).controls;
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 40u);
    for (size_t i = 0; i < a.size(); ++i) {
        // Layout units are 56.7 per mm: left -2.0 mm gives -113.4 and top 1.5 mm gives 85.05,
        // while widths stay as they were.
        EXPECT_NEAR(b[i].left, a[i].left - 113.4, 1e-9) << a[i].name;
        EXPECT_NEAR(b[i].top, a[i].top + 85.05, 1e-9) << a[i].name;
        EXPECT_DOUBLE_EQ(b[i].width, a[i].width);
    }
    // The start handler runs once however often start is called.
    rpt.start();
    // Still shifted once: a second shift would give -226.8.
    EXPECT_NEAR(rpt.control("txtZip1")->left, before.find("txtZip1")->left - 113.4, 1e-9);
}

// Property names match in any case; the value set by setDenno reads back both as text and as an
// integer.
TEST(Report, PropertiesAreCaseInsensitiveWithTypedAccess) {
    Report r{ReportLayout{}};
    r.setDenno(12345678);
    EXPECT_EQ(r.property("DENNO"), "12345678");
    EXPECT_EQ(r.intProperty("denno"), 12345678);
    r.setDennoAt(3, 77);
    EXPECT_EQ(r.dennoAt(3), 77);
    EXPECT_EQ(r.dennoAt(4), 0);  // unset: blank position
    // An empty string reads back as denno 0, like an unset position.
    r.setProperty("Denno2", "");
    EXPECT_EQ(r.dennoAt(2), 0);
    // -1 counts as true.
    r.setProperty("RePrint", "-1");
    EXPECT_TRUE(r.rePrint());
    r.setMail(false);
    EXPECT_FALSE(r.mail());
    // false is stored as 0.
    EXPECT_EQ(r.property("Mail"), "0");
    r.setTitleKbn(2);
    r.setDenku(0);
    EXPECT_EQ(r.titleKbn(), 2);
    // hasProperty is true only for names that were set; denku set to 0 still counts.
    EXPECT_TRUE(r.hasProperty("denku"));
    EXPECT_FALSE(r.hasProperty("Hcode"));
}

TEST(Report, ValueForAControlTheLayoutLacksIsRememberedNotLost) {
    ReportLayout l;
    std::string err;
    // A one-field layout: txtA is the only control in the detail.
    ASSERT_TRUE(parseLayout("report r\nsection Detail height=100\n field txtA left=0 top=0 width=1 height=1\n", l, err));
    Report r(std::move(l));
    r.setText("txtA", "x");
    r.setText("txtMissing", "y");
    // The unknown name is set twice but listed once; the lookup of txtA below ignores case.
    r.setText("txtMissing", "z");
    EXPECT_EQ(r.text("txta"), "x");
    EXPECT_EQ(r.missingControls(), std::vector<std::string>{"txtMissing"});
}

// A delivery note: goods lines stack in the detail until the page is full;
// every page gets its header and footer.
class LinesReport : public Report {
public:
    LinesReport(ReportLayout l, int lines) : Report(std::move(l)), lines_(lines) {}
    std::vector<int> footerPages;

protected:
    // True exactly lines_ times with n_ running from 1 to lines_; there is no record source.
    bool onFetchData() override { return n_ < lines_ && ++n_ > 0; }
    void onPageHeaderFormat() override { setText("lblTitle", "納品書"); }
    void onDetailFormat() override { setText("txtGname", "商品" + std::to_string(n_)); }
    void onPageFooterFormat() override {
        footerPages.push_back(pageNumber());
        setText("txtPage", std::to_string(pageNumber()));
    }

private:
    int lines_;
    int n_ = 0;
};

TEST(Report, DetailsStackUntilThePageIsFull) {
    ReportLayout l;
    std::string err;
    ASSERT_TRUE(loadLayout("rptNouhinA4v2", l, err)) << err;
    const PageSetup pg = l.page;
    const double headerH = l.section(SectionKind::PageHeader).height;
    const double footerH = l.section(SectionKind::PageFooter).height;
    const double lineH = l.section(SectionKind::Detail).height;
    // Detail lines that fit on a page: paper height less both margins, header and footer, divided
    // by the detail height and rounded down.
    const int perPage = static_cast<int>((pg.paperHeight - pg.marginTop - pg.marginBottom - headerH - footerH) / lineH);
    ASSERT_GT(perPage, 5);

    // Three lines more than fit force exactly one further page holding those three.
    LinesReport rpt(std::move(l), perPage + 3);
    RecordingSink sink;
    ASSERT_TRUE(runReport(rpt, sink).done());
    ASSERT_EQ(sink.doc.pages.size(), 2u);
    EXPECT_EQ(rpt.footerPages, (std::vector<int>{1, 2}));
    const auto first = sink.doc.pages[0].findAll("txtGname");
    const auto second = sink.doc.pages[1].findAll("txtGname");
    ASSERT_EQ(static_cast<int>(first.size()), perPage);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(first.front()->text, "商品1");
    EXPECT_EQ(second.back()->text, "商品" + std::to_string(perPage + 3));
    // Lines are placed one below the other from under the page header.
    EXPECT_NEAR(first[1]->top - first[0]->top, lineH, 1e-9);
    // Page 2 starts right under the header; 0.5 × 56.7 and 30 × 56.7 are txtGname's place inside
    // the detail, 0.5 mm down and 30 mm in.
    EXPECT_NEAR(second[0]->top, pg.marginTop + headerH + 0.5 * 56.7, 1e-9);
    EXPECT_NEAR(second[0]->left, pg.marginLeft + 30 * 56.7, 1e-9);
    // Header and footer on each page, footer at the bottom margin.
    for (const auto& p : sink.doc.pages) {
        EXPECT_EQ(p.find("lblTitle")->text, "納品書");
        // The footer's top is the bottom margin less its height, and txtFooter1 sits 27 mm below
        // that at 56.7 units per mm.
        EXPECT_NEAR(p.find("txtFooter1")->top, pg.paperHeight - pg.marginBottom - footerH + 27 * 56.7, 1e-9);
    }
    EXPECT_EQ(sink.doc.pages[1].find("txtPage")->text, "2");
}

TEST(Report, HiddenControlsAndSectionsAreNotPlaced) {
    ReportLayout l;
    std::string err;
    ASSERT_TRUE(parseLayout("report r\n"
                            "section PageHeader height=100 visible=no\n field hA left=0 top=0 width=1 height=1\n"
                            "section Detail height=100\n field a left=0 top=0 width=1 height=1\n"
                            " field b left=0 top=0 width=1 height=1\n",
                            l, err));
    Report r(std::move(l));
    // Hides field b at run time, leaving a as the only visible detail control.
    r.setVisible("b", false);
    RecordingSink sink;
    ASSERT_TRUE(runReport(r, sink).done());
    ASSERT_EQ(sink.doc.pages.size(), 1u);  // no record source: exactly one pass
    // hA is left out because its section is hidden, b because the control itself is.
    ASSERT_EQ(sink.doc.pages[0].controls.size(), 1u);
    EXPECT_EQ(sink.doc.pages[0].controls[0].name, "a");
}

TEST_F(ReportWithData, EmptyRecordSetPrintsNoPage) {
    TestYamatoLabel rpt(yamato());
    data::Recordset rs;
    // A query that matches no slip; its columns are never read because no detail is formatted.
    data::fnOpenRs(rs, "select * from jyuden where denno = -1", false, 1);
    rpt.setDataSource(std::move(rs));
    RecordingSink sink;
    RunResult r = runReport(rpt, sink);
    // An empty run still counts as done, with no pages and nothing printed.
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.pages, 0);
    EXPECT_TRUE(r.printed.empty());
}

}  // namespace
