#pragma once
// What the slip benchmarks share: the operator who answers every question
// with its default button, a screen that takes the first customer offered,
// and a goods line with tax added.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "orders/order_line.h"
#include "orders/order_slip.h"

namespace momiji::bench {

class DefaultAnswers : public Prompter {
public:
    int ask(const std::string& text, MsgButtons, MsgIcon, int def, const std::string&) override {
        last = text;
        return def;
    }
    std::string last;
};

class BenchScreen : public orders::SlipScreen {
public:
    std::string chooseCustomer(orders::SearchKind, const std::vector<orders::CustomerHit>& hits) override {
        return hits.empty() ? std::string() : hits.front().code;
    }
    std::string askCustomerCode(int) override { return {}; }
    void startProgram(const std::string&, const std::vector<std::string>&) override {}
};

// A line of `suu` goods at `tanka` before tax, 10 % tax added.
inline orders::OrderLine taxAddedLine(const std::string& gcode, int64_t tanka, int64_t suu) {
    orders::OrderLine l;
    l.gcode = gcode;
    l.suu = suu;
    l.tanka = tanka;
    l.total = suu * tanka;
    l.taxkbn = orders::TaxKind::Added;
    l.tintanka = tanka;
    l.touttanka = tanka + tanka / 10;
    l.taxtanka = tanka / 10;
    l.tinmoney = l.total;
    l.toutmoney = suu * l.touttanka;
    l.taxmoney = l.toutmoney - l.total;
    return l;
}

// The slip's lines replaced by `count` lines and their totals.
inline void setLines(orders::SlipModel& m, int count, const std::function<orders::OrderLine(int)>& lineOf) {
    m.rows.clear();
    m.totals = {};
    for (int i = 0; i < count; ++i) {
        orders::OrderLine l = lineOf(i);
        m.totals.total += l.toutmoney;
        m.totals.ttotal += l.tinmoney;
        m.totals.gtotalzn += l.tinmoney;
        m.totals.stax += l.taxmoney;
        m.rows.push_back(std::move(l));
    }
    m.totals.taxtotal = m.totals.stax;
}

// Records the slip as F5 does: the seconds it took, or -1 when it was not saved.
inline double timedRecord(orders::OrderSlip& slip) {
    const auto t0 = std::chrono::steady_clock::now();
    const orders::RecordOutcome r = slip.record();
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r.status == orders::RecordStatus::Saved ? sec : -1;
}

}  // namespace momiji::bench
