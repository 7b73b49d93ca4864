// The label batch without windows: what a carrier enables, the search
// statement and list, sheet positions, and printing runs with real reports
// and a real database: checks before printing, pre-numbered stock, and the
// self-numbered sheets that store each number as soon as the label is built.
#include <gtest/gtest.h>

#include <map>

#include "note_fixture.h"
#include "printing/okuri_batch.h"
#include "printing/okuri_number.h"
#include "printing/okuri_rows.h"

namespace momiji::printing::test {
namespace {

using momiji::test::sqlText;

// fnOkuriControls decides, per carrier code, which controls are enabled, which ninusi entry is
// preselected (−1 for none) and what the start box shows; 17 and 18 preset the start to 1 while
// the box itself stays disabled.
TEST(OkuriScreenRules, CarrierSelectsTheControls) {
    struct Case {
        int code;
        bool offset, test, ninusi, start;
        int ninusiIndex;
        const char* startText;
    };
    const Case cases[] = {
        {11, true, true, true, false, -1, ""},  {1, true, true, true, false, -1, ""},
        {23, true, true, true, false, -1, ""},  {3, false, false, true, true, -1, ""},
        {16, false, false, false, true, 1, ""}, {6, false, false, false, true, 1, ""},
        {17, false, false, false, false, 1, "1"}, {18, false, false, false, false, 1, "1"},
        {4, false, false, false, false, 1, ""}, {9, false, false, false, false, -1, ""},
        {2, false, false, true, true, -1, ""},
    };
    for (const Case& c : cases) {
        const OkuriControls s = fnOkuriControls(c.code);
        EXPECT_EQ(s.offset, c.offset) << c.code;
        EXPECT_EQ(s.testPrint, c.test) << c.code;
        EXPECT_EQ(s.ninusi, c.ninusi) << c.code;
        EXPECT_EQ(s.start, c.start) << c.code;
        EXPECT_EQ(s.ninusiIndex, c.ninusiIndex) << c.code;
        EXPECT_EQ(s.startText, c.startText) << c.code;
    }
}

TEST(OkuriScreenRules, StartPositionHeldToTheSheet) {
    struct Case {
        int code;
        const char* typed;
        const char* shown;
    };
    // Out-of-range positions fall back to 1: 16 keeps 4 but not 5 or 0, 15 keeps 2 but not 3, and
    // 6 drops 3. An empty box gives 1, and 11 keeps 7 as typed.
    const Case cases[] = {{16, "4", "4"}, {16, "5", "1"}, {16, "0", "1"}, {2, "3", "3"}, {15, "2", "2"},
                          {15, "3", "1"}, {6, "3", "1"},  {3, "", "1"},  {11, "7", "7"}};
    for (const Case& c : cases) EXPECT_EQ(fnOkuriStartText(c.code, c.typed), c.shown) << c.code << " " << c.typed;
}

TEST(OkuriScreenRules, SlipsDealtOverSheetsFromTheStartPosition) {
    using S = std::vector<OkuriSheet>;
    // The arguments are the slip numbers, the labels per sheet and the start position; each sheet
    // has four slots, and 0 marks an empty one. With four per sheet and start 3, slips 7 and 8
    // take slots 3 and 4, and 9 opens a second sheet.
    EXPECT_EQ(fnOkuriSheets({7, 8, 9}, 4, 3), (S{{0, 0, 7, 8}, {9, 0, 0, 0}}));
    EXPECT_EQ(fnOkuriSheets({7, 8, 9}, 2, 2), (S{{0, 7, 0, 0}, {8, 9, 0, 0}}));
    EXPECT_EQ(fnOkuriSheets({7, 8}, 2, 5), (S{{7, 8, 0, 0}}));  // outside the sheet: from the first
    EXPECT_EQ(fnOkuriSheets({7, 8}, 1, 1), (S{{7, 0, 0, 0}, {8, 0, 0, 0}}));
    // No slips give no sheets at all.
    EXPECT_TRUE(fnOkuriSheets({}, 4, 3).empty());
}

TEST(OkuriScreenRules, SearchStatementWithRangesInOrder) {
    OkuriSelection s;
    s.day1 = 20240531;
    s.day2 = 20240501;
    s.denno1 = 900;
    s.denno2 = 1;
    s.hcode = 11;
    s.reprint = true;
    // Both ranges are swapped into order and reprint selects oflag = 1. The join takes the address
    // from the delivery customer through omcode, and rows come in sday, denno order.
    EXPECT_EQ(fnOkuriSearchSql(s),
              "select d.denno as denno,m.zip as zip,m.adr1 as adr1,m.adr2 as adr2,m.adr3 as adr3,m.adr4 as adr4,"
              "m.name as name,m.tel as tel,m.keitai as ktel,d.okurino as okurino,otherkbn,otherno"
              "  from jyuden as d,member as m"
              " where d.omcode=m.code"
              "   and denno between 1 and 900"
              "   and denku = 0"
              "   and oflag = 1"
              "   and sday between 20240501 and 20240531"
              "   and hcode = 11"
              " order by sday,denno");
}

// Ports that answer like an operator who confirms everything.
class FakePorts : public OkuriPorts {
public:
    bool printerAnswer = true;
    int stopAfter = -1;  // stop pressed once this many are done
    int printerDialogs = 0;
    std::vector<report::ReportDocument> jobs;  // printed documents
    // The startSuite calls, recorded as program and arguments joined by a space.
    std::vector<std::string> suites;
    // The last okurino sent to the list for each slip.
    std::map<int64_t, std::string> list;
    // The statement passed to each askPrenumbered call.
    std::vector<std::string> prenumberedSql;
    // The busy calls in the order they were made.
    std::vector<bool> busyCalls;

    bool choosePrinter(const report::ReportDocument&) override {
        ++printerDialogs;
        return printerAnswer;
    }
    bool printDocument(const report::ReportDocument& doc, std::string&) override {
        jobs.push_back(doc);
        return true;
    }
    void preview(const report::ReportDocument&) override {}
    std::string chooseSaveFile(const std::string&, const std::string&) override { return {}; }
    bool writePdf(const report::ReportDocument&, const std::string&, std::string&) override { return false; }
    // Returns false once done reaches stopAfter; a negative stopAfter never stops the run.
    bool progress(int done, int) override { return stopAfter < 0 || done < stopAfter; }
    bool printOnDefault(const report::ReportDocument& doc, std::string&) override {
        jobs.push_back(doc);
        return true;
    }
    void busy(bool on) override { busyCalls.push_back(on); }
    void startSuite(const std::string& program, const std::string& args) override {
        suites.push_back(program + " " + args);
    }
    void setListOkurino(int64_t denno, const std::string& okurino) override { list[denno] = okurino; }
    bool askPrenumbered(const std::string& sql, int) override {
        prenumberedSql.push_back(sql);
        return true;
    }
};

class OkuriRunTest : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        // sokuno and eokuno bound the self-numbered range, and lastno is where the numbering
        // continues from; each label that is built updates it. The account fields are checked for
        // sheet 18 below.
        exec("update sysfile set name='もみじ商店', zip='600-0001', adr1='京都府', adr2='京都市', tel='075-000-0000',"
             " sokuno='123456789000', eokuno='123456789999', lastno='123456789046',"
             " acount1='01234', acount2='5', acount3='67890', kanyu='もみじ商店' where id=1");
        // Offset rows exist only for 11, 15, 16, 9 and 18, so 13 fails the offset check below.
        exec("insert into offset (kubun, code, top, left, hight) values (0, 11, 0, 0, 0), (0, 15, 0, 0, 0),"
             " (0, 16, 1.5, -1, 0), (0, 9, 0, 0, 0), (0, 18, 0, 0, 0)");
    }
    // Uses the May range and the same carrier code for the run and for its selection.
    OkuriRun runFor(int hcode, bool reprint = false) {
        OkuriRun r;
        r.hcode = hcode;
        r.sel.day1 = 20240501;
        r.sel.day2 = 20240531;
        r.sel.hcode = hcode;
        r.sel.reprint = reprint;
        r.sql = fnOkuriSearchSql(r.sel);
        return r;
    }
    static std::string okurino(int64_t denno) {
        return sqlText("select okurino from jyuden where denno=" + std::to_string(denno));
    }
    static int64_t oflag(int64_t denno) { return scalar("select oflag from jyuden where denno=" + std::to_string(denno)); }
    static std::string onPage(const report::ReportPage& page, const std::string& base, int position) {
        const report::ReportControl* c = page.find(fnSheetControl(base, position));
        return c ? c->text : "<none>";
    }
    FakePorts ports_;
};

// Carrier 16 numbers its own labels: each label gets the next number after lastno, which is stored
// on its slip and shown in groups of four digits.
TEST_F(OkuriRunTest, FourLabelSheetStartingAtPositionThree) {
    addSlip(31, "1", "2", 2, 20240510, 16);
    addSlip(32, "1", "3", 2, 20240510, 16);
    addSlip(33, "1", "2", 2, 20240511, 16);
    OkuriRun run = runFor(16);
    // Start 3 leaves slots 1 and 2 of the first sheet empty, so the three slips need two sheets.
    run.start = 3;
    prompts_->answers = {kAnsYes};  // the count question
    const OkuriRunResult r = fnRunOkuri(run, ports_);
    ASSERT_EQ(ports_.jobs.size(), 2u);
    const report::ReportPage& first = ports_.jobs[0].pages.at(0);
    EXPECT_EQ(onPage(first, "txtOkuriNo", 3), "1234-5678-9050");
    EXPECT_EQ(onPage(first, "txtOkuriNo", 4), "1234-5678-9061");
    for (int p : {1, 2}) {
        const report::ReportControl* c = first.find(fnSheetControl("txtOkuriNo", p));
        EXPECT_TRUE(!c || c->text.empty()) << p;
    }
    EXPECT_EQ(onPage(ports_.jobs[1].pages.at(0), "txtOkuriNo", 1), "1234-5678-9072");
    EXPECT_EQ(okurino(31), "123456789050");
    EXPECT_EQ(okurino(32), "123456789061");
    EXPECT_EQ(okurino(33), "123456789072");
    // lastno ends at the last number issued.
    EXPECT_EQ(sqlText("select lastno from sysfile where id=1"), "123456789072");
    EXPECT_EQ(r.numbered, (std::vector<int64_t>{31, 32, 33}));
    EXPECT_EQ(ports_.list.at(32), "123456789061");
    // The sheets mark their slips themselves: no update question.
    EXPECT_EQ(prompts_->shown.size(), 1u);
    for (int64_t d : {31, 32, 33}) EXPECT_EQ(oflag(d), 1) << d;
    // busy is switched on once for the run and off at its end.
    EXPECT_EQ(ports_.busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(OkuriRunTest, StoppedSheetBatchKeepsExactlyTheLabelsBuilt) {
    for (int64_t d = 41; d <= 45; ++d) addSlip(d, "1", "2", 2, 20240510, 15);
    ports_.stopAfter = 3;  // stop pressed while the third label is built
    prompts_->answers = {kAnsYes};
    const OkuriRunResult r = fnRunOkuri(runFor(15), ports_);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.numbered, (std::vector<int64_t>{41, 42, 43}));
    EXPECT_EQ(r.printed, (std::vector<int64_t>{41, 42, 43}));
    ASSERT_EQ(ports_.jobs.size(), 2u);  // the second sheet holds the third label only
    EXPECT_EQ(onPage(ports_.jobs[1].pages.at(0), "txtOkuriNo", 1), "1234-5678-9072");
    const report::ReportControl* blank = ports_.jobs[1].pages.at(0).find(fnSheetControl("txtOkuriNo", 2));
    EXPECT_TRUE(!blank || blank->text.empty());
    EXPECT_EQ(okurino(41), "123456789050");
    EXPECT_EQ(okurino(43), "123456789072");
    // The labels that were built are marked even though the run stopped; 44 and 45 keep no number
    // and keep oflag 0.
    for (int64_t d : {41, 42, 43}) EXPECT_EQ(oflag(d), 1) << d;
    for (int64_t d : {44, 45}) {
        EXPECT_EQ(oflag(d), 0) << d;
        EXPECT_EQ(okurino(d), "") << d;
    }
    // lastno stops at the third label's number.
    EXPECT_EQ(sqlText("select lastno from sysfile where id=1"), "123456789072");
}

TEST_F(OkuriRunTest, PrenumberedStockAsksForNumbersThenForMarking) {
    addSlip(52, "1", "2", 2, 20240511);
    addSlip(51, "1", "3", 2, 20240510);
    prompts_->answers = {kAnsYes, kAnsYes};  // count, update
    // Carrier 11 uses pre-numbered stock. The run shows one printer dialog and sends one job with
    // a page per slip, then calls askPrenumbered with the search statement, and only then asks the
    // update question that sets oflag.
    const OkuriRunResult r = fnRunOkuri(runFor(11), ports_);
    EXPECT_EQ(ports_.printerDialogs, 1);
    ASSERT_EQ(ports_.jobs.size(), 1u);
    EXPECT_EQ(ports_.jobs[0].pages.size(), 2u);
    EXPECT_EQ(r.printed, (std::vector<int64_t>{51, 52}));  // shipping date, then slip number
    ASSERT_EQ(ports_.prenumberedSql.size(), 1u);
    EXPECT_EQ(ports_.prenumberedSql[0], runFor(11).sql);
    const auto texts = prompts_->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "該当件数は2件です。印刷しますか？");
    EXPECT_EQ(texts[1], kOkuriUpdateQuestion);
    EXPECT_EQ(oflag(51), 1);
    EXPECT_EQ(oflag(52), 1);
}

TEST_F(OkuriRunTest, CancelledPrinterDialogOrNoAnswerLeavesSlipsAlone) {
    addSlip(61, "1", "3", 2, 20240510);
    // A cancelled printer dialog ends the run before any job, any prenumbered question or the
    // update question.
    ports_.printerAnswer = false;
    prompts_->answers = {kAnsYes};
    fnRunOkuri(runFor(11), ports_);
    EXPECT_TRUE(ports_.jobs.empty());
    EXPECT_TRUE(ports_.prenumberedSql.empty());
    EXPECT_EQ(prompts_->shown.size(), 1u);  // no update question
    ports_.printerAnswer = true;
    // Answering No to the update question still prints but leaves oflag at 0.
    prompts_->answers = {kAnsYes, kAnsNo};
    fnRunOkuri(runFor(11), ports_);
    EXPECT_EQ(ports_.jobs.size(), 1u);
    EXPECT_EQ(oflag(61), 0);
}

TEST_F(OkuriRunTest, ChecksBeforePrinting) {
    addSlip(71, "1", "3", 2, 20240510, 13);
    // No offsets for Sagawa.
    prompts_->answers = {};
    fnRunOkuri(runFor(13), ports_);
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{"余白設定が行われていません"}));
    // busy is never switched on when a check fails.
    EXPECT_TRUE(ports_.busyCalls.empty());

    // No range for the cash-on-delivery sheet: the settings program on screen 13.
    prompts_->shown.clear();
    // Carrier 18 has an offset row but no dsokuno range yet, so the settings program is started
    // with 13.
    fnRunOkuri(runFor(18), ports_);
    EXPECT_EQ(prompts_->texts(),
              (std::vector<std::string>{"この送り状ラベルを印刷する場合は、お問合わせ番号の範囲の入力が必要です"}));
    EXPECT_EQ(ports_.suites, (std::vector<std::string>{"kihonset.exe 13"}));

    // The account is missing for 18.
    exec("update sysfile set dsokuno='555500000000', deokuno='555599999999', acount2='' where id=1");
    prompts_->shown.clear();
    ports_.suites.clear();
    fnRunOkuri(runFor(18), ports_);
    EXPECT_EQ(ports_.suites, (std::vector<std::string>{"kihonset.exe 12"}));

    // Sender printing with an incomplete sender: told, settings opened, and printing goes on.
    exec("update sysfile set zip='' where id=1");
    OkuriRun run = runFor(11);
    // Sender printing with an empty sender zip shows the reminder and opens the settings with 6,
    // yet the run goes on to the count question. No May slip has carrier 11, so the count is 0.
    run.senderChoice = run.printSender = true;
    prompts_->shown.clear();
    ports_.suites.clear();
    prompts_->answers = {kAnsNo};  // the count question
    fnRunOkuri(run, ports_);
    ASSERT_EQ(prompts_->shown.size(), 2u);
    EXPECT_EQ(prompts_->shown[0].text,
              "ご依頼主を印刷する場合は、\n受注伝票の受注先又は、\nシステム設定のご依頼主の情報を印刷します\n"
              "ご依頼主の設定を確認してください");
    EXPECT_EQ(prompts_->shown[1].text, "該当件数は0件です。印刷しますか？");
    EXPECT_EQ(ports_.suites, (std::vector<std::string>{"kihonset.exe 6"}));
}

TEST_F(OkuriRunTest, ExternalLabelsGoToTheSuiteProgram) {
    // Carrier 9 is printed by an outside program. No prompts are shown, and the arguments carry
    // the dates and the slip range in order, 10 before 20.
    OkuriRun run = runFor(9, true);
    run.sel.denno1 = 20;
    run.sel.denno2 = 10;
    fnRunOkuri(run, ports_);
    EXPECT_EQ(ports_.suites, (std::vector<std::string>{"Lb008.exe 1 9 20240501 20240531 10 20 1"}));
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(OkuriRunTest, ManualNumber) {
    addSlip(81, "1", "3", 2, 20240510);
    std::string digits, err;
    // An empty entry, and an entry equal to the stored number once hyphens are removed, both leave
    // the slip Unchanged.
    EXPECT_EQ(fnStoreManualOkurino(81, "", "", digits, err), ManualOkurino::Unchanged);
    EXPECT_EQ(fnStoreManualOkurino(81, "400123456736", "4001-2345-6736", digits, err), ManualOkurino::Unchanged);
    // Text with a non-digit character is refused and nothing is stored.
    EXPECT_EQ(fnStoreManualOkurino(81, "", "4001-23x5", digits, err), ManualOkurino::NotNumeric);
    EXPECT_EQ(okurino(81), "");
    // A new number is stored without hyphens, returned in digits, and marks the slip with oflag 1.
    EXPECT_EQ(fnStoreManualOkurino(81, "", "4001-2345-6736", digits, err), ManualOkurino::Stored);
    EXPECT_EQ(digits, "400123456736");
    EXPECT_EQ(okurino(81), "400123456736");
    EXPECT_EQ(oflag(81), 1);
}

}  // namespace
}  // namespace momiji::printing::test
