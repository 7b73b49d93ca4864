// Money at the size of a shop some years in: 100,000 slips of 20,000
// customers with their ledger, stock and payment rows; one regular customer
// holds 5,000 of the slips, with payments and returns.  The customer ledger
// of that customer (summary, listing, both as the screen loads them) and
// recording a payment (median and 99th percentile).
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
#include "common/dates.h"
#include "common/prompter.h"
#include "data/db.h"
#include "money/customer_ledger.h"
#include "money/payment_entry.h"
#include "orders/customer.h"

namespace {

using namespace momiji;
using namespace momiji::money;

// kSlips / kRegularSlips is 20, which sets the every-twentieth rule in fillDatabase.
constexpr int kCustomers = 20000;
constexpr int kSlips = 100000;
constexpr int kRegularSlips = 5000;  // slips of customer 1
constexpr int kLines = 3;
constexpr int kGoods = 20;

// Customer numbers go through padCustomerCode, so inserted and looked-up codes share one form.
std::string codeOf(int i) { return orders::padCustomerCode(std::to_string(i)); }

// Every question answered Yes (or OK), as when the operator confirms.
class YesAnswers : public Prompter {
public:
    // The default button is ignored: Yes for YesNo and YesNoCancel, OK for every other button set.
    int ask(const std::string& text, MsgButtons buttons, MsgIcon, int, const std::string&) override {
        last = text;
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? kAnsYes : kAnsOk;
    }
    std::string last;
};

using bench::bindText;
using bench::percentile;
using bench::Sql;

// Slips as order entry, payments and returns leave them, written straight
// into data1.dat in one transaction before the program opens it.
void fillDatabase(const std::string& file) {
    Sql s(file);
    s.exec("begin");
    s.exec("update sysfile set mno = 1, inmoney = 1, zaiko = 0, maxline = 0 where id = 1");
    s.exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
           "(0, 1, '電話', 1, 0, 0), (1, 1, '銀行振込', 1, 0, 0), (1, 2, '代金引換', 2, 0, 0),"
           "(1, 5, '返金', 3, 0, 0), (3, 1, 'ゆうパック', 1, 0, 1), (3, 13, 'メール便', 2, 0, 2)");
    s.exec("insert into baitai (code, name) values (1, '新聞')");
    bench::fillGoods(s, kGoods);

    // 20,000 customers that differ only in code and name.
    sqlite3_stmt* m = s.prepare("insert into member (code, name, kana, zip, adr1, tel, inmoney) "
                                "values (?, ?, 'ﾔﾏﾀﾞ ﾀﾛｳ', '100-0005', '東京都千代田区', '03-1234-5678', 1)");
    for (int i = 1; i <= kCustomers; ++i) {
        bindText(m, 1, codeOf(i));
        bindText(m, 2, "顧客" + std::to_string(i));
        s.step(m);
    }
    sqlite3_finalize(m);

    sqlite3_stmt* j = s.prepare(
        "insert into jyuden (denno, denku, jday, sday, nday, hday, jcode, pcode, hcode, baitai, mcode, omcode, "
        "okurino, total, taxtotal, sdate) values (?,?,?,?,?,?,1,1,1,1,?,?,?,?,?,'2024/01/01 10:00:00')");
    sqlite3_stmt* l = s.prepare("insert into jyumei (denno, line, gcode, suu, tanka, total, taxkbn) "
                                "values (?,?,?,1,?,?,0)");
    // cdai kubun is 0 for each line, 2 for each line of a returned slip, and 3 for each payment
    // row.
    sqlite3_stmt* c = s.prepare("insert into cdai (mcode, day, kubun, denno, line) values (?,?,?,?,?)");
    sqlite3_stmt* k = s.prepare("insert into gdai (gcode, day, denno, line, kubun, suu) values (?,?,?,?,?,1)");
    sqlite3_stmt* p = s.prepare("insert into inmoney (denno, nday, pcode, money, sdate) "
                                "values (?,?,?,?,'2024/01/01 10:00:00')");
    for (int d = 1; d <= kSlips; ++d) {
        // Every twentieth slip is customer 1's, the others spread over the rest.
        const bool regular = d % (kSlips / kRegularSlips) == 0;
        // Other slips get customers 2 to 20,000 (2 + d·7919 mod 19,999). For example, d = 1 gives
        // customer 7,921. The largest product, 100,000 × 7,919, still fits in int.
        const std::string mc = regular ? codeOf(1) : codeOf(2 + d * 7919 % (kCustomers - 1));
        // Years 2020 to 2024, months 01 to 12 ((d / 250 % 12) added to 0101), days 1 to 28. For
        // example, d = 20 gives 20200121.
        const int day = 20200101 + (d / 3000 % 5) * 10000 + (d / 250 % 12) * 100 + d % 28;
        // Returns are only slips divisible by 140, which is 714 of customer 1's slips.
        const bool returned = regular && d % 7 == 0;
        // Even slips are paid, which includes every one of customer 1's slips.
        const bool paid = d % 2 == 0;
        const int hday = returned ? day + 1 : 0;
        int64_t sum = 0;
        for (int ln = 1; ln <= kLines; ++ln) {
            // Cycles through G01..G20, the goods fillGoods wrote.
            const int gi = 1 + (d + ln) % kGoods;
            const int tanka = 1000 + gi * 10;
            char code[8];
            std::snprintf(code, sizeof code, "G%02d", gi);
            sqlite3_bind_int(l, 1, d);
            sqlite3_bind_int(l, 2, ln);
            bindText(l, 3, code);
            sqlite3_bind_int(l, 4, tanka);
            sqlite3_bind_int(l, 5, tanka);
            s.step(l);
            sum += tanka;
            // Kind 0 is written for every line; kind 2 only for returned slips, dated hday, with
            // gdai kubun 2 instead of 1.
            for (int kind : {0, 2}) {
                if (kind == 2 && !returned) continue;
                bindText(c, 1, mc);
                sqlite3_bind_int(c, 2, kind == 0 ? day : hday);
                sqlite3_bind_int(c, 3, kind);
                sqlite3_bind_int(c, 4, d);
                sqlite3_bind_int(c, 5, ln);
                s.step(c);
                bindText(k, 1, code);
                sqlite3_bind_int(k, 2, kind == 0 ? day : hday);
                sqlite3_bind_int(k, 3, d);
                sqlite3_bind_int(k, 4, ln);
                sqlite3_bind_int(k, 5, kind == 0 ? 1 : 2);
                s.step(k);
            }
        }
        // Tax is 10 % rounded down. For d = 20, lines G02, G03 and G04 sum to 3,090, so the total
        // is 3,399.
        const int64_t total = sum + sum / 10;
        char okurino[16];
        // Twelve zero-padded digits fit the 16-byte buffer.
        std::snprintf(okurino, sizeof okurino, "%012d", d);
        sqlite3_bind_int(j, 1, d);
        sqlite3_bind_int(j, 2, returned ? 2 : 0);
        sqlite3_bind_int(j, 3, day);
        sqlite3_bind_int(j, 4, day);
        sqlite3_bind_int(j, 5, day);
        sqlite3_bind_int(j, 6, hday);
        bindText(j, 7, mc);
        bindText(j, 8, mc);
        bindText(j, 9, okurino);
        sqlite3_bind_int64(j, 10, total);
        sqlite3_bind_int64(j, 11, sum / 10);
        s.step(j);
        // Paid slips: a payment and, when returned, the refund.
        for (int pay = 0; pay < (paid ? (returned ? 2 : 1) : 0); ++pay) {
            const int nday = day + 2 + pay;
            sqlite3_bind_int(p, 1, d);
            sqlite3_bind_int(p, 2, nday);
            // Refunds use pcode 5, the '返金' row above, with the total negated.
            sqlite3_bind_int(p, 3, pay == 0 ? 1 : 5);
            sqlite3_bind_int64(p, 4, pay == 0 ? total : -total);
            s.step(p);
            bindText(c, 1, mc);
            sqlite3_bind_int(c, 2, nday);
            sqlite3_bind_int(c, 3, 3);
            sqlite3_bind_int(c, 4, d);
            sqlite3_bind_int(c, 5, 1);
            s.step(c);
        }
    }
    for (sqlite3_stmt* st : {j, l, c, k, p}) sqlite3_finalize(st);
    s.exec("commit");
    // Gathers statistics after the bulk load so queries are planned on the real table sizes.
    s.exec("analyze");
}

std::shared_ptr<YesAnswers> gPrompter;

const std::string& regular() {
    static const std::string code = codeOf(1);
    return code;
}

void BM_LedgerSummary(benchmark::State& state) {
    LedgerSummary s;
    // The counters come from the last summary computed.
    for (auto _ : state) s = summarizeLedger(regular());
    state.counters["orders"] = static_cast<double>(s.orders);
    state.counters["returns"] = static_cast<double>(s.returns);
}
BENCHMARK(BM_LedgerSummary)->Unit(benchmark::kMillisecond);

void BM_LedgerListing(benchmark::State& state) {
    LedgerListing l;
    // A cap of 0 means the listing has no row cap.
    for (auto _ : state) l = listLedger(regular(), 99991231, 0);
    state.counters["rows"] = static_cast<double>(l.rows.size());
}
BENCHMARK(BM_LedgerListing)->Unit(benchmark::kMillisecond);

// What the ledger screen does on loading the customer: the customer, the
// summary and the listing, with no row cap (0) or the cap a shop sets.
void BM_LedgerScreenLoad(benchmark::State& state) {
    // The shop's saved settings, with maxline replaced by the benchmark argument.
    LedgerSettings settings = readLedgerSettings();
    settings.maxline = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LedgerCustomer c;
        // Looked up by the unpadded "1" as typed on the screen; the code found is used afterwards.
        if (!readLedgerCustomer("1", c)) {
            state.SkipWithError("no customer 1");
            return;
        }
        benchmark::DoNotOptimize(summarizeLedger(c.code));
        benchmark::DoNotOptimize(listLedger(c.code, 99991231, settings.maxline));
    }
}
BENCHMARK(BM_LedgerScreenLoad)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

// Recording one payment against a slip among the 100,000: the checks and
// the transaction that replaces the slip's payments and ledger rows.
void BM_RecordPayment(benchmark::State& state) {
    PaymentEntry e;
    if (!e.open()) {
        state.SkipWithError("no payment methods");
        return;
    }
    std::vector<double> ms;
    int64_t denno = 1;
    for (auto _ : state) {
        // Steps through slips 1 to 100,000 in a fixed order that repeats across runs. From 1, the
        // next slip is 48,271 % 100,000 + 1 = 48,272.
        denno = denno * 48271 % kSlips + 1;
        if (e.load(denno) != PayLoad::Shown) {
            state.SkipWithError(("not loaded: " + gPrompter->last).c_str());
            return;
        }
        // Returned slips are skipped with no time recorded, so fewer than 300 samples may reach
        // the percentiles.
        if (e.slip.returned()) continue;
        // All kPayRows rows are cleared, then row 1 is set to the slip total.
        for (int r = 1; r <= kPayRows; ++r) e.clearRow(r);
        e.beginRowEdit(1);
        e.setCell(1, kPayColMoney, std::to_string(e.slip.total));
        // Only record() is timed; loading and editing are not.
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = e.record();
        const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok) {
            state.SkipWithError(("not recorded: " + gPrompter->last).c_str());
            return;
        }
        state.SetIterationTime(sec);
        ms.push_back(sec * 1000.0);
    }
    // Index is round(q·(n−1)). For example, with 290 samples the 99th percentile is sorted value
    // 286.
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_RecordPayment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    gPrompter = std::make_shared<YesAnswers>();
    return bench::runOnFilledData(argc, argv, fillDatabase, std::to_string(kSlips) + " slips (" + std::to_string(kRegularSlips) + " of one customer)", gPrompter);
}
