/*
 * Drives shipping-label printing for a carrier code hcode: which dialog controls a carrier
 * enables, the search SQL and list rows, the CSV file, a hand-typed label number, and the run
 * itself. fnRunOkuri checks the settings the carrier needs, loads its offsets, then either passes
 * the range to Lb008 or collects the slip numbers and prints them through runRecordSet (one
 * document after a printer dialog) or runSheets (one document per sheet, drawing numbers as the
 * labels are drawn). Every screen action goes through OkuriPorts. Afterwards slips are set oflag=1
 * only when the user agrees and the carrier does not mark its slips itself.
 */
#include "printing/okuri_batch.h"

#include <algorithm>

#include "common/app_path.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "common/suite.h"
#include "data/db.h"
#include "printing/okuri_number.h"
#include "printing/okuri_rows.h"
#include "printing/rpt_okuri.h"

namespace momiji::printing {

namespace {

bool isOneOf(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The positions of a sheet, or 0 for a carrier without a start position.
int startPositions(int hcode) {
    // Carriers 2 and 16 have four positions, 3, 6 and 15 have two; fnOkuriStartText bounds the
    // start box by this and runSheets ignores run.start when it is 0.
    if (hcode == 2 || hcode == 16) return 4;
    if (hcode == 3 || hcode == 6 || hcode == 15) return 2;
    return 0;
}

// The numbering range a carrier's labels need set before printing (0: none).
int requiredRange(int hcode) {
    // The kind is passed to fnReadOkuriRange by fnRunOkuri; carriers with 0 skip the range check.
    if (hcode == 4 || hcode == 18) return 2;
    if (hcode == 6) return 3;
    if (hcode >= 15 && hcode <= 17) return 1;
    return 0;
}

// The sheets whose labels mark their slips themselves.
bool marksItself(int hcode) { return hcode == 6 || (hcode >= 15 && hcode <= 18); }

// Reads the first row only; a missing column or an empty result gives empty text.
std::string sysfileText(const data::QueryResult& r, const std::string& column) {
    for (size_t i = 0; i < r.names.size(); ++i)
        if (r.names[i] == column && !r.rows.empty()) return r.rows[0][i].toText();
    return {};
}

// Also true when there is no connection, the query fails or the row is missing, so an absent
// sysfile row counts as unset; the query error itself is dropped.
bool anyEmpty(const std::string& sql, std::initializer_list<const char*> columns) {
    data::QueryResult r;
    std::string err;
    if (!data::gcnData || !data::gcnData->execute(sql, {}, r, err) || r.rows.empty()) return true;
    for (const char* c : columns)
        if (trimBlanks(sysfileText(r, c)).empty()) return true;
    return false;
}

// Turns the busy state on for the run; the destructor reports finished and clears busy on every
// return after fnRunOkuri creates it, the Lb008 hand-off included.
struct BusyScope {
    explicit BusyScope(OkuriPorts& p) : ports(p) { ports.busy(true); }
    ~BusyScope() {
        ports.finished();
        ports.busy(false);
    }
    OkuriPorts& ports;
};

void showError(const std::string& err) {
    prompter().ask(err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk, "エラー");
}

// Pre-numbered stock: one page per slip after the printer dialog, then the
// numbers of the stock used.
void runRecordSet(const OkuriRun& run, const std::vector<int64_t>& dennos, const PrintOffset& offset,
                  OkuriPorts& ports, OkuriRunResult& res) {
    OkuriContext ctx;
    ctx.printSender = run.printSender;
    if (ctx.printSender) ctx.shop = fnLoadOkuriShop();
    std::vector<OkuriRow> rows;
    rows.reserve(dennos.size());
    const int total = static_cast<int>(dennos.size());
    for (int i = 0; i < total; ++i) {
        OkuriSlip slip;
        // A slip that fails to load is skipped, so rows can be fewer than dennos while progress
        // still counts it.
        if (fnLoadOkuriSlip(dennos[static_cast<size_t>(i)], slip)) rows.push_back(fnOkuriRow(run.hcode, slip, ctx));
        if (!ports.progress(i + 1, total)) {
            res.stopped = true;  // nothing printed yet: nothing to undo
            return;
        }
    }
    std::string err;
    auto rpt = rptOkuri::create(run.hcode, std::move(rows), offset, err);
    if (!rpt) return showError(err);
    KeepSink keep;
    report::runReport(*rpt, keep);
    ports.finished();
    // Cancelling the printer dialog leaves res.ran false, so fnRunOkuri asks nothing about
    // marking.
    if (!ports.choosePrinter(keep.doc)) return;
    if (!ports.printDocument(keep.doc, err)) return showError(err);
    res.ran = true;
    // The slips the report actually drew, which are the ones fnRunOkuri may mark.
    res.printed = rpt->printed();
    ports.askPrenumbered(run.sql, run.hcode);
}

// Self-numbered sheets: each sheet built (drawing and storing the number of
// each of its labels) and printed before the next.
void runSheets(const OkuriRun& run, const OkuriLabelSpec& spec, const std::vector<int64_t>& dennos,
               const PrintOffset& offset, OkuriPorts& ports, OkuriRunResult& res) {
    OkuriContext ctx;
    ctx.printSender = run.printSender;
    if (ctx.printSender) ctx.shop = fnLoadOkuriShop();
    // Carriers without start positions always begin at position 1 of their first sheet.
    const int start = startPositions(run.hcode) > 0 ? run.start : 1;
    const int total = static_cast<int>(dennos.size());
    bool stop = false;
    // Called by the sheet report for each label: takes the next number of the range, stores it on
    // the slip, shows it in the list and records the slip in res.numbered. An empty number or a
    // failed store sets stop, and after that every call returns empty; the error is shown only
    // when there is one.
    auto draw = [&](int64_t denno) -> std::string {
        if (stop) return {};
        const std::string number = fnNextOkurino(spec.rangeKind);
        std::string err;
        if (number.empty() || !fnStoreOkurino(spec.rangeKind, denno, number, err)) {
            stop = true;
            if (!err.empty()) fnMsg("記録エラー", err);
            return {};
        }
        ports.setListOkurino(denno, number);
        res.numbered.push_back(denno);
        // Progress counts numbered labels against all slips; a cancel still returns the number
        // just drawn, so that label prints before the run ends.
        if (!ports.progress(static_cast<int>(res.numbered.size()), total)) {
            stop = true;
            res.stopped = true;
        }
        return number;
    };
    // Example: four per sheet, start 3 and five slips give one sheet with positions 3 and 4 and a
    // second with positions 1 to 3.
    for (const OkuriSheet& sheet : fnOkuriSheets(dennos, spec.perSheet, start)) {
        std::string err;
        auto rpt = rptOkuriSheet::create(run.hcode, ctx, draw, offset, err);
        if (!rpt) return showError(err);
        // Slots that fnOkuriSheets did not fill keep the value OkuriSheet{} gave them.
        for (int p = 0; p < 4; ++p) rpt->setDennoAt(p + 1, sheet[static_cast<size_t>(p)]);
        KeepSink keep;
        report::runReport(*rpt, keep);
        const auto& printed = rpt->printed();
        // A sheet that drew no label ends the run, as when draw had already stopped.
        if (printed.empty()) break;
        // Each sheet goes straight to the default printer with no dialog, before the next sheet is
        // built.
        if (!ports.printOnDefault(keep.doc, err)) return showError(err);
        res.ran = true;
        res.printed.insert(res.printed.end(), printed.begin(), printed.end());
        // After a stop the sheet holding the last numbered label is still printed, then the loop
        // ends.
        if (stop) break;
    }
}

}  // namespace

// ---- carrier selection -------------------------------------------------------

OkuriControls fnOkuriControls(int hcode) {
    OkuriControls c;
    // These carriers get the offset and test-print buttons and the sender choice.
    if (isOneOf(hcode, {1, 7, 8, 11, 12, 13, 14, 20, 21, 22, 23})) {
        c.offset = c.testPrint = c.ninusi = true;
    } else if (hcode == 3) {
        c.ninusi = true;
        c.start = true;  // two labels a sheet: the start position stays open
    } else if (isOneOf(hcode, {4, 5, 6, 15, 16, 17, 18})) {
        // Carriers 4, 5, 6 and 15 to 18 preselect sender choice 1; only 6, 15 and 16 open the
        // start box, and 17 and 18 show a fixed "1".
        c.ninusiIndex = 1;
        c.start = isOneOf(hcode, {6, 15, 16});
        if (hcode == 17 || hcode == 18) c.startText = "1";
    } else if (hcode == 9 || hcode == 10) {
        // Printed by Lb008.exe: nothing to choose here.
    } else {
        // Every carrier not listed above, 2 included, gets the sender choice and the start box.
        c.ninusi = c.start = true;
    }
    return c;
}

std::string fnOkuriStartText(int hcode, const std::string& text) {
    const int positions = startPositions(hcode);
    if (positions == 0) return text;
    const std::string t = trimBlanks(text);
    long v = 0;
    // Only plain digits shorter than ten characters are parsed, so stol stays within long; with
    // four positions " 3 " gives "3", while "5" or "abc" give "1".
    if (!t.empty() && t.size() < 10 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        v = std::stol(t);
    if (v < 1 || v > positions) return "1";
    return t;
}

std::string fnOkuriCarrierSql(int rnou) {
    if (rnou == 1)
        return "select * from bunrui where kubun=3 and jun>0 and code<>99"
               " order by jun,code";
    // The carriers with code above 6 are listed first (jj 1), then those with code 6 or less (jj
    // 3), each part by jun and code.
    return "select 1 as jj,* from bunrui where kubun=3 and code>6 and jun>0 and code<>99"
           " union all"
           " select 3 as jj,* from bunrui where kubun=3 and code<=6 and jun>0"
           " order by jj,jun,code";
}

bool fnOkuriHasTestPrint(int hcode) {
    const OkuriLabelSpec* spec = fnOkuriLabelSpec(hcode);
    // Only carriers of the RecordSet family have a test pattern.
    return spec && spec->family == OkuriFamily::RecordSet;
}

// ---- search ------------------------------------------------------------------------

std::string fnOkuriSearchSql(const OkuriSelection& s) {
    // Bounds are put in order, so denno1 500 and denno2 100 search between 100 and 500; all values
    // enter the SQL as integers.
    const int d1 = std::min(s.day1, s.day2), d2 = std::max(s.day1, s.day2);
    const int64_t n1 = std::min(s.denno1, s.denno2), n2 = std::max(s.denno1, s.denno2);
    return "select d.denno as denno,m.zip as zip,m.adr1 as adr1,m.adr2 as adr2,m.adr3 as adr3,m.adr4 as adr4,"
           "m.name as name,m.tel as tel,m.keitai as ktel,d.okurino as okurino,otherkbn,otherno"
           "  from jyuden as d,member as m"
           " where d.omcode=m.code"
           "   and denno between " + std::to_string(n1) + " and " + std::to_string(n2) +
           "   and denku = 0"
           "   and oflag = " + std::string(s.reprint ? "1" : "0") +
           "   and sday between " + std::to_string(d1) + " and " + std::to_string(d2) +
           "   and hcode = " + std::to_string(s.hcode) +
           " order by sday,denno";
}

std::vector<std::string> OkuriListRow::cells() const {
    std::string source, shopNo;
    // Only raku and yahoo orders get a source label and a shop order number column; any other
    // otherkbn leaves both empty.
    if (otherkbn == "raku") source = "楽天";
    else if (otherkbn == "yahoo") source = "Yahoo";
    if (!source.empty()) shopNo = otherno;
    return {std::to_string(denno), otherkbn, otherno, zip, adr, name, tel, okurino, source, shopNo};
}

std::vector<OkuriListRow> fnOkuriListRows(const std::string& sql, std::string& err) {
    std::vector<OkuriListRow> out;
    data::Recordset rs;
    if (!rs.open(data::gcnData, sql, {}, false, err)) return out;
    for (; !rs.eof(); rs.moveNext()) {
        OkuriListRow r;
        r.denno = rs.integer("denno");
        r.otherkbn = rs.text("otherkbn");
        r.otherno = rs.text("otherno");
        r.zip = rs.text("zip");
        r.adr = rs.text("adr1") + rs.text("adr2") + rs.text("adr3") + rs.text("adr4");
        r.name = rs.text("name");
        // A blank telephone falls back to the mobile number.
        r.tel = trimBlanks(rs.text("tel")).empty() ? rs.text("ktel") : rs.text("tel");
        r.okurino = rs.text("okurino");
        out.push_back(std::move(r));
    }
    return out;
}

const char* const kOkuriNoData =
    "該当データがありません\n\n再度印刷する場合は、「再印刷」にチェックを付けて検索してください";

bool fnWriteOkuriCsv(const std::vector<std::vector<std::string>>& rows, const std::string& path, std::string& err) {
    CsvWriter w;
    if (!w.open(path, fnCsvCharset("PrintOkuri"), err)) return false;
    for (const auto& row : rows) {
        std::vector<std::string> cells;
        for (const auto& c : row) cells.push_back(trimBlanks(c));
        // A failed line stops the writing, but commit still runs and its result is returned.
        if (!w.writeLine(cells, false)) break;
    }
    return w.commit(err);
}

ManualOkurino fnStoreManualOkurino(int64_t denno, const std::string& current, const std::string& answer,
                                   std::string& digits, std::string& err) {
    digits = fnOkurinoDigits(answer);
    // A blank answer or the same digits as the current number returns Unchanged without touching
    // the database; digits is filled in every case.
    if (trimBlanks(answer).empty() || digits == fnOkurinoDigits(current)) return ManualOkurino::Unchanged;
    if (!fnIsOkurinoDigits(digits)) return ManualOkurino::NotNumeric;
    if (!data::gcnData || !data::gcnData->isOpen()) {
        err = "データベースに接続されていません。";
        return ManualOkurino::Failed;
    }
    data::QueryResult r;
    // Storing also sets oflag=1, so the slip counts as printed; the digits go in as a bound
    // parameter.
    if (!data::gcnData->execute("update jyuden set okurino=?,oflag=1 where denno=" + std::to_string(denno),
                                {data::Value(digits)}, r, err))
        return ManualOkurino::Failed;
    return ManualOkurino::Stored;
}

// ---- sheets ---------------------------------------------------------------------------

std::vector<OkuriSheet> fnOkuriSheets(const std::vector<int64_t>& dennos, int perSheet, int start) {
    std::vector<OkuriSheet> sheets;
    // perSheet is held to 1..4 and an out-of-range start falls back to 1; pos returns to 0 only
    // when a later sheet opens, so the first sheet alone begins at start.
    perSheet = std::clamp(perSheet, 1, 4);
    if (start < 1 || start > perSheet) start = 1;
    size_t pos = static_cast<size_t>(start - 1);
    for (int64_t d : dennos) {
        if (sheets.empty() || pos >= static_cast<size_t>(perSheet)) {
            if (!sheets.empty()) pos = 0;
            sheets.push_back(OkuriSheet{});
        }
        sheets.back()[pos++] = d;
    }
    return sheets;
}

// ---- the printing run -------------------------------------------------------------

OkuriRunResult fnRunOkuri(const OkuriRun& run, OkuriPorts& ports) {
    OkuriRunResult res;
    const int h = run.hcode;
    // Missing sender settings open settings page 6, but the run still continues.
    if (run.senderChoice && run.printSender &&
        anyEmpty("select name,zip,adr1,adr2,tel from sysfile where id=1", {"name", "zip", "adr1", "adr2", "tel"})) {
        showMessage("ご依頼主を印刷する場合は、\n受注伝票の受注先又は、\nシステム設定のご依頼主の情報を印刷します\n"
                    "ご依頼主の設定を確認してください",
                    MsgIcon::Exclamation);
        ports.startSuite(kKihonset, "6");
    }
    // An unset numbering range opens settings page 13 and ends the run.
    if (const int kind = requiredRange(h)) {
        OkuriRange range;
        std::string err;
        if (!fnReadOkuriRange(kind, range, err) || !fnOkuriRangeIsSet(range)) {
            showMessage("この送り状ラベルを印刷する場合は、お問合わせ番号の範囲の入力が必要です", MsgIcon::Exclamation);
            ports.startSuite(kKihonset, "13");
            return res;
        }
    }
    // Carriers 18 to 21 need all three account fields, else settings page 12 opens and the run
    // ends.
    if (h >= 18 && h <= 21 &&
        anyEmpty("select acount1,acount2,acount3 from sysfile where id=1", {"acount1", "acount2", "acount3"})) {
        showMessage("この送り状ラベルを印刷する場合は、代金引換の振替口座法を設定する必要があります",
                    MsgIcon::Exclamation);
        ports.startSuite(kKihonset, "12");
        return res;
    }
    PrintOffset offset;
    // Without an offset row nothing prints, unlike the test print, which prints unshifted.
    if (!fnLoadOffset(kOffsetLabel, h, offset)) {
        fnMsg("NOT余白");
        return res;
    }
    BusyScope busy(ports);
    // Carriers 9 and 10 are handed to Lb008 with the ordered day and slip bounds and the reprint
    // flag; nothing prints here and res.count stays 0.
    if (h == 9 || h == 10) {
        const int d1 = std::min(run.sel.day1, run.sel.day2), d2 = std::max(run.sel.day1, run.sel.day2);
        const int64_t n1 = std::min(run.sel.denno1, run.sel.denno2), n2 = std::max(run.sel.denno1, run.sel.denno2);
        ports.startSuite(kLb008, "1 " + std::to_string(h) + " " + std::to_string(d1) + " " + std::to_string(d2) + " " +
                                     std::to_string(n1) + " " + std::to_string(n2) + " " +
                                     (run.sel.reprint ? "1" : "0"));
        return res;
    }
    const std::vector<int64_t> dennos = fnBatchDennos(run.sql);
    res.count = static_cast<int>(dennos.size());
    // Returns when fnAskCount answers false or the search found no slips.
    if (!fnAskCount(res.count, "印刷しますか？") || dennos.empty()) return res;
    const OkuriLabelSpec* spec = fnOkuriLabelSpec(h);
    if (!spec || spec->family == OkuriFamily::External) {
        showMessage("この配送方法の送り状は印刷できません", MsgIcon::Exclamation);
        return res;
    }
    if (spec->family == OkuriFamily::Sheet)
        runSheets(run, *spec, dennos, offset, ports, res);
    else
        runRecordSet(run, dennos, offset, ports, res);
    // Skips marking when nothing printed or when marksItself holds for the carrier (6 and 15 to
    // 18).
    if (!res.ran || marksItself(h)) return res;
    // Ask first, then write.
    if (prompter().ask(kOkuriUpdateQuestion, MsgButtons::YesNo, MsgIcon::Question, kAnsYes) != kAnsYes) return res;
    std::string err;
    // Only the slips that were printed are marked, not every slip of the search.
    if (!fnMarkSlips(res.printed, "oflag = 1", err)) {
        fnMsg("記録エラー", err);
        return res;
    }
    res.marked = res.printed;
    return res;
}

bool fnRunOkuriTest(int hcode, OkuriPorts& ports) {
    // Carriers outside the RecordSet family have no test print and return false at once.
    if (!fnOkuriHasTestPrint(hcode)) return false;
    if (prompter().ask("テスト印刷しますか？", MsgButtons::YesNo, MsgIcon::Question, kAnsYes, "確認") != kAnsYes)
        return false;
    PrintOffset offset;
    fnLoadOffset(kOffsetLabel, hcode, offset);  // without offsets the pattern prints unshifted
    std::string err;
    auto rpt = rptOkuri::createTest(hcode, offset, err);
    if (!rpt) {
        showError(err);
        return false;
    }
    KeepSink keep;
    report::runReport(*rpt, keep);
    // Cancelling the printer dialog returns false without an error.
    if (!ports.choosePrinter(keep.doc)) return false;
    if (!ports.printDocument(keep.doc, err)) {
        showError(err);
        return false;
    }
    return true;
}

}  // namespace momiji::printing
