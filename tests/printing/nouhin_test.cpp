// Delivery notes: what each control of the two note layouts receives from a
// slip, the selection of a run, the CSV export and the printed flags.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/cp932.h"
#include "printing/nouhin_batch.h"
#include "printing/nouhin_data.h"
#include "printing/print_shared.h"
#include "printing/rpt_nouhin.h"
#include "note_fixture.h"

namespace momiji::printing::test {
namespace {

// Loads a slip with fnLoadNoteSlip and passes it to fnNoteRows along with the texts for its
// payment code and note kind. The settings default is read at each call, so rows inserted into
// nouhin before a call take effect.
class NoteRows : public NoteData {
protected:
    NotePrintRows rowsOf(int64_t denno, NoteOptions opt = {}, NoteSettings st = fnLoadNoteSettings()) {
        NoteSlip slip;
        std::string err;
        EXPECT_TRUE(fnLoadNoteSlip(denno, slip, err)) << err;
        // Kind 0 is the note with amounts and kind 1 the note without them, the same values the
        // nouhin2 kubun column uses in the texts test.
        return fnNoteRows(slip, fnLoadNoteTexts(slip.pcode, opt.withAmounts ? 0 : 1), st, opt);
    }
};

TEST_F(NoteRows, OrdererAndDeliveryBlocksWithHonorifics) {
    addSlip(1, "1", "3", 1, 20240305);  // a person sent to another person
    // When the orderer and delivery codes are the same, the delivery block holds only ご注文者と同じ and
    // every other delivery field is empty.
    addSlip(2, "2", "2", 2, 20240305);  // a company sending to itself
    // The orderer's mail address is filled only when this option is set; slip 2 below uses the
    // default options and gets an empty txtJmail.
    NoteOptions mail;
    mail.mail = true;
    const NotePrintRows a = rowsOf(1, mail);
    EXPECT_EQ(a.header.at("txtJcode"), "1");
    // Codes are shown without the padding that code12 adds, and zip codes gain a leading 〒.
    EXPECT_EQ(a.header.at("txtJzip"), "〒100-0005");
    EXPECT_EQ(a.header.at("txtJadr1"), "東京都千代田区");
    EXPECT_EQ(a.header.at("txtJadr2"), "丸の内１－２－３");
    EXPECT_EQ(a.header.at("txtJname"), "山田　太郎 様");
    EXPECT_EQ(a.header.at("txtJtel"), "03-1234-5678");
    EXPECT_EQ(a.header.at("txtJmail"), "taro@example.jp");
    EXPECT_EQ(a.header.at("txtOcode"), "3");
    EXPECT_EQ(a.header.at("txtOzip"), "〒530-0001");
    EXPECT_EQ(a.header.at("txtOadr1"), "大阪府大阪市北区");
    EXPECT_EQ(a.header.at("txtOname"), "鈴木　花子 様");
    EXPECT_EQ(a.header.at("txtOtel"), "06-1111-2222");
    EXPECT_EQ(a.header.at("txtDenno"), "1");
    // jday comes from addSlip as the day before sday and is shown as yyyy/mm/dd.
    EXPECT_EQ(a.header.at("txtJday"), "2024/03/04");
    EXPECT_EQ(a.header.at("txtSday"), "2024/03/05");

    const NotePrintRows b = rowsOf(2);
    EXPECT_EQ(b.header.at("txtJname"), "株式会社もみじ商店 御中");
    EXPECT_EQ(b.header.at("txtJtel"), "090-2222-3333");  // no phone: the mobile one
    EXPECT_EQ(b.header.at("txtJmail"), "");              // Mail not set
    EXPECT_EQ(b.header.at("txtOname"), "ご注文者と同じ");
    for (const char* f : {"txtOcode", "txtOzip", "txtOadr1", "txtOadr2", "txtOadr3", "txtOadr4", "txtOtel"})
        EXPECT_EQ(b.header.at(f), "") << f;
}

TEST_F(NoteRows, TextsComeFromThePaymentMethodAndKindOfNote) {
    // nouhin2 rows are keyed by payment code and kind: kind 0 is the note with amounts, kind 1 the
    // note without.
    exec("insert into nouhin2 (code, kubun, title, header1, header12, footer1, footer5) values "
         "(1, 0, '納品書兼請求書', '郵便振替の店', '振替12行目', '振替フッター', '振替フッター5'),"
         "(1, 1, '納品書', '金額なしの店', '', '金額なしフッター', ''),"
         "(2, 0, '代引納品書', '代引の店', '', '代引フッター', '')");
    addSlip(1, "1", "3", 1, 20240305);
    addSlip(2, "1", "3", 2, 20240305);
    addSlip(3, "1", "3", 9, 20240305);  // no texts set for this method

    const NotePrintRows a = rowsOf(1);
    EXPECT_EQ(a.header.at("lblTitle"), "納品書兼請求書");
    EXPECT_EQ(a.header.at("txtNaire1"), "郵便振替の店");
    EXPECT_EQ(a.header.at("txtNaire12"), "振替12行目");
    EXPECT_EQ(a.footer.at("txtFooter1"), "振替フッター");
    EXPECT_EQ(a.footer.at("txtFooter5"), "振替フッター5");
    EXPECT_EQ(a.footer.at("txtNmemo1"), "のし付き");
    EXPECT_EQ(a.footer.at("txtNmemo2"), "午前着希望");

    NoteOptions plain;
    plain.withAmounts = false;
    const NotePrintRows b = rowsOf(1, plain);
    EXPECT_EQ(b.header.at("lblTitle"), "納品書");
    EXPECT_EQ(b.header.at("txtNaire1"), "金額なしの店");
    EXPECT_EQ(b.footer.at("txtFooter1"), "金額なしフッター");
    // Without amounts, the total and unit price keys are absent from the maps rather than present
    // with empty text.
    EXPECT_EQ(b.footer.count("txtTotal"), 0u);
    EXPECT_EQ(b.lines.at(0).count("txtTanka"), 0u);

    EXPECT_EQ(rowsOf(2).header.at("lblTitle"), "代引納品書");
    EXPECT_EQ(rowsOf(2).footer.at("txtFooter1"), "代引フッター");
    // Without texts: the plain title and empty lines; the shop's own lines
    // stand in only when the settings ask for them.
    exec("update sysfile set naire1 = '自社の1行目' where id = 1");
    // With outnaire 0, a slip without texts prints nothing in txtNaire1 even though sysfile holds
    // a shop line.
    exec("insert into nouhin (id, outnaire) values (1, 0)");
    EXPECT_EQ(rowsOf(3).header.at("lblTitle"), "納品書");
    EXPECT_EQ(rowsOf(3).header.at("txtNaire1"), "");
    exec("update nouhin set outnaire = 1 where id = 1");
    EXPECT_EQ(rowsOf(3).header.at("txtNaire1"), "自社の1行目");
    EXPECT_EQ(rowsOf(1).header.at("txtNaire1"), "郵便振替の店");  // own lines win

    NoteOptions again;
    again.titleKbn = 1;
    // titleKbn 1 appends （再発行） to the title that belongs to the payment method.
    EXPECT_EQ(rowsOf(1, again).header.at("lblTitle"), "納品書兼請求書（再発行）");
}

TEST_F(NoteRows, PaymentTextByMethodCode) {
    // Several codes share one text, such as 1 and 10 or 4 and 8, and a code outside the list, such
    // as 13, gives an empty string.
    const std::pair<int, const char*> cases[] = {
        {1, "郵便振替"},        {10, "郵便振替"},         {2, "代金引換"}, {3, "銀行振込"},
        {11, "銀行振込"},       {4, "クレジットカード"},  {8, "クレジットカード"},
        {6, "郵便振替、コンビニエンスストア決済"},        {9, "NP後払い"},
        {7, "ポイント払い"},    {12, "後払い（他社）"},   {13, ""},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(fnNotePayText(code), text) << code;
    // The slip's pcode reaches the header through the same text lookup.
    addSlip(1, "1", "3", 12, 20240305);
    EXPECT_EQ(rowsOf(1).header.at("txtPay"), "後払い（他社）");
}

TEST_F(NoteRows, GoodsLinesWithAmountsAndNamesCutAt50Bytes) {
    addSlip(1, "1", "3", 1, 20240305);
    // 30 full-width characters = 60 bytes: 25 are kept.  A free line keeps its typed name.
    const std::string longName = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
    exec("update goods set name = ? where code = 'G1'", {data::Value(longName)});
    // A line with kFreeGoodsCode prints its typed zgname and leaves txtGcode empty; the byte cut
    // also applies to its 52 single-byte letters, leaving 50.
    addLine(1, 3, kFreeGoodsCode, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 1, -500);
    // minus = 1 shows a negative amount with ▲ instead of a hyphen; fnNoteYen with false as its
    // second argument uses the hyphen, as the last check shows.
    exec("insert into nouhin (id, minus) values (1, 1)");
    const NotePrintRows r = rowsOf(1);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].at("txtGname"), "あいうえおかきくけこさしすせそたちつてとなにぬねの");
    EXPECT_EQ(r.lines[0].at("txtGcode"), "G1");
    EXPECT_EQ(r.lines[0].at("txtSuu"), "3");
    EXPECT_EQ(r.lines[0].at("txtUnit"), "箱");
    EXPECT_EQ(r.lines[0].at("txtTanka"), "¥1,000");
    EXPECT_EQ(r.lines[0].at("txtKingaku"), "¥3,000");
    EXPECT_EQ(r.lines[2].at("txtGname"), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
    EXPECT_EQ(r.lines[2].at("txtGcode"), "");
    EXPECT_EQ(r.lines[2].at("txtKingaku"), "▲¥500");  // minus = 1
    // The footer shows the slip's stored total of 4180, not the sum of its lines, which here is
    // 3000 + 800 − 500 = 3300.
    EXPECT_EQ(r.footer.at("txtTotal"), "¥4,180");
    EXPECT_EQ(r.footer.at("txtTax"), "¥380");
    EXPECT_EQ(fnNoteYen(-1234567, false), "-¥1,234,567");
}

TEST_F(NoteRows, SettingsLeaveOutPartsAndAMissingLogoIsSkipped) {
    addSlip(1, "1", "3", 1, 20240305);
    // Only the existence of the file matters for picture; its content is not an image.
    home_.write("logo.png", "not really a picture, but a file");
    exec("insert into nouhin (id, jname, tel, oheader1, oheader2, no2, hkbn0, hkbn1, img_path) values "
         "(1, 'もみじ商店', '082-000-0000', '注文主', '届け先', 1, 1, 1, ?)",
         {data::Value(home_.file("logo.png"))});
    // Under these settings txtJcode and txtOtel come out empty, and txtOtherNo holds the slip's
    // otherno, R-0001, after a fixed label.
    NotePrintRows r = rowsOf(1);
    EXPECT_EQ(r.header.at("txtJisya"), "もみじ商店");
    EXPECT_EQ(r.header.at("txtJisyaTel"), "TEL 082-000-0000");
    EXPECT_EQ(r.header.at("lblJtitle"), "注文主");
    EXPECT_EQ(r.header.at("lblOtitle"), "届け先");
    EXPECT_EQ(r.header.at("txtOtherNo"), "ご注文番号 R-0001");
    EXPECT_EQ(r.header.at("txtJcode"), "");
    EXPECT_EQ(r.header.at("txtOtel"), "");
    EXPECT_EQ(r.picture, home_.file("logo.png"));
    // A path to a file that does not exist leaves picture empty instead of failing the rows.
    exec("update nouhin set img_path = ? where id = 1", {data::Value(home_.file("gone.png"))});
    r = rowsOf(1);
    EXPECT_EQ(r.picture, "");
}

TEST_F(NoteRows, ReportFillsItsLayoutAndRecordsTheSlipPrinted) {
    addSlip(7, "1", "3", 1, 20240305);
    std::string err;
    // Both layouts are built from the same slip; the kind 0 layout has a total control and the
    // kind 1 layout has none.
    for (int kind : {0, 1}) {
        auto rpt = rptNouhin::create(kind, fnLoadNoteSettings(), err);
        ASSERT_TRUE(rpt) << err;
        rpt->setDenno(7);
        report::ReportDocument doc;
        // start, generate and end are called in this order; printed() then lists the slip number
        // that produced a page.
        rpt->start();
        doc = rpt->generate();
        rpt->end();
        // An empty missingControls list means each field that the rows fill has a control in the
        // layout.
        EXPECT_TRUE(rpt->missingControls().empty()) << kind << " " << rpt->missingControls().front();
        ASSERT_EQ(doc.pages.size(), 1u);
        // There are two goods names, one for each line that addSlip adds.
        EXPECT_EQ(doc.pages[0].findAll("txtGname").size(), 2u);
        EXPECT_EQ(doc.pages[0].find("txtJname")->text, "山田　太郎 様");
        EXPECT_EQ(doc.pages[0].find("txtTotal") != nullptr, kind == 0);
        EXPECT_EQ(rpt->printed(), std::vector<int64_t>{7});
    }
    // A slip number without a slip prints nothing and is not recorded.
    auto none = rptNouhin::create(0, fnLoadNoteSettings(), err);
    // No jyuden row has denno 8.
    none->setDenno(8);
    none->start();
    EXPECT_TRUE(none->generate().pages.empty());
    none->end();
    EXPECT_TRUE(none->printed().empty());
}

// ---- selection --------------------------------------------------------------

TEST_F(NoteData, SelectionStatementPerKind) {
    NoteSelection s;
    s.day1 = 20240310;
    s.day2 = 20240301;  // reversed: swapped
    s.denno1 = 1;
    s.denno2 = 99999999;
    // Kind 0 filters on sout = 1 and nflag = 0 and orders by sday, then denno; the days appear
    // ascending after the swap.
    EXPECT_EQ(fnNoteSelectSql(s),
              "select denno,mcode,omcode,pcode  from jyuden where denku=0   and denno between 1 and 99999999"
              " and sout=1 and nflag=0   and sday between 20240301 and 20240310 order by sday,denno");
    // Kind 1 filters on nout and n2flag instead. reprint turns the flag test from 0 into 1, hcode
    // adds a carrier filter, and byCarrier puts hcode first in the order.
    s.kind = 1;
    s.reprint = true;
    s.hcode = 13;
    s.byCarrier = true;
    EXPECT_EQ(fnNoteSelectSql(s),
              "select denno,mcode,omcode,pcode  from jyuden where denku=0   and denno between 1 and 99999999"
              " and nout=1 and n2flag=1   and sday between 20240301 and 20240310 and hcode=13"
              " order by hcode,sday,denno");
    s.kind = 2;
    s.reprint = false;
    s.hcode.reset();
    s.byCarrier = false;
    // Kind 2, the CSV export, filters on nflag = 0 just as kind 0 does.
    EXPECT_NE(fnNoteSelectSql(s).find(" and nflag=0   and sday"), std::string::npos);
}

TEST_F(NoteData, SelectionTakesTheKindsFlagsDatesAndCarrier) {
    addSlip(1, "1", "3", 1, 20240305, 13);
    addSlip(2, "1", "3", 1, 20240306, 11);
    addSlip(3, "1", "3", 1, 20240305, 11);
    addSlip(4, "1", "3", 1, 20240401, 11);  // outside the dates
    exec("update jyuden set nout = 0 where denno = 3");
    exec("update jyuden set nflag = 1 where denno = 2");
    // denku 2 keeps slip 5 out of every case, since each statement requires denku = 0.
    exec("insert into jyuden (denno, denku, sday, sout, hcode) values (5, 2, 20240305, 1, 11)");  // a return
    struct Case {
        int kind;
        bool reprint;
        std::optional<int> hcode;
        bool byCarrier;
        std::vector<int64_t> expected;
    };
    // Traced: slip 2 is already printed, 3 has nout = 0, 4 ships in April and 5 is a return. Kind
    // 0 therefore finds 1 and 3, its reprint finds only 2, and kind 1 finds 1 and 2, ordered by
    // sday because 1 ships on the 5th and 2 on the 6th.
    const Case cases[] = {
        {0, false, std::nullopt, false, {1, 3}},
        {0, true, std::nullopt, false, {2}},
        {1, false, std::nullopt, false, {1, 2}},
        {0, false, 13, false, {1}},
        {1, false, std::nullopt, true, {2, 1}},  // carrier 11 before 13
    };
    for (const Case& c : cases) {
        NoteSelection s;
        s.day1 = 20240301;
        s.day2 = 20240331;
        s.kind = c.kind;
        s.reprint = c.reprint;
        s.hcode = c.hcode;
        s.byCarrier = c.byCarrier;
        std::vector<int64_t> got;
        for (const auto& t : fnNoteTargets(s)) got.push_back(t.denno);
        // On a failure, the statement that was used is printed beside the numbers.
        EXPECT_EQ(got, c.expected) << fnNoteSelectSql(s);
    }
}

TEST_F(NoteData, CarrierListFollowsTheShopsOrderSetting) {
    // A jun of 0 does not hide a carrier: code 4 is listed in both orders.
    exec("insert into bunrui (kubun, code, name, jun) values (3, 4, '隠しゆうパック', 0)");
    auto codes = [] {
        std::vector<int> c;
        for (const auto& e : fnLoadCarrierList()) c.push_back(e.code);
        return c;
    };
    EXPECT_EQ(codes(), (std::vector<int>{11, 13, 20, 1, 4}));
    // rnou = 1 in sysfile switches the order: the jun 1, 2 and 3 codes come first, then the jun 0
    // codes 4 and 20.
    exec("update sysfile set rnou = 1 where id = 1");
    EXPECT_EQ(codes(), (std::vector<int>{1, 11, 13, 4, 20}));
    std::vector<int> kinds;
    // Note kinds come from the kubun 5 rows in jun order, but code 1 is left out even though it
    // has a row.
    for (const auto& k : fnLoadNoteKinds()) kinds.push_back(k.code);
    EXPECT_EQ(kinds, (std::vector<int>{0, 3, 5}));
}

// ---- CSV export -------------------------------------------------------------

class AnsweringPorts : public BatchPorts {
public:
    // chooseSaveFile returns saveAs as the chosen path; the test that leaves it empty expects
    // nothing to be written.
    std::string saveAs;
    // progress returns false once done equals stopAt, which asks the run to stop; the default of
    // -1 does not stop the runs in these tests.
    int stopAt = -1;
    std::vector<std::string> titles;
    bool choosePrinter(const report::ReportDocument&) override { return true; }
    bool printDocument(const report::ReportDocument&, std::string&) override { return true; }
    void preview(const report::ReportDocument&) override {}
    std::string chooseSaveFile(const std::string& title, const std::string&) override {
        titles.push_back(title);
        return saveAs;
    }
    bool writePdf(const report::ReportDocument&, const std::string&, std::string&) override { return true; }
    bool progress(int done, int) override { return done != stopAt; }
};

std::string readAll(const std::string& path) {
    // Binary mode keeps the CRLF endings and the Shift_JIS bytes exactly as they were written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(NoteData, CsvHeaderIsByteExactShiftJisAndValuesAreQuoted) {
    addSlip(1, "1", "3", 1, 20240305);
    addSlip(2, "2", "2", 2, 20240306);
    // The comma and double quotes in memo2 test the quoting: quotes inside a quoted value are
    // doubled.
    exec("update jyuden set memo2 = ? where denno = 1", {data::Value("熨斗, \"御中元\"")});
    addLine(2, 3, kFreeGoodsCode, "手書きの品", 2, 150);
    NoteSelection s;
    s.day1 = 20240301;
    s.day2 = 20240331;
    // Kind 2 is the CSV export, and both slips fall within the dates.
    s.kind = 2;
    AnsweringPorts ports;
    ports.saveAs = home_.file("notes.csv");
    prompts_->answers = {kAnsYes};
    const NoteRunResult r = fnRunNoteCsv(s, ports);
    EXPECT_EQ(prompts_->texts().front(), "該当件数は2件です。出力しますか？");
    EXPECT_EQ(prompts_->texts().back(), "出力しました");
    // Both exported slips are marked, and the last check shows that the export sets nflag and
    // n2flag together.
    EXPECT_EQ(r.marked, (std::vector<int64_t>{1, 2}));

    const std::string bytes = readAll(ports.saveAs);
    const std::string headerUtf8 =
        "\"受注顧客コード\",\"受注顧客郵便番号\",\"受注顧客住所１\",\"受注顧客住所2\",\"受注顧客住所3\","
        "\"受注顧客住所4\",\"受注顧客氏名\",\"受注顧客電話番号\",\"配送先顧客コード\",\"配送先顧客郵便番号\","
        "\"配送先顧客住所1\",\"配送先顧客住所2\",\"配送先顧客住所3\",\"配送先顧客住所4\",\"配送先顧客氏名\","
        "\"配送先顧客電話番号\",\"伝票番号\",\"受注日\",\"出荷日\",\"伝票合計額\",\"消費税額\",\"納品書備考1\","
        "\"納品書備考2\",\"受注備考1\",\"受注備考2\",\"送り状備考1\",\"送り状備考2\",\"商品コード\",\"商品名称\","
        "\"数量\",\"単位\",\"単価\",\"金額\"\r\n";
    const std::string header = bytes.substr(0, bytes.find("\r\n") + 2);
    EXPECT_EQ(header, toCp932(headerUtf8));
    // Shift_JIS, not UTF-8: "受" is 8E F3, the full-width "１" 82 50.
    EXPECT_EQ(header.substr(1, 2), "\x8E\xF3");
    EXPECT_NE(header.find("\x8F\x5A\x8F\x8A\x82\x50\""), std::string::npos);  // 住所１"

    const std::string text = fromCp932(bytes);
    std::vector<std::string> lines;
    // Splits the text at each CRLF; the file ends with one, so the last slice ends at the end of
    // the file.
    for (size_t p = 0; p < text.size();) {
        size_t e = text.find("\r\n", p);
        lines.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    // There is one row per goods line, not per slip: slip 1 has G1 and S1, and slip 2 has those
    // two plus the free line.
    ASSERT_EQ(lines.size(), 6u);  // header + 2 + 3 goods lines
    // Codes keep the padding that code12 stored, days stay as yyyymmdd numbers, and amounts have
    // no yen sign or separators.
    EXPECT_EQ(lines[1],
              "\"           1\",\"100-0005\",\"東京都千代田区\",\"丸の内１－２－３\",\"\",\"\",\"山田　太郎\","
              "\"03-1234-5678\",\"           3\",\"530-0001\",\"大阪府大阪市北区\",\"梅田２－２\",\"\",\"\","
              "\"鈴木　花子\",\"06-1111-2222\",\"1\",\"20240304\",\"20240305\",\"4180\",\"380\","
              "\"熨斗, \"\"御中元\"\"\",\"午前着希望\",\"常連様\",\"\",\"ワレモノ\",\"\",\"G1\",\"りんご\",\"3\",\"箱\","
              "\"1000\",\"3000\"");
    EXPECT_NE(lines[5].find("\"xZa9s8d7f6Zx\",\"手書きの品\",\"2\",\"\",\"150\",\"300\""), std::string::npos);
    EXPECT_EQ(scalar("select count(*) from jyuden where nflag = 1 and n2flag = 1"), 2);
}

// Both ways out, a cancelled save dialog and a stopped run, leave the database and the target path
// untouched.
TEST_F(NoteData, CsvExportStoppedOrCancelledWritesAndMarksNothing) {
    addSlip(1, "1", "3", 1, 20240305);
    addSlip(2, "1", "3", 1, 20240305);
    NoteSelection s;
    s.day1 = s.day2 = 20240305;
    s.kind = 2;
    AnsweringPorts ports;
    prompts_->answers = {kAnsYes};
    fnRunNoteCsv(s, ports);  // save dialog cancelled
    ports.saveAs = home_.file("stopped.csv");
    // stopAt 1 makes the first progress report stop the run, so neither the target file nor its
    // .tmp file is left behind.
    ports.stopAt = 1;
    prompts_->answers = {kAnsYes};
    const NoteRunResult r = fnRunNoteCsv(s, ports);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(std::ifstream(ports.saveAs).good());
    EXPECT_FALSE(std::ifstream(ports.saveAs + ".tmp").good());
    EXPECT_EQ(scalar("select count(*) from jyuden where nflag = 1 or n2flag = 1"), 0);
}

// fnDealRight spreads a string over n cells from the right, one character per cell. Unused cells
// on the left get empty strings, leftmost characters that do not fit are dropped, and a full-width
// character counts as one cell.
TEST(PrintShared, DigitsDealtFromTheRight) {
    using V = std::vector<std::string>;
    EXPECT_EQ(fnDealRight("12345", 8), (V{"", "", "", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(fnDealRight("123456789", 8), (V{"2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(fnDealRight("", 3), (V{"", "", ""}));
    EXPECT_EQ(fnDealRight("０１２", 2), (V{"１", "２"}));
    // With true, every value is quoted and inner quotes are doubled; with false, values are joined
    // as they are.
    EXPECT_EQ(fnCsvLine({"a,b", "say \"hi\"", ""}, true), "\"a,b\",\"say \"\"hi\"\"\",\"\"");
    EXPECT_EQ(fnCsvLine({"a", "b"}, false), "a,b");
}

}  // namespace
}  // namespace momiji::printing::test
