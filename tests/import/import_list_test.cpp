// The import list around registration: its columns, stopping a run, the
// slip the order screen takes over and the row it records, the unattended
// folder run, and the customer whose balance the slip view warns about.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "import/import_fixture.h"
#include "import/import_list.h"
#include "orders/order_slip.h"

namespace momiji::importer::test {
namespace {

namespace fs = std::filesystem;

// Reports a stop request once progress says n rows are done, which cuts a run after a fixed count.
class StopAfter : public ImportProgress {
public:
    explicit StopAfter(int n) : n_(n) {}
    void progress(int done, int) override { done_ = done; }
    bool stopRequested() override { return done_ >= n_; }

private:
    int n_;
    int done_ = 0;
};

class ImportListTest : public ImportTest {
protected:
    ImportList makeList() {
        ImportList list(settings_);
        EXPECT_TRUE(list.prepare());
        // Every list gets zone 3 whatever the postal code.
        list.setZoneLookup([](const std::string&, int) -> long { return 3; });
        return list;
    }
    // Changes the key, mail and name so each order becomes a distinct slip and a distinct
    // customer.
    static RecordBuilder order(int n) {
        RecordBuilder b = validRecord();
        b.set(2, "order-" + std::to_string(n)).set(16, "c" + std::to_string(n) + "@example.jp");
        b.set(4, "顧客 " + std::to_string(n));
        return b;
    }
    void writeFile(const std::string& path, const std::vector<std::string>& lines) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        // Lines end in CRLF and the stream is binary, so no newline conversion happens.
        for (const auto& l : lines) out << l << "\r\n";
    }
};

TEST_F(ImportListTest, ColumnsAreTheRecordWithTheComputedAndGoodsColumns) {
    const auto& h = importListHeadings();
    // The count is two leading columns, 83 record fields, zone, size and weight, 20 goods groups
    // of seven, and four trailing columns.
    ASSERT_EQ(h.size(), 2u + 83u + 3u + 20u * 7u + 4u);
    // Field n sits in column n + 1 up to field 62, then in n + 4 after the three computed columns.
    // Goods groups start at 88 and repeat every 7, so 88 + 140 = 228 is the error column.
    const std::vector<std::pair<size_t, std::string>> cases = {
        {0, "  行"}, {1, "ﾁｪｯｸ"}, {2, "相手先種別(1)"}, {5, "氏名(4)"}, {17, "ＰＣﾒｰﾙｱﾙｱﾄﾞﾚｽ(16)"},
        {29, "別送り先区分(28)"}, {31, "氏名(30)"}, {55, "伝票番号(54)"}, {63, "配送希望時間(62)"},
        {64, "地帯("}, {65, "サイズ"}, {66, "重量"}, {67, "受注備考１(63)"}, {73, "冷蔵･冷凍(69)"},
        {78, "合計金額(74)"}, {87, "予備欄４(83)"}, {88, "商品番号"}, {94, "商品区分"}, {95, "商品番号"},
        {228, "エラーメッセージ"}, {229, "項目数"}, {230, "明細終わり"}, {231, "MAILBODY"}};
    for (const auto& [col, caption] : cases) EXPECT_EQ(h[col], caption) << col;

    ImportList list = makeList();
    list.addRecord(validRecord().line(), "本文");
    const ImportRow& r = list.rows().front();
    const std::vector<std::pair<int, std::string>> cells = {
        {0, "1"}, {1, "○"}, {2, "楽天"}, {5, "山田 太郎"}, {63, ""}, {64, "3"}, {66, "3,000"},
        {67, "代金引換"}, {79, "800"}, {88, "G1"}, {89, "りんご"}, {90, "1,000"}, {91, "2"}, {94, "商品"},
        {96, "ギフトカード"}, {98, "1"}, {100, "メッセージ入り"}, {101, "自由入力"}, {102, ""},
        {228, ""}, {229, "96"}, {230, "Z99999999999999999999"}, {231, "本文"}};
    // Column 229 counts the record's fields: 83 + 2 × 6 + the end flag = 96. Column 102 is the
    // empty third group's code.
    for (const auto& [col, text] : cells) EXPECT_EQ(importListCell(r, col), text) << col;
}

TEST_F(ImportListTest, StoppingKeepsEveryRegisteredRowWholeAndMarked) {
    ImportList list = makeList();
    for (int i = 1; i <= 5; ++i) list.addRecord(order(i).line());
    StopAfter stop(2);
    const RunSummary sum = list.registerAll(nullptr, &stop, true, true);
    EXPECT_TRUE(sum.stopped);
    EXPECT_EQ(sum.registered, 2);
    for (size_t i = 0; i < 5; ++i) {
        const ImportRow& r = list.rows()[i];
        if (i < 2) {
            // Registered rows turn from ○ to 済 and get slip numbers 1 and 2 in order.
            EXPECT_EQ(r.mark, "済");
            EXPECT_EQ(r.denno, static_cast<int64_t>(i + 1));
            // Each slip has five lines: two goods plus shipping, fee and discount.
            EXPECT_EQ(scalar("select count(*) from jyumei where denno = ?", {data::Value(r.denno)}), 5);
            EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 0", {data::Value(r.denno)}), 5);
        } else {
            EXPECT_EQ(r.mark, "○") << i;
        }
    }
    EXPECT_EQ(scalar("select count(*) from jyuden"), 2);
    EXPECT_EQ(scalar("select count(*) from member"), 2);
    // The next run takes the rest.
    EXPECT_EQ(list.registerAll(nullptr, nullptr, true, true).registered, 3);
}

TEST_F(ImportListTest, RowsShareCommitsYetAFailedRowTakesNothingFromTheOthers) {
    // The third order's lines cannot be written.
    exec("create trigger no_third before insert on jyumei when exists (select 1 from jyuden j join member m "
         "on m.code = j.mcode where j.denno = new.denno and m.mail = 'c3@example.jp') "
         "begin select raise(abort, 'disk full'); end");
    ImportList list = makeList();
    for (int i = 1; i <= 5; ++i) list.addRecord(order(i).line());
    const RunSummary sum = list.registerAll(nullptr, nullptr, true, true);
    EXPECT_EQ(sum.registered, 4);
    EXPECT_EQ(sum.failed, 1);
    // Only the failed row is marked △ and carries the error; the others are 済.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.rows()[i].mark, i == 2 ? "△" : "済") << i;
    EXPECT_EQ(list.rows()[2].error, "伝票の記録に失敗しました。");
    // The failure was told (with no write transaction open: the scripted
    // prompter refuses that), and the rows before it were committed by then.
    ASSERT_EQ(prompts_->texts().size(), 1u);
    EXPECT_NE(prompts_->texts()[0].find("disk full"), std::string::npos) << prompts_->texts()[0];
    // The failure was reported after the earlier rows were committed, with no transaction open.
    EXPECT_FALSE(data::gcnData->inTransaction());

    // On the disk, as another program sees it: four whole slips, no trace of the third order.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(home_.file("data1.dat").c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, sql, -1, &st, nullptr), SQLITE_OK) << sql;
        const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_EQ(count("select count(*) from jyuden"), 4);
    EXPECT_EQ(count("select count(*) from member"), 4);
    EXPECT_EQ(count("select count(*) from member where mail = 'c3@example.jp'"), 0);
    // No slip header is left without lines, so the failed order's header was not kept.
    EXPECT_EQ(count("select count(*) from jyuden where denno not in (select denno from jyumei)"), 0);
    sqlite3_close(other);
}

TEST_F(ImportListTest, RegistrationWithoutTheDatabaseWritesNothingAndKeepsTheRows) {
    ImportList list = makeList();
    list.addRecord(order(1).line());
    // Closing the database before the run makes registration fail for the row.
    data::fnCloseDB(1);
    const RunSummary sum = list.registerAll(nullptr, nullptr, true, true);
    EXPECT_EQ(sum.registered, 0);
    EXPECT_EQ(sum.failed, 1);
    // The row keeps ○, not the △ a write failure gives.
    EXPECT_EQ(list.rows()[0].mark, "○");
}

TEST_F(ImportListTest, OrderScreenTakesOverAmountsWithoutGoodsCodesAsNamedLines) {
    settings_.gcode1.clear();
    settings_.gcode2.clear();
    ImportList list = makeList();
    list.addRecord(validRecord().line());
    const ImportRow& r = list.rows().front();
    // Without shipping and fee codes the row is refused as ×, yet it can still be handed to the
    // order screen.
    ASSERT_EQ(r.mark, "×");
    const orders::SlipModel m = takeOverModel(r);
    EXPECT_FALSE(m.stored);
    EXPECT_EQ(m.header.otherkbn, "raku");
    EXPECT_EQ(m.header.otherno, "123456-20240105-00000001");
    EXPECT_EQ(m.customers[orders::kOrderingTab].name, "山田 太郎");
    std::vector<std::tuple<std::string, std::string, int64_t, int64_t>> lines;
    // Free-text lines are compared by their entered name zgname, coded lines by gname.
    for (const auto& l : m.rows) lines.emplace_back(l.gcode, l.isFreeText() ? l.zgname : l.gname, l.suu, l.tanka);
    const std::vector<std::tuple<std::string, std::string, int64_t, int64_t>> expected = {
        {"G1", "りんご", 2, 1000},
        {orders::kFreeTextGoodsCode, "ギフトカード", 1, 200},
        {"N99999999999", "ポイント値引", -1, 100},  // the discount has its goods code
        {orders::kFreeTextGoodsCode, "送料", 1, 800},
        {orders::kFreeTextGoodsCode, "手数料", 1, 330}};
    // The order differs from the checked slip. The coded discount comes before shipping and fee,
    // which become free-text lines named 送料 and 手数料. The discount keeps quantity −1 with a
    // positive price.
    EXPECT_EQ(lines, expected);
}

TEST_F(ImportListTest, RowRecordedOnTheOrderScreenIsMarkedWithItsSlip) {
    settings_.gcode1.clear();
    ImportList list = makeList();
    list.addRecord(validRecord().line());
    // Before any slip is saved, the row is not recorded.
    EXPECT_FALSE(list.markIfRecorded(0));
    orders::OrderSlip slip;
    ASSERT_TRUE(slip.loadSettings());
    slip.settings.mno = 1;
    slip.model = takeOverModel(list.rows().front());
    ASSERT_TRUE(slip.save());
    // Once the order screen has saved the taken-over slip, markIfRecorded finds it and marks the
    // row 済 with that slip's number.
    EXPECT_TRUE(list.markIfRecorded(0));
    EXPECT_EQ(list.rows().front().mark, "済");
    EXPECT_EQ(list.rows().front().denno, slip.model.header.denno);
    EXPECT_EQ(list.results(), "記録された伝票番号は、1 です\n" + std::string(50, '-') + "\n");
    // A second call returns false because the row is already marked.
    EXPECT_FALSE(list.markIfRecorded(0));
}

TEST_F(ImportListTest, FolderRunRegistersWhatItCanAndMovesOnlyFinishedFiles) {
    const std::string folder = home_.file("TPRODOWN");
    RecordBuilder faulty = order(4);
    // Payment 99 is not in bunrui, so the fourth row is refused.
    faulty.set(58, "99");
    writeFile(folder + "/a.csv", {order(1).line(), order(2).line()});
    writeFile(folder + "/b.txt", {order(3).line(), faulty.line()});
    writeFile(folder + "/notes.doc", {order(5).line()});

    ImportList first = makeList();
    FolderRunSummary sum = fnReadFolder(first, folder, nullptr, nullptr, true);
    // Only a.csv and b.txt are read; notes.doc is not counted as a file.
    EXPECT_EQ(sum.files, 2);
    EXPECT_EQ(sum.rows, 4);
    EXPECT_EQ(sum.run.registered, 3);
    EXPECT_TRUE(sum.errors.empty());
    EXPECT_EQ(first.rows()[3].mark, "×");
    EXPECT_FALSE(fs::exists(folder + "/a.csv"));
    // b.txt still holds a refused row, so it stays. a.csv had both rows registered and moves to
    // old/ under a name ending in _a.csv.
    EXPECT_TRUE(fs::exists(folder + "/b.txt"));
    EXPECT_TRUE(fs::exists(folder + "/notes.doc"));
    int moved = 0;
    for (const auto& e : fs::directory_iterator(folder + "/old")) moved += e.path().string().ends_with("_a.csv");
    EXPECT_EQ(moved, 1);

    // The file left behind is read again: its registered order is refused
    // as already read, nothing is written twice.
    ImportList second = makeList();
    sum = fnReadFolder(second, folder, nullptr, nullptr, true);
    // Reading b.txt again, order 3 is refused as slip 3 already read, the faulty row fails again,
    // and the slip count stays 3.
    EXPECT_EQ(sum.rows, 2);
    EXPECT_EQ(sum.run.registered, 0);
    EXPECT_EQ(sum.run.alreadyRead, 1);
    EXPECT_EQ(second.rows()[0].error, "読み込み済みです。（伝票番号:3）");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 3);
}

TEST_F(ImportListTest, BalanceCustomerIsTheSlipsOrTheOneTheRecordMatches) {
    exec("update sysfile set inmoney = 1 where id = 1");
    ImportList list = makeList();
    list.addRecord(order(1).line());
    // Before registration the row has no slip and its record names no customer code.
    EXPECT_EQ(rowCustomerCode(list.rows()[0]), "");  // nobody yet
    ASSERT_EQ(list.registerAll(nullptr, nullptr, true, true).registered, 1);
    // The first customer gets code 1, padded like other customer codes.
    const std::string code = orders::padCustomerCode("1");
    EXPECT_EQ(rowCustomerCode(list.rows()[0]), code);
    // The registered slip leaves that customer a positive balance.
    EXPECT_GT(orders::customerBalance(code), 0);
    RecordBuilder again = order(1);
    again.set(2, "order-1b");
    list.addRecord(again.line());
    // A new order with the same customer data but another key resolves to the registered customer.
    EXPECT_EQ(rowCustomerCode(list.rows()[1]), code);
}

}  // namespace
}  // namespace momiji::importer::test
