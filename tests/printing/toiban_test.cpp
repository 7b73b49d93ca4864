// Tracking-number entry: the carriers offered, the slips a search lists, a
// label run's numbers checked and filled in, one slip's number set and
// cleared with its log rows, writes that meet a number stored meanwhile, and
// the CSV file read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/master_load.h"
#include "common/app_path.h"
#include "common/cp932.h"
#include "note_fixture.h"
#include "printing/toiban.h"

namespace momiji::printing::test {
namespace {

constexpr int kYamato = 11, kSagawa = 13, kKangaroo = 22;

// Fixture built on NoteData's database and message recorder. Each test inserts its own slips with
// slip(), drives one ToibanList, and reads results back through direct SQL and the operatlog memo
// rows.
class Toiban : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        // Adds more kubun 3 rows with jun 5 to 10 beside those NoteData already holds. Of these,
        // only code 22 is expected among the offered carriers, after the fixture's ones.
        exec("insert into bunrui (kubun, code, name, jun) values (3, 22, 'カンガルー便', 5), (3, 6, 'ゆうパック2面', 6),"
             "(3, 15, 'ユ00780', 7), (3, 18, 'ユ00422', 8), (3, 9, 'Lb008', 9), (3, 99, 'なし', 10)");
    }

    // A shipped slip of customer 1.
    static void slip(int64_t denno, int hcode, int sday, const std::string& okurino = "", const std::string& kbn = "",
                     const std::string& otherno = "", int denku = 0) {
        // Every slip starts as shipped, with oflag 1 and nphaisou and all four dates non-zero;
        // this lets the clear test see each of them reset to 0. mcode and omcode are both customer
        // 1, whose member row supplies the zip, address, name and phone seen in the cells.
        exec("insert into jyuden (denno, denku, sday, mcode, omcode, hcode, okurino, otherkbn, otherno, oflag,"
             " hikiday, kouday, matomeday, cday, nphaisou) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 20240310, 20240311,"
             " 20240312, 20240313, 1)",
             {data::Value(denno), data::Value(int64_t{denku}), data::Value(int64_t{sday}), data::Value(code12("1")),
              data::Value(code12("1")), data::Value(int64_t{hcode}), data::Value(okurino), data::Value(kbn),
              data::Value(otherno)});
    }
    // A selection over all of March 2024 for one carrier. withNumber false asks for slips still
    // lacking a number; true asks for slips that have one.
    static ToibanSelection sel(int hcode, bool withNumber = false) {
        ToibanSelection s;
        s.day1 = 20240301;
        s.day2 = 20240331;
        s.hcode = hcode;
        s.withNumber = withNumber;
        return s;
    }
    static std::vector<int64_t> dennos(const ToibanList& l) {
        std::vector<int64_t> v;
        for (const auto& r : l.rows()) v.push_back(r.denno);
        return v;
    }
    // Reads the number straight from the table rather than from the list's rows, so a test can
    // tell what was written from what is only shown.
    static std::string okurino(int64_t denno) {
        return momiji::test::sqlText("select okurino from jyuden where denno=?", {data::Value(denno)});
    }
    // Memo texts of the kubun 2 operatlog rows in insertion order; these are the entries that
    // number changes write.
    static std::vector<std::string> logRows() {
        std::vector<std::string> v;
        data::QueryResult r;
        std::string err;
        EXPECT_TRUE(data::gcnData->execute("select memo from operatlog where kubun=2 order by rowid", {}, r, err));
        for (const auto& row : r.rows) v.push_back(row.front().toText());
        return v;
    }

    // One list per test, constructed with its window title.
    ToibanList list_{"お問合わせ番号入力"};
};

TEST_F(Toiban, CarriersAreThoseWithPreNumberedLabels) {
    std::vector<std::string> names;
    for (const CodeName& c : fnLoadToibanCarriers()) names.push_back(c.name);
    // Self-numbering Japan Post sheets (6, 15..18), the suite's labels (9, 10),
    // "none" and hidden carriers (jun 0) are not offered.
    EXPECT_EQ(names, (std::vector<std::string>{"ゆうパック", "ヤマト", "佐川", "カンガルー便"}));
}

TEST_F(Toiban, SearchListsTheCarriersShippedSlipsWithOrWithoutANumber) {
    // Three numberless slips of one carrier with different otherkbn values, to show how the source
    // and shop-number cells are derived.
    slip(5, kYamato, 20240306, "", "raku", "R-55");
    slip(3, kYamato, 20240306, "  ", "yahoo", "Y-33");  // blanks count as no number
    slip(4, kYamato, 20240305, "", "mail", "M-44");
    slip(6, kYamato, 20240307, "400123456736");
    slip(7, kSagawa, 20240306);                  // other carrier
    slip(8, kYamato, 20240401);                  // outside the dates
    slip(9, kYamato, 20240306, "", "", "", 1);   // not a sale
    // With the landline blank, the phone cell falls back to the mobile number, as the expected
    // cells show.
    exec("update member set tel='', keitai='090-1111-2222' where code=?", {data::Value(code12("1"))});

    // Only slips 3, 4 and 5 qualify: 6 already has a number, and 7, 8 and 9 are excluded by
    // carrier, date and denku as marked.
    EXPECT_EQ(list_.search(sel(kYamato)), 3);
    EXPECT_EQ(dennos(list_), (std::vector<int64_t>{4, 3, 5}));  // by shipping date, then slip
    // Row 2 is slip 5: otherkbn 'raku' becomes the source text and otherno R-55 the shop number.
    // The empty cell is the number not yet given, and sday is shown as yyyy/mm/dd.
    EXPECT_EQ(fnToibanCells(list_.rows()[2]),
              (std::vector<std::string>{"5", "100-0005", "東京都千代田区丸の内１－２－３", "山田　太郎", "090-1111-2222", "",
                                        "楽天", "R-55", "2024/03/06"}));
    // 'yahoo' maps to its own source text and keeps its otherno as the shop number.
    EXPECT_EQ(fnToibanCells(list_.rows()[1])[6], "Yahoo");
    EXPECT_EQ(fnToibanCells(list_.rows()[1])[7], "Y-33");
    EXPECT_EQ(fnToibanCells(list_.rows()[0])[6], "");  // neither shop: no source, no shop number
    EXPECT_EQ(fnToibanCells(list_.rows()[0])[7], "");

    // With withNumber only slip 6 remains; a search that finds rows shows no message.
    EXPECT_EQ(list_.search(sel(kYamato, true)), 1);
    EXPECT_EQ(fnToibanCells(list_.rows()[0])[kToibanNumberColumn], "400123456736");
    EXPECT_TRUE(prompts_->shown.empty());

    // No slip of this carrier exists, so the search returns 0 and shows the no-data message.
    EXPECT_EQ(list_.search(sel(kKangaroo)), 0);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"該当データがありません"});
}

// Each case lists its slips afresh. checkRun then compares the typed last number with the one a
// run starting at the first number would reach after that many slips.
TEST_F(Toiban, RunNeedsTheLastNumberOfItsLength) {
    struct Case {
        int hcode, slips;
        std::string first, last;
        bool fits;
    };
    // Ten slips from 1000000001 end at 1000000010, so 1000000011 is refused. Three from 0000000098
    // end at 0000000100 with the ten-digit width kept. Three from 4001-2345-6736 end at
    // 400123456751, with hyphens ignored on either side, not at 400123456738. A single slip needs
    // the last number equal to the first.
    const Case cases[] = {
        {kKangaroo, 10, "1000000001", "1000000010", true},
        {kKangaroo, 10, "1000000001", "1000000011", false},
        {kKangaroo, 3, "0000000098", "0000000100", true},  // zeros on the left kept
        {kSagawa, 3, "4001-2345-6736", "400123456751", true},
        {kSagawa, 3, "4001-2345-6736", "4001-2345-6751", true},
        {kSagawa, 3, "400123456736", "400123456738", false},  // counting up is not the stepping
        {kYamato, 1, "400123456736", "400123456736", true},
    };
    for (const Case& c : cases) {
        exec("delete from jyuden");
        // Slips 100 upward on one date, so the list holds them in slip order.
        for (int i = 0; i < c.slips; ++i) slip(100 + i, c.hcode, 20240305);
        ASSERT_EQ(list_.search(sel(c.hcode)), c.slips);
        // Cleared after the search so that only checkRun's messages are compared.
        prompts_->shown.clear();
        EXPECT_EQ(list_.checkRun(c.first, c.last), c.fits) << c.first << " " << c.last;
        EXPECT_EQ(prompts_->texts(), c.fits ? std::vector<std::string>{} : std::vector<std::string>{kToibanMismatch})
            << c.first << " " << c.last;
    }
    prompts_->shown.clear();
    // An 'X' in the first number is reported with kToibanNotNumeric rather than the mismatch
    // message.
    EXPECT_FALSE(list_.checkRun("4001-2345-673X", "400123456736"));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{kToibanNotNumeric});
}

TEST_F(Toiban, RunFillsTheListInOrderAndIsStoredOnlyWhenConfirmed) {
    slip(12, kSagawa, 20240306);
    slip(11, kSagawa, 20240305);
    slip(10, kSagawa, 20240306);
    ASSERT_EQ(list_.search(sel(kSagawa)), 3);
    // Numbers go to the rows in list order, which is by sday then slip (11, 10, 12), not insertion
    // order. The run steps 400123456736, 400123456740, 400123456751, and hyphens are dropped from
    // what is shown.
    list_.fillRun("4001-2345-6736");
    std::vector<std::string> shown;
    for (const auto& r : list_.rows()) shown.push_back(fnToibanCells(r)[kToibanNumberColumn]);
    EXPECT_EQ(shown, (std::vector<std::string>{"400123456736", "400123456740", "400123456751"}));
    EXPECT_EQ(dennos(list_), (std::vector<int64_t>{11, 10, 12}));
    EXPECT_EQ(okurino(11), "");  // filling alone stores nothing
    // All three filled rows count as not yet stored.
    EXPECT_EQ(list_.unstoredCount(), 3);

    // Answering No to the store question leaves both the table and the log untouched.
    prompts_->answers = {kAnsNo};
    EXPECT_FALSE(list_.storeRun());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{kToibanStoreQuestion});
    EXPECT_EQ(scalar("select count(*) from jyuden where okurino<>''"), 0);
    EXPECT_TRUE(logRows().empty());

    // oflag is reset first, so the count below shows that storing sets it back to 1.
    exec("update jyuden set oflag=0");
    prompts_->answers = {kAnsYes};
    EXPECT_TRUE(list_.storeRun());
    EXPECT_EQ(okurino(11), "400123456736");
    EXPECT_EQ(okurino(10), "400123456740");
    EXPECT_EQ(okurino(12), "400123456751");
    EXPECT_EQ(scalar("select count(*) from jyuden where oflag=1"), 3);
    // One log row per slip, in list order, each carrying the number without hyphens.
    EXPECT_EQ(logRows(), (std::vector<std::string>{"伝票番号:11　　送り状番号設定:400123456736",
                                                   "伝票番号:10　　送り状番号設定:400123456740",
                                                   "伝票番号:12　　送り状番号設定:400123456751"}));
    EXPECT_EQ(list_.unstoredCount(), 0);
}

TEST_F(Toiban, SetAndClearOneSlipWithTheirLogRows) {
    slip(21, kYamato, 20240305, "400123456736");
    ASSERT_EQ(list_.search(sel(kYamato, true)), 1);

    // The clear question defaults to No, and answering No keeps the stored number.
    prompts_->answers = {kAnsNo};
    EXPECT_FALSE(list_.clearNumber(0));
    EXPECT_EQ(prompts_->shown.at(0).text, kToibanClearQuestion);
    EXPECT_EQ(prompts_->shown.at(0).defaultAnswer, kAnsNo);
    EXPECT_EQ(okurino(21), "400123456736");

    prompts_->answers = {kAnsYes};
    EXPECT_TRUE(list_.clearNumber(0));
    EXPECT_EQ(list_.rows()[0].okurino, "");
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from jyuden where denno=21", false, 1);
    EXPECT_EQ(rs.text("okurino"), "");
    // Clearing also resets the shipped flag, the four dates and nphaisou to 0.
    for (const char* col : {"oflag", "hikiday", "kouday", "matomeday", "cday", "nphaisou"})
        EXPECT_EQ(rs.integer(col), 0) << col;

    EXPECT_FALSE(list_.setNumber(0, ""));  // nothing typed: nothing happens
    // A hyphenated entry is stored without hyphens, sets oflag to 1 and updates the shown cell.
    EXPECT_TRUE(list_.setNumber(0, "4001-2345-6740"));
    EXPECT_EQ(okurino(21), "400123456740");
    EXPECT_EQ(scalar("select oflag from jyuden where denno=21"), 1);
    EXPECT_EQ(fnToibanCells(list_.rows()[0])[kToibanNumberColumn], "400123456740");
    // The same number again counts as no change: it returns false and writes no third log row.
    EXPECT_FALSE(list_.setNumber(0, "400123456740"));  // unchanged
    EXPECT_EQ(logRows(),
              (std::vector<std::string>{"伝票番号:21　　送り状番号クリア", "伝票番号:21　　送り状番号設定:400123456740"}));
}

TEST_F(Toiban, ANumberStoredMeanwhileIsNotOverwritten) {
    slip(31, kYamato, 20240305, "400123456736");
    slip(32, kYamato, 20240305);
    slip(33, kYamato, 20240305);
    // Only slip 31 has a number; 32 and 33 wait for the run in the second half.
    ASSERT_EQ(list_.search(sel(kYamato, true)), 1);
    // While the question is open another workstation gives the slip a new number.
    prompts_->answerFor = [](const momiji::test::ShownMessage& m) {
        // Runs while the question is shown, writing a different number for slip 31 before the
        // clear is written. Every YesNo question is answered Yes and any other message OK.
        if (m.text == kToibanClearQuestion) exec("update jyuden set okurino='400123456740' where denno=31");
        return m.buttons == MsgButtons::YesNo ? kAnsYes : kAnsOk;
    };
    // clearNumber sees the changed number and refuses: the new number and oflag stay, and a second
    // message naming slip 31 follows the question.
    EXPECT_FALSE(list_.clearNumber(0));
    EXPECT_EQ(okurino(31), "400123456740");
    EXPECT_EQ(scalar("select oflag from jyuden where denno=31"), 1);
    ASSERT_EQ(prompts_->shown.size(), 2u);
    EXPECT_NE(prompts_->shown[1].text.find("伝票番号:31"), std::string::npos);

    // A run: one slip numbered meanwhile rolls back the whole run.
    prompts_->answerFor = nullptr;
    // Without a number only 32 and 33 are listed, and fillRun gives them consecutive numbers in
    // list order.
    ASSERT_EQ(list_.search(sel(kYamato)), 2);
    list_.fillRun("400123456736");
    prompts_->answerFor = [](const momiji::test::ShownMessage& m) {
        // Slip 33 gets a number while the store question is open.
        if (m.text == kToibanStoreQuestion) exec("update jyuden set okurino='999' where denno=33");
        return m.buttons == MsgButtons::YesNo ? kAnsYes : kAnsOk;
    };
    EXPECT_FALSE(list_.storeRun());
    // Slip 32 is not stored either, and no log row is written for any slip.
    EXPECT_EQ(okurino(32), "");
    EXPECT_EQ(okurino(33), "999");
    EXPECT_TRUE(logRows().empty());
}

TEST_F(Toiban, ASlipThatIsGoneIsReportedAndNotLogged) {
    slip(41, kYamato, 20240305);
    ASSERT_EQ(list_.search(sel(kYamato)), 1);
    // The slip is deleted after the list was read, so the list still has a row that the table no
    // longer has.
    exec("delete from jyuden where denno=41");
    EXPECT_FALSE(list_.setNumber(0, "400123456736"));
    ASSERT_EQ(prompts_->shown.size(), 1u);
    // rfind at position 0 checks that the message starts with the failure text; the list row keeps
    // its empty number.
    EXPECT_EQ(prompts_->shown[0].text.rfind("記録に失敗しました！", 0), 0u);
    EXPECT_EQ(list_.rows()[0].okurino, "");
    EXPECT_TRUE(logRows().empty());
}

// Reads the file as raw bytes so the test can check its encoding; a file that cannot be opened
// gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Toiban, CsvRoundTripsEveryCell) {
    // A name holding a comma and double quotes, so the CSV quoting has to survive the round trip.
    exec("update member set name='山田, 太郎 \"本店\"' where code=?", {data::Value(code12("1"))});
    slip(51, kYamato, 20240305, "400123456736", "raku", "R-51");
    slip(52, kYamato, 20240306, "400123456740");
    ASSERT_EQ(list_.search(sel(kYamato, true)), 2);

    // First with the setting empty, then set to UTF-8; the same path is overwritten on the second
    // pass.
    for (const char* charset : {"", "UTF-8"}) {
        data::fnPutIniString(kToibanSection, "CsvCharset", charset, fnIniFile());
        const std::string path = home_.path() + "/toiban.csv";
        prompts_->shown.clear();
        // fnCsvCharset reads back the setting just written, so exportCsv is told which encoding to
        // write.
        ASSERT_TRUE(list_.exportCsv(path, fnCsvCharset(kToibanSection)));
        EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"お問合わせCSVデータを[" + path + "]に出力しました"});
        const std::string bytes = readFile(path);
        // CP932 output is decoded to UTF-8, so both passes parse and compare the same text.
        const std::string text = *charset ? bytes : fromCp932(bytes);
        // Shift_JIS unless the setting asks for UTF-8.
        EXPECT_NE(bytes.find(*charset ? std::string("山田") : toCp932("山田")), std::string::npos) << charset;
        EXPECT_EQ(text.substr(0, 5), "\"51\",");  // every value quoted
        std::vector<app::CsvRecord> records;
        std::string err;
        ASSERT_TRUE(app::parseCsv(text, records, err)) << err;
        ASSERT_EQ(records.size(), 2u);
        // Each parsed record equals its list row's cells, in list order, including the number
        // column.
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(records[i].fields, fnToibanCells(list_.rows()[i])) << charset;
        EXPECT_EQ(records[0].fields[3], "山田, 太郎 \"本店\"");
    }
}

}  // namespace
}  // namespace momiji::printing::test
