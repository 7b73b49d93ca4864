// The order screen at the size of a shop some years in: 100,000 slips and
// 50,000 customers.  Saving a slip of 20 lines (median and 99th percentile
// of the save), and the customer searches of the screen by phone, kana,
// name and code.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_home.h"
#include "bench_sql.h"
#include "bench_slip.h"
#include "common/dates.h"
#include "common/prompter.h"
#include "data/db.h"
#include "orders/customer.h"
#include "orders/order_slip.h"

namespace {

using namespace momiji;
using namespace momiji::orders;

constexpr int kCustomers = 50000;
constexpr int kSlips = 100000;
// Stored slips carry 3 lines each, so the line table starts with 300,000 rows next to the 100,000
// headers.
constexpr int kLinesPerStoredSlip = 3;
constexpr int kGoods = 20;

// kSei and kSeiKana are index-aligned, as are kMei and kMeiKana, so one index gives a name and its
// reading.
const char* const kSei[] = {"山田", "鈴木", "佐藤", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤",
                            "吉田", "山本", "松本", "井上", "木村", "林",   "清水", "山口", "森",   "池田"};
const char* const kSeiKana[] = {"ﾔﾏﾀﾞ", "ｽｽﾞｷ", "ｻﾄｳ",  "ﾀｶﾊｼ", "ﾀﾅｶ",   "ｲﾄｳ",   "ﾜﾀﾅﾍﾞ",
                                "ﾅｶﾑﾗ", "ｺﾊﾞﾔｼ", "ｶﾄｳ", "ﾖｼﾀﾞ", "ﾔﾏﾓﾄ", "ﾏﾂﾓﾄ", "ｲﾉｳｴ",
                                "ｷﾑﾗ",  "ﾊﾔｼ",   "ｼﾐｽﾞ", "ﾔﾏｸﾞﾁ", "ﾓﾘ",   "ｲｹﾀﾞ"};
const char* const kMei[] = {"太郎", "花子", "一郎", "美咲", "健太", "陽子", "大輔", "愛",   "翔",   "由美",
                            "誠",   "恵子", "浩",   "真理", "拓也", "優子", "隆",   "久美", "直樹", "明美",
                            "修",   "裕子", "剛",   "智子", "聡"};
const char* const kMeiKana[] = {"ﾀﾛｳ",  "ﾊﾅｺ",  "ｲﾁﾛｳ", "ﾐｻｷ",  "ｹﾝﾀ",  "ﾖｳｺ", "ﾀﾞｲｽｹ", "ｱｲ",  "ｼｮｳ",
                                "ﾕﾐ",   "ﾏｺﾄ", "ｹｲｺ", "ﾋﾛｼ",  "ﾏﾘ",   "ﾀｸﾔ", "ﾕｳｺ",  "ﾀｶｼ", "ｸﾐ",
                                "ﾅｵｷ", "ｱｹﾐ", "ｵｻﾑ",  "ﾕｳｺ", "ﾂﾖｼ", "ﾄﾓｺ", "ｻﾄｼ"};
// These counts must match the array lengths. 20 × 25 gives 500 name pairs, so each pair is shared
// by about 100 of the 50,000 customers.
constexpr int kSeiN = 20, kMeiN = 25;

std::string telOf(int i) {
    char b[20];
    // The pair (i / 10000, i % 10000) fixes i, so every customer gets a different number; for
    // example, i = 12345 gives 12345 % 7 = 4, producing "07-1001-2345".
    std::snprintf(b, sizeof b, "0%d-%04d-%04d", 3 + i % 7, i / 10000 + 1000, i % 10000);
    return b;
}
// i % 20 picks the family name and i / 20 % 25 the given name, so each run of 500 consecutive
// customers covers every pair.
std::string nameOf(int i) { return std::string(kSei[i % kSeiN]) + "　" + kMei[i / kSeiN % kMeiN]; }
std::string kanaOf(int i) { return std::string(kSeiKana[i % kSeiN]) + " " + kMeiKana[i / kSeiN % kMeiN]; }
std::string codeOf(int i) { return padCustomerCode(std::to_string(i)); }

using bench::bindText;
using bench::percentile;
using bench::BenchScreen;
using bench::DefaultAnswers;
using bench::Sql;

// Master rows, customers and stored slips, written straight into data1.dat
// in one transaction before the program opens it.
void fillDatabase(const std::string& file) {
    Sql s(file);
    s.exec("begin");
    s.exec("update sysfile set mno = 1, inmoney = 0, zaiko = 0, hsite = 0, ysite = 0, maesite = 0 where id = 1");
    s.exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
           "(0, 1, '電話', 1, 0, 0), (0, 8, 'メール', 2, 0, 0),"
           "(1, 1, '銀行振込', 1, 0, 0), (1, 2, '代金引換', 2, 0, 0), (1, 3, '前払い', 3, 1, 0),"
           "(3, 1, 'ゆうパック', 1, 0, 1), (3, 13, 'メール便', 5, 0, 2), (3, 99, 'なし', 6, 0, 0)");
    s.exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中')");
    bench::fillGoods(s, kGoods);

    sqlite3_stmt* m = s.prepare(
        "insert into member (code, kana, name, skana, sname, stel, sktel, zip, adr1, adr2, tel, keitai, "
        "sex, tlevel, dmflg, lastjcode, lastpcode, lasthcode) values (?,?,?,?,?,?,?,?,?,?,?,?,1,1,1,1,1,13)");
    for (int i = 1; i <= kCustomers; ++i) {
        // Only every third customer has a mobile, built from the fixed number minus its first 3
        // characters: i = 3 gives "06-1000-0003" and then "090-1000-0003". The others bind an
        // empty string.
        const std::string tel = telOf(i), keitai = i % 3 ? "" : "090-" + telOf(i).substr(3);
        bindText(m, 1, codeOf(i));
        bindText(m, 2, kanaOf(i));
        bindText(m, 3, nameOf(i));
        // The s-columns hold the text after searchKana, searchName and searchTel; the display
        // columns keep it as typed.
        bindText(m, 4, searchKana(kanaOf(i)));
        bindText(m, 5, searchName(nameOf(i)));
        bindText(m, 6, searchTel(tel));
        bindText(m, 7, searchTel(keitai));
        bindText(m, 8, "100-0005");
        bindText(m, 9, "東京都千代田区");
        bindText(m, 10, "丸の内" + std::to_string(i % 9 + 1) + "丁目" + std::to_string(i % 20 + 1) + "番地");
        bindText(m, 11, tel);
        bindText(m, 12, keitai);
        s.step(m);
    }
    sqlite3_finalize(m);

    sqlite3_stmt* j = s.prepare(
        "insert into jyuden (denno, jday, sday, jcode, pcode, hcode, mcode, omcode, total, ttotal, stax, "
        "gtotalzn, taxtotal, sdate) values (?,?,?,1,1,13,?,?,?,?,?,?,?,'2024/01/01 10:00:00')");
    sqlite3_stmt* l = s.prepare(
        "insert into jyumei (denno, line, gcode, suu, tanka, total, taxkbn, tintanka, touttanka, taxtanka, "
        "tinmoney, toutmoney, taxmoney) values (?,?,?,1,?,?,0,?,?,?,?,?,?)");
    for (int d = 1; d <= kSlips; ++d) {
        // Months run 01–12 and days 01–28, so every value is a real date. For d = 3000: 3000 / 300
        // % 12 = 10 and 3000 % 28 = 4, giving 20201105.
        const int day = 20200101 + (d / 300 % 12) * 100 + d % 28;
        // 7919 shares no factor with 50,000, so d and d + 50,000 land on the same customer and
        // every customer gets exactly 2 slips.
        const std::string mc = codeOf(1 + d * 7919 % kCustomers);
        int64_t sum = 0;
        // Lines are written before their header because the header totals need the sum of the line
        // prices.
        for (int ln = 1; ln <= kLinesPerStoredSlip; ++ln) {
            const int gi = 1 + (d + ln) % kGoods;
            // Prices are multiples of 10, so tanka / 10 is exact. A price of 1010 gives tax 101
            // and a tax-inclusive 1111.
            const int tanka = 1000 + gi * 10;
            char code[8];
            std::snprintf(code, sizeof code, "G%02d", gi);
            sqlite3_bind_int(l, 1, d);
            sqlite3_bind_int(l, 2, ln);
            bindText(l, 3, code);
            sqlite3_bind_int(l, 4, tanka);
            sqlite3_bind_int(l, 5, tanka);
            sqlite3_bind_int(l, 6, tanka);
            sqlite3_bind_int(l, 7, tanka + tanka / 10);
            sqlite3_bind_int(l, 8, tanka / 10);
            sqlite3_bind_int(l, 9, tanka);
            sqlite3_bind_int(l, 10, tanka + tanka / 10);
            sqlite3_bind_int(l, 11, tanka / 10);
            s.step(l);
            sum += tanka;
        }
        sqlite3_bind_int(j, 1, d);
        sqlite3_bind_int(j, 2, day);
        sqlite3_bind_int(j, 3, day);
        bindText(j, 4, mc);
        bindText(j, 5, mc);
        // Because each line's tax is exact, sum / 10 equals the sum of the line taxes; 1010 + 1020
        // + 1030 gives 306 either way.
        sqlite3_bind_int64(j, 6, sum + sum / 10);
        sqlite3_bind_int64(j, 7, sum);
        sqlite3_bind_int64(j, 8, sum / 10);
        sqlite3_bind_int64(j, 9, sum);
        sqlite3_bind_int64(j, 10, sum / 10);
        s.step(j);
    }
    sqlite3_finalize(j);
    sqlite3_finalize(l);
    s.exec("commit");
    // analyze runs after commit so the planner's statistics describe the full-size tables.
    s.exec("analyze");
}

// Passed to runOnFilledData in main; its last field is quoted when a customer is not accepted or a
// save fails.
std::shared_ptr<DefaultAnswers> gPrompter;

OrderLine lineOf(int i) {
    char code[8];
    std::snprintf(code, sizeof code, "G%02d", i % kGoods + 1);
    // i = 5 gives G06 at 1060 with quantity 3, since quantity cycles 1 to 3.
    return bench::taxAddedLine(code, 1000 + (i % kGoods + 1) * 10, 1 + i % 3);
}

// A new slip of 20 goods lines for a stored customer.
bool fillSlip(OrderSlip& slip, int customer) {
    // One OrderSlip is reused across iterations, so the previous slip must be cleared first.
    slip.clear();
    // Returns false when the code is not accepted; the caller then reports the prompter's last
    // message.
    if (!slip.enterCustomerCode(kOrderingTab, std::to_string(customer))) return false;
    SlipModel& m = slip.model;
    SlipHeader& h = m.header;
    h.jday = todayYmd();
    h.sday = todayYmd();
    h.jcode = 1;
    h.pcode = 1;
    h.hcode = 13;
    h.memo3 = "ベンチ";
    // Adding the customer to the index shifts which goods fill the lines from one slip to the
    // next.
    bench::setLines(m, kMaxSlipLines, [&](int i) { return lineOf(i + customer); });
    return true;
}

// Argument 1: the program's own setting (synchronous=FULL, every commit on
// the disk); 0: the earlier synchronous=NORMAL, to show what durability costs.
void BM_SaveSlip20Lines(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    std::string pragmaErr;
    if (!data::execSimple(*data::gcnData, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", {},
                          &pragmaErr)) {
        state.SkipWithError(pragmaErr.c_str());
        return;
    }
    data::QueryResult top;
    std::string err;
    data::gcnData->execute("select max(denno) from jyuden", {}, top, err);
    // Taken before saving so that only lines of slips numbered in this run are counted later; an
    // empty table gives 0.
    const int64_t lastBefore = top.rows.empty() ? 0 : top.rows.front().front().toInt();
    BenchScreen screen;
    OrderSlip slip(&screen);
    slip.loadSettings();
    std::vector<double> ms;
    int customer = 1;
    for (auto _ : state) {
        // Starting from 1 the sequence runs 8, 57, 400… and stays within 1..50000, so consecutive
        // saves use different customers.
        customer = customer * 7 % kCustomers + 1;
        if (!fillSlip(slip, customer)) {
            state.SkipWithError(("customer " + std::to_string(customer) + ": " + gPrompter->last).c_str());
            return;
        }
        // A negative value means the save failed. Only this call is timed under UseManualTime, so
        // filling the slip is excluded.
        const double sec = bench::timedRecord(slip);
        if (sec < 0) {
            state.SkipWithError(("not saved: " + gPrompter->last).c_str());
            return;
        }
        state.SetIterationTime(sec);
        ms.push_back(sec * 1000.0);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    // The percentile at 1.0 is the largest save time.
    state.counters["max_ms"] = percentile(ms, 1.0);
    // What the saves wrote: the lines of the slips numbered in this run.
    data::QueryResult r;
    // Dividing by the number of saves gives lines written per save. The ms.empty() test avoids
    // dividing by zero when no iteration ran.
    if (data::gcnData->execute("select count(*) from jyumei where denno > " + std::to_string(lastBefore), {}, r, err) &&
        !r.rows.empty() && !ms.empty())
        state.counters["lines_per_slip"] = static_cast<double>(r.rows.front().front().toInt()) / static_cast<double>(ms.size());
    data::execSimple(*data::gcnData, "PRAGMA synchronous=FULL");
}
// A fixed 300 saves per argument keeps the 99th percentile based on the same sample size in both
// runs.
BENCHMARK(BM_SaveSlip20Lines)->ArgName("full")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// The search texts of one kind, as an operator would type them.
std::vector<std::string> searchTexts(SearchKind kind) {
    std::vector<std::string> out;
    for (int k = 0; k < 200; ++k) {
        // The 241 step spreads 200 distinct customers over the table; k = 199 gives customer
        // 47,960.
        const int i = 1 + k * 241 % kCustomers;
        switch (kind) {
        case SearchKind::Phone: out.push_back(telOf(i)); break;
        // The code is typed without padding, the way an operator would enter it.
        case SearchKind::Code: out.push_back(std::to_string(i)); break;
        case SearchKind::Kana: out.push_back(kanaOf(i)); break;  // ~100 customers share one reading
        case SearchKind::Name: out.push_back(nameOf(i)); break;  // ~100 share one name
        default: break;
        }
    }
    return out;
}

void BM_CustomerSearch(benchmark::State& state, SearchKind kind) {
    BenchScreen screen;
    OrderSlip slip(&screen);
    slip.loadSettings();
    const std::vector<std::string> texts = searchTexts(kind);
    size_t i = 0;
    int64_t filled = 0;
    for (auto _ : state) {
        slip.clear();
        // Cycles through the 200 texts, so each one repeats as iterations continue.
        const SearchOutcome r = slip.searchCustomer(kOrderingTab, texts[i++ % texts.size()]);
        // searchCustomer decides the kind from the text itself; any other kind means the timing
        // would measure a different search.
        if (r.kind != kind) {
            state.SkipWithError("the text was taken for another kind of search");
            return;
        }
        filled += r.status == SearchStatus::Filled;
    }
    // The share of searches whose status was Filled.
    state.counters["filled"] = static_cast<double>(filled) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_CustomerSearch, phone, SearchKind::Phone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, kana, SearchKind::Kana)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, name, SearchKind::Name)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, code, SearchKind::Code)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    gPrompter = std::make_shared<DefaultAnswers>();
    // The label passed with fillDatabase states the sizes; the prompter goes along to the program.
    return bench::runOnFilledData(argc, argv, fillDatabase, std::to_string(kCustomers) + " customers, " + std::to_string(kSlips) + " slips", gPrompter);
}
