/*
 * Selects the slips for delivery notes and produces the notes, or a CSV file of their lines.
 * `fnNoteSelectSql` turns a `NoteSelection` into a statement, and `fnNoteTargets` reads it into
 * `NoteTarget`s. `fnRunNotes` renders one `rptNouhin` per target into a `KeepSink`. Each note then
 * goes straight to the printer, or is gathered into one document for the preview or a PDF file.
 * Printed slips are flagged through `fnMarkSlips`: per note on the printer, and all at once after
 * the PDF is written. Every dialog, the progress window and the output devices are reached through
 * `BatchPorts`.
 */
#include "printing/nouhin_batch.h"

#include <algorithm>

#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "data/db.h"
#include "lookups/popup_den.h"
#include "printing/nouhin_data.h"
#include "printing/print_shared.h"
#include "printing/rpt_nouhin.h"

namespace momiji::printing {

namespace {

std::vector<CodeName> readCodeNames(const std::string& sql) {
    std::vector<CodeName> out;
    data::Recordset rs;
    data::fnOpenRs(rs, sql, false, 1);
    // Reads columns `code` and `name` in the statement's order; no rows gives an empty list.
    for (; !rs.eof(); rs.moveNext()) out.push_back({static_cast<int>(rs.integer("code")), rs.text("name")});
    return out;
}

void append(report::ReportDocument& all, report::ReportDocument&& one) {
    // The document's caption and page setup come from the first note that reaches it while it has
    // no pages; later notes only add their pages.
    if (all.pages.empty()) {
        all.caption = one.caption;
        all.page = one.page;
    }
    for (auto& p : one.pages) all.pages.push_back(std::move(p));
}

// A file that could not be written (title "エラー", as the preview's PDF export).
void showError(const std::string& text) { prompter().ask(text, MsgButtons::Ok, MsgIcon::Critical, kAnsOk, "エラー"); }
// Marks that could not be stored.
void showMarkError(const std::string& text) { fnMsg("記録エラー", text); }

}  // namespace

std::vector<CodeName> fnLoadCarrierList() {
    data::Recordset sys;
    data::fnOpenRs(sys, "select rnou from sysfile where id=1", false, 1);
    // When sysfile row 1 is missing, 0 is passed to `denLabelKindSql`.
    const int rnou = sys.eof() ? 0 : static_cast<int>(sys.integer("rnou"));
    return readCodeNames(lookups::denLabelKindSql(rnou));
}

std::vector<CodeName> fnLoadNoteKinds() {
    return readCodeNames("select code,name from bunrui where kubun = 5 and code not in(1,2,4,99) and jun>0 order by code");
}

std::string fnNoteSelectSql(const NoteSelection& s) {
    // Reversed bounds are swapped; for example, slips 500 to 100 become `between 100 and 500`. All
    // values are numbers turned into text, so none are quoted.
    const int d1 = std::min(s.day1, s.day2), d2 = std::max(s.day1, s.day2);
    const int64_t n1 = std::min(s.denno1, s.denno2), n2 = std::max(s.denno1, s.denno2);
    const std::string r = s.reprint ? "1" : "0";
    std::string sql = "select denno,mcode,omcode,pcode"
                      "  from jyuden"
                      " where denku=0"
                      "   and denno between " + std::to_string(n1) + " and " + std::to_string(n2);
    // The amounts note needs `sout=1` and the plain note needs `nout=1`, each with its own printed
    // flag. Any other kind index, such as the CSV export, tests only `nflag`. `reprint` picks flag
    // 1 (already issued) instead of 0.
    if (s.kind == kNoteKindAmounts) sql += " and sout=1 and nflag=" + r;
    else if (s.kind == kNoteKindPlain) sql += " and nout=1 and n2flag=" + r;
    else sql += " and nflag=" + r;
    sql += "   and sday between " + std::to_string(d1) + " and " + std::to_string(d2);
    // With no `hcode`, slips of every carrier are taken.
    if (s.hcode) sql += " and hcode=" + std::to_string(*s.hcode);
    sql += s.byCarrier ? " order by hcode,sday,denno" : " order by sday,denno";
    return sql;
}

static std::vector<NoteTarget> readTargets(const std::string& sql) {
    std::vector<NoteTarget> out;
    data::Recordset rs;
    data::fnOpenRs(rs, sql, false, 1);
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.integer("denno"), rs.text("mcode"), rs.text("omcode"), static_cast<int>(rs.integer("pcode"))});
    return out;
}

std::vector<NoteTarget> fnNoteTargets(const NoteSelection& sel) { return readTargets(fnNoteSelectSql(sel)); }

std::vector<NoteTarget> fnTestPrintTargets() { return readTargets("select * from testprn where prno=1 order by prno"); }

// Only the plain kind marks `n2flag`; every other kind index marks `nflag`.
std::string fnNoteMarkClause(int kind) { return kind == kNoteKindPlain ? "n2flag=1" : "nflag=1"; }

NoteRunResult fnRunNotes(const NoteSelection& sel, NoteOutput output, bool test, bool mail, BatchPorts& ports) {
    NoteRunResult res;
    const NoteSettings settings = fnLoadNoteSettings();
    const std::vector<NoteTarget> targets = test ? fnTestPrintTargets() : fnNoteTargets(sel);
    res.count = static_cast<int>(targets.size());
    // The count question is asked even for zero slips, and the run ends there unless the answer
    // allows it and there is something to print.
    if (!fnAskCount(res.count, "印刷しますか？") || targets.empty()) return res;
    if (output == NoteOutput::Pdf &&
        prompter().ask(kNotePdfQuestion, MsgButtons::YesNo, MsgIcon::Question, kAnsYes) != kAnsYes)
        return res;

    // Only real printer and PDF runs mark slips. Test runs and previews never change the flags.
    const bool marks = !test && output != NoteOutput::Preview;
    const std::string clause = fnNoteMarkClause(sel.kind);
    report::ReportDocument all;
    bool printerChosen = false;
    std::string err, markErr;
    for (size_t i = 0; i < targets.size(); ++i) {
        // A false answer from `progress` stops the run, and `stopped` records that the operator
        // stopped it.
        if (!ports.progress(static_cast<int>(i), res.count)) {
            res.stopped = true;
            break;
        }
        auto rpt = rptNouhin::create(sel.kind, settings, err);
        // A report that cannot be created leaves its text in `err`, which is shown once the loop
        // ends.
        if (!rpt) break;
        rpt->setDenno(targets[i].denno);
        rpt->setDenku(0);
        rpt->setMail(mail);
        rpt->setTitleKbn(sel.reprint ? 1 : 0);
        rpt->setTestPrint(test);
        KeepSink keep;
        report::runReport(*rpt, keep);
        // A slip that yields no output is neither counted as printed nor marked.
        if (rpt->printed().empty()) continue;  // nothing to print for this slip
        if (output == NoteOutput::Printer) {
            // The printer is chosen once, with the first note that has output, and then reused for
            // the whole run.
            if (!printerChosen) {
                if (!ports.choosePrinter(keep.doc)) break;  // cancelled: nothing printed, nothing marked
                printerChosen = true;
            }
            if (!ports.printDocument(keep.doc, err)) break;
            res.printed.push_back(targets[i].denno);
            // Each note is marked as soon as it went to the printer.
            if (marks) {
                // Mark failures use `markErr` so they are reported as a marking error and take
                // precedence over `err`. The failed slip was printed but is not listed in
                // `marked`.
                if (!fnMarkSlips({targets[i].denno}, clause, markErr)) break;
                res.marked.push_back(targets[i].denno);
            }
        } else {
            append(all, std::move(keep.doc));
            res.printed.push_back(targets[i].denno);
        }
    }
    // `finished` is called however the loop ended, before any message is shown.
    ports.finished();
    if (!markErr.empty()) {
        showMarkError(markErr);
        return res;
    }
    if (!err.empty()) {
        showError(err);
        return res;
    }
    if (output == NoteOutput::Preview) {
        // A preview is shown even after a stop, with the notes made so far.
        if (!all.pages.empty()) ports.preview(all);
    } else if (output == NoteOutput::Pdf && !res.stopped && !all.pages.empty()) {
        const std::string path = ports.chooseSaveFile(kNotePdfTitle, kNotePdfFilter);
        // Cancelling the save dialog writes and marks nothing, although `printed` still lists the
        // rendered notes.
        if (path.empty()) return res;
        if (!ports.writePdf(all, path, err)) {
            showError(err);
            return res;
        }
        res.path = path;
        // The notes count as issued once their file exists.
        if (marks) {
            // All slips in the file are marked in one call, and only after the file was written.
            if (!fnMarkSlips(res.printed, clause, err)) {
                showMarkError(err);
                return res;
            }
            res.marked = res.printed;
        }
        showMessage("出力しました", MsgIcon::Information);
    }
    return res;
}

NoteRunResult fnRunNoteCsv(const NoteSelection& sel, BatchPorts& ports) {
    NoteRunResult res;
    const std::vector<NoteTarget> targets = fnNoteTargets(sel);
    res.count = static_cast<int>(targets.size());
    // CSV always reads the selection; there is no test or preview mode here.
    if (!fnAskCount(res.count, "出力しますか？") || targets.empty()) return res;
    const std::string path = ports.chooseSaveFile(kNoteCsvTitle, kNoteCsvFilter);
    if (path.empty()) return res;
    CsvWriter csv;
    std::string err;
    // The character set comes from the `PrintNouhin` setting.
    if (!csv.open(path, fnCsvCharset("PrintNouhin"), err)) {
        showError(err);
        return res;
    }
    csv.writeLine(noteCsvHeader());
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!ports.progress(static_cast<int>(i), res.count)) {
            res.stopped = true;
            break;
        }
        NoteSlip slip;
        std::string why;
        // A slip that cannot be read is skipped without a message, and it is neither written nor
        // marked.
        if (!fnLoadNoteSlip(targets[i].denno, slip, why)) continue;
        for (const NoteLine& l : slip.lines) csv.writeLine(fnNoteCsvValues(slip, l));
        res.printed.push_back(targets[i].denno);
    }
    ports.finished();
    if (res.stopped) return res;  // the half-written file is dropped
    // `path` is set only after `commit` succeeds, so a result with a path always names a complete
    // file.
    if (!csv.commit(err)) {
        showError(err);
        return res;
    }
    res.path = path;
    // Both printed flags are set, so a CSV export counts as issuing both note kinds.
    if (!fnMarkSlips(res.printed, "nflag=1,n2flag=1", err)) {
        showMarkError(err);
        return res;
    }
    res.marked = res.printed;
    showMessage("出力しました", MsgIcon::Information);
    return res;
}

}  // namespace momiji::printing
