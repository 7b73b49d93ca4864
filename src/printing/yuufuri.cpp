/*
 * Builds postal transfer slips from the database and hands them to the report engine or to a
 * direct-printed page. fnTransferSlips runs the statement from fnTransferSelectSql, and rptYuufuri
 * fetches those slips one at a time, filling each detail with fnTransferFields and the page header
 * with fnTransferAccountFields. fnRunTransfers drives a run in this order: count question, report,
 * preview or printer, then the marking question. Only after that question is answered yes are the
 * printed slips set to uflag = 1. Slips shown only in a preview or reprinted are never marked.
 */
#include "printing/yuufuri.h"

#include <algorithm>
#include <cctype>

#include "common/dates.h"
#include "common/text.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "data/db.h"
#include "printing/print_shared.h"
#include "printing/report/layout_file.h"

namespace momiji::printing {

namespace {

// A zero or negative n gives an empty string; callers use it for rows of "＊" placeholders.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

}  // namespace

// Reads only the sysfile row with id 1; when that row is missing, every field of the account stays
// empty.
TransferAccount fnLoadTransferAccount() {
    TransferAccount a;
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from sysfile where id=1", false, 1);
    if (rs.eof()) return a;
    a.acount1 = rs.text("acount1");
    a.acount2 = rs.text("acount2");
    a.acount3 = rs.text("acount3");
    a.kanyu = rs.text("kanyu");
    a.shounin1 = rs.text("shounin1");
    a.shounin2 = rs.text("shounin2");
    return a;
}

std::string fnTransferSelectSql(const TransferSelection& s) {
    // Reversed ranges are swapped before use, so denno1 = 500 and denno2 = 100 still give "between
    // 100 and 500".
    const int d1 = std::min(s.day1, s.day2), d2 = std::max(s.day1, s.day2);
    const int64_t n1 = std::min(s.denno1, s.denno2), n2 = std::max(s.denno1, s.denno2);
    std::string sql = "select *"
                      "  from jyuden d,member m"
                      " where d.omcode=m.code"
                      "   and d.denno between " + std::to_string(n1) + " and " + std::to_string(n2) +
                      "   and d.denku=0";
    // A reprint takes only slips already marked (uflag = 1); a normal run takes only unmarked
    // ones.
    sql += s.reprint ? "   and d.uflag=1" : "   and d.uflag=0";
    sql += "   and d.sday between " + std::to_string(d1) + " and " + std::to_string(d2);
    // With no hcode the statement has no carrier condition, so slips of all carriers are taken.
    if (s.hcode) sql += "   and d.hcode=" + std::to_string(*s.hcode);
    // pcode = 1 is the value kPayPostalTransfer names, so only slips paid by postal transfer are
    // listed.
    sql += "   and d.pcode=1";
    return sql + " order by d.sday,d.Denno";
}

std::vector<TransferSlip> fnTransferSlips(const TransferSelection& sel) {
    std::vector<TransferSlip> out;
    data::Recordset rs;
    data::fnOpenRs(rs, fnTransferSelectSql(sel), false, 1);
    for (; !rs.eof(); rs.moveNext()) {
        TransferSlip t;
        t.denno = rs.integer("denno");
        t.total = rs.integer("total");
        t.nday = static_cast<int>(rs.integer("nday"));
        t.mcode = rs.text("mcode");
        t.zip = rs.text("zip");
        t.adr1 = rs.text("adr1");
        t.adr2 = rs.text("adr2");
        t.adr3 = rs.text("adr3");
        t.adr4 = rs.text("adr4");
        t.name = rs.text("name");
        t.tel = rs.text("tel");
        t.keitai = rs.text("keitai");
        t.sex = static_cast<int>(rs.integer("sex"));
        out.push_back(std::move(t));
    }
    return out;
}

std::map<std::string, std::string> fnTransferFields(const TransferSlip& s) {
    std::map<std::string, std::string> f;
    fnDealRightInto(f, "yuuhuri", 1, std::to_string(s.total), kAmountBoxes);
    // Copies the amount boxes to the receipt part: i = 1 sets yuuhuri9 from yuuhuri1, up to i = 8
    // setting yuuhuri16 from yuuhuri8.
    for (int i = 1; i <= kAmountBoxes; ++i) f["yuuhuri" + std::to_string(i + 8)] = f["yuuhuri" + std::to_string(i)];
    f["zip"] = s.zip;
    f["adr1"] = s.adr1 + s.adr2;
    f["adr2"] = s.adr3 + s.adr4;
    f["adr3"] = s.adr1;
    f["adr4"] = s.adr2;
    f["adr5"] = s.adr3;
    f["adr6"] = s.adr4;
    f["name"] = s.name + "　様";
    f["name2"] = f["name"];
    // A tel made only of blanks, wide blanks included, counts as missing, and the mobile number is
    // printed instead.
    f["tel"] = trimBlanksWide(s.tel).empty() ? s.keitai : s.tel;
    return f;
}

std::map<std::string, std::string> fnTransferAccountFields(const TransferAccount& a, bool printAccount) {
    std::map<std::string, std::string> f;
    // Fills the two account parts with the same digits: boxes 1-5, 6 and 7-13, then 14-18, 19 and
    // 20-26 (offset 13). Without printAccount these boxes are passed an empty value instead.
    for (int part : {0, 13}) {
        const std::string none;
        fnDealRightInto(f, "txtKouza", 1 + part, printAccount ? a.acount1 : none, 5);
        fnDealRightInto(f, "txtKouza", 6 + part, printAccount ? a.acount2 : none, 1);
        fnDealRightInto(f, "txtKouza", 7 + part, printAccount ? a.acount3 : none, 7);
    }
    f["txtKanyuu1"] = printAccount ? a.kanyu : std::string();
    f["txtKanyuu2"] = printAccount ? a.kanyu : std::string();
    // The approval numbers are printed whether or not printAccount is set.
    f["txtShounin1"] = a.shounin1;
    f["txtShounin2"] = a.shounin2;
    return f;
}

report::PageSetup fnTransferPage(const PrintOffset& o) {
    report::PageSetup p;
    p.paperWidth = kTransferPaperWidth;
    p.paperHeight = kTransferPaperHeight;
    p.landscape = false;
    p.marginTop = fnTransferMargin(o.top);
    p.marginLeft = fnTransferMargin(o.left);
    p.marginRight = 100;
    p.marginBottom = 100;
    // Example: a left margin of 300 gives 12960 - 300 - 100 = 12560 twips of print width.
    p.printWidth = p.paperWidth - p.marginLeft - p.marginRight;
    return p;
}

rptYuufuri::rptYuufuri(report::ReportLayout layout, bool forPrinting, std::vector<TransferSlip> slips,
                       TransferAccount account, PrintOffset offset, bool printAccount)
    : Report(std::move(layout)),
      forPrinting_(forPrinting),
      slips_(std::move(slips)),
      account_(std::move(account)),
      offset_(offset),
      printAccount_(printAccount) {
    setCaption(forPrinting_ ? "払込取扱票" : "払込取扱票（プレビュー）");
}

std::unique_ptr<rptYuufuri> rptYuufuri::create(bool forPrinting, std::vector<TransferSlip> slips,
                                                TransferAccount account, PrintOffset offset, bool printAccount,
                                                std::string& err) {
    report::ReportLayout l;
    if (!report::loadLayout(kTransferLayout, l, err)) return nullptr;
    return std::make_unique<rptYuufuri>(std::move(l), forPrinting, std::move(slips), std::move(account), offset,
                                        printAccount);
}

// fnTransferPage returns a fresh PageSetup, so the layout's form name is saved first and put back
// to keep it.
void rptYuufuri::onReportStart() {
    const std::string form = layout().page.formName;
    layout().page = fnTransferPage(offset_);
    layout().page.formName = form;
    for (const auto& [name, value] : fnTransferAccountFields(account_, printAccount_)) setText(name, value);
    // rfind with position 0 tests for the "frm" prefix, which hides the drawn form lines on
    // pre-printed paper.
    if (forPrinting_)
        for (auto& section : layout().sections)
            for (auto& c : section.controls)
                if (c.name.rfind("frm", 0) == 0) c.visible = false;
}

// next_ counts the slips handed out so far. With three slips, fetch returns true three times
// (next_ becomes 1, 2, 3), then false.
bool rptYuufuri::onFetchData() {
    if (next_ >= slips_.size()) return false;
    ++next_;
    return true;
}

// Depends on a successful onFetchData just before, since it reads slip next_ - 1.
void rptYuufuri::onDetailFormat() {
    for (const auto& [name, value] : fnTransferFields(slips_[next_ - 1])) setText(name, value);
}

// Each slip that was fetched, in fetch order, is recorded as printed. Its denno ends up in the run
// result's printed list.
void rptYuufuri::onReportEnd() {
    for (size_t i = 0; i < next_; ++i) addPrinted(slips_[i].denno);
}

// Spaces, hyphens and underscores are dropped and letters uppercased before the test, so "OCR-B 10
// BT" becomes "OCRB10BT" and matches. The family's name is returned as it was given.
std::string fnFindOcrFont(const std::vector<std::string>& families) {
    for (const auto& f : families) {
        std::string squeezed;
        for (char c : f)
            if (c != ' ' && c != '-' && c != '_') squeezed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (squeezed.find("OCRB") != std::string::npos) return f;
    }
    return {};
}

// Places each control itself in millimetres instead of using a layout, with zero page margins. The
// offsets shift left and top only, never width or height.
report::ReportDocument fnTransferDirectPrint(const TransferSlip* slip, const PrintOffset& offset,
                                             const std::string& ocrFamily) {
    report::ReportDocument doc;
    doc.caption = "払込取扱票";
    doc.page.paperWidth = kTransferPaperWidth;
    doc.page.paperHeight = kTransferPaperHeight;
    doc.page.marginLeft = doc.page.marginTop = doc.page.marginRight = doc.page.marginBottom = 0;
    doc.pages.emplace_back();
    auto& controls = doc.pages.back().controls;
    const std::string gothic = "ＭＳ ゴシック";
    const std::string numbers = ocrFamily.empty() ? gothic : ocrFamily;
    auto put = [&](const std::string& name, const std::string& text, double leftMm, double topMm, double widthMm,
                   bool number, double size = 11) {
        report::ControlKind kind = report::ControlKind::TextField;
        report::ReportControl c;
        c.name = name;
        c.kind = kind;
        c.text = text;
        c.left = report::mmToTwips(leftMm + offset.left);
        c.top = report::mmToTwips(topMm + offset.top);
        c.width = report::mmToTwips(widthMm);
        c.height = report::mmToTwips(6);
        c.font.family = number ? numbers : gothic;
        c.font.size = size;
        controls.push_back(std::move(c));
    };
    const std::string star = "＊";
    // Only the test pattern prints the account boxes and the holder line; a slip's page leaves
    // them out.
    if (!slip) {
        put("txtKouza1", "*****", 10, 12, 26, true, 14);
        put("txtKouza6", "*", 38, 12, 6, true, 14);
        put("txtKouza7", "*******", 46, 12, 36, true, 14);
        put("txtKanyuu1", repeat(star, 20), 10, 22, 80, false);
    }
    put("yuuhuri", slip ? std::to_string(slip->total) : "********", 90, 12, 42, true, 14);
    put("lblNday", "お支払期日", 90, 22, 22, false, 9);
    std::string nday = "****/**/**";
    if (slip) nday = formatYmd(slip->nday);
    put("txtNday", nday, 112, 22, 30, true, 10);
    put("lblDenno", "伝票番号", 90, 28, 22, false, 9);
    put("txtDenno", slip ? std::to_string(slip->denno) : "************", 112, 28, 36, true, 10);
    put("lblMcode", "顧客コード", 90, 34, 22, false, 9);
    put("txtMcode", slip ? trimBlanksWide(slip->mcode) : "************", 112, 34, 36, true, 10);
    put("lblZip", "〒", 10, 40, 5, false);
    put("zip", slip ? slip->zip : "***-****", 15, 40, 30, true);
    const std::string line = repeat(star, 16);
    put("adr1", slip ? slip->adr1 : line, 10, 46, 75, false);
    put("adr2", slip ? slip->adr2 : line, 10, 51, 75, false);
    put("adr3", slip ? slip->adr3 : line, 10, 56, 75, false);
    put("adr4", slip ? slip->adr4 : line, 10, 61, 75, false);
    // A customer with sex 3 is addressed "御中"; every other value gets "様".
    put("name", slip ? slip->name + " " + (slip->sex == 3 ? "御中" : "様") : repeat(star, 10) + " 様", 10, 67, 75, false,
        13);
    put("tel", slip ? slip->tel : "***-***-****", 10, 74, 40, true);
    return doc;
}

TransferRunResult fnRunTransfers(const TransferSelection& sel, const PrintOffset& offset, bool preview,
                                 bool printAccount, BatchPorts& ports) {
    TransferRunResult res;
    std::vector<TransferSlip> slips = fnTransferSlips(sel);
    res.count = static_cast<int>(slips.size());
    // res.count is set even when the question is declined or no slip matched, and then no report
    // is built.
    if (!fnAskCount(res.count, "印刷しますか？") || slips.empty()) return res;
    std::string err;
    auto rpt = rptYuufuri::create(!preview, std::move(slips), fnLoadTransferAccount(), offset, printAccount, err);
    if (!rpt) {
        showMessage(err, MsgIcon::Critical);
        return res;
    }
    KeepSink keep;
    report::runReport(*rpt, keep);
    // A preview reports its slips as printed but never reaches the marking question, so nothing is
    // marked.
    if (preview) {
        ports.preview(keep.doc);
        res.printed = rpt->printed();
        return res;
    }
    // Returns before res.printed is filled, so a cancelled printer dialog reports nothing printed.
    if (!ports.choosePrinter(keep.doc)) return res;  // cancelled: nothing printed, nothing marked
    if (!ports.printDocument(keep.doc, err)) {
        prompter().ask(err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk, "エラー");
        return res;
    }
    res.printed = rpt->printed();
    // Reprinted slips are already marked, so the question is skipped.
    if (sel.reprint) return res;
    // Ask first, then write.
    if (prompter().ask(kTransferUpdateQuestion, MsgButtons::YesNo, MsgIcon::Question, kAnsYes) != kAnsYes) return res;
    if (!fnMarkSlips(res.printed, "uflag = 1", err)) {
        fnMsg("記録エラー", err);
        return res;
    }
    // marked is filled only after fnMarkSlips succeeds, so a write error leaves it empty while
    // printed stays filled.
    res.marked = res.printed;
    return res;
}

}  // namespace momiji::printing
