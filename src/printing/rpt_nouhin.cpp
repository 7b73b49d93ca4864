/*
 * Delivery-note report driven by the report engine's event handlers. onReportStart loads the slip
 * and builds all printed rows into rows_ at once. onFetchData then advances next_ through
 * rows_.lines, and onDetailFormat prints the line just fetched (next_ - 1). exhausted_, set when
 * fetching runs out, lets the footer tell the last page from earlier ones.
 */
#include "printing/rpt_nouhin.h"

#include "printing/report/layout_file.h"

namespace momiji::printing {

rptNouhin::rptNouhin(report::ReportLayout layout, bool withAmounts, NoteSettings settings)
    : Report(std::move(layout)), withAmounts_(withAmounts), settings_(std::move(settings)) {}

std::unique_ptr<rptNouhin> rptNouhin::create(int kind, const NoteSettings& settings, std::string& err) {
    report::ReportLayout l;
    const bool amounts = kind == 0;
    if (!report::loadLayout(amounts ? kNoteWithAmounts : kNoteWithoutAmounts, l, err)) return nullptr;
    return std::make_unique<rptNouhin>(std::move(l), amounts, settings);
}

void rptNouhin::onReportStart() {
    NoteSlip slip;
    // Rows are reset first, so a slip that fails to load leaves no lines, fetching stops at once,
    // and the reason stays in loadError_.
    rows_ = NotePrintRows{};
    if (!fnLoadNoteSlip(denno(), slip, loadError_)) return;
    // Text set 0 is used with amounts and text set 1 without.
    const NoteTexts texts = fnLoadNoteTexts(slip.pcode, withAmounts_ ? 0 : 1);
    NoteOptions opt;
    opt.withAmounts = withAmounts_;
    opt.mail = mail();
    opt.titleKbn = titleKbn();
    rows_ = fnNoteRows(slip, texts, settings_, opt);
    for (const auto& name : rows_.hidden) setVisible(name, false);
    if (auto* logo = control("Image1")) {
        logo->picture = rows_.picture;
        // The logo is shown only when the rows name a picture.
        logo->visible = !rows_.picture.empty();
    }
}

bool rptNouhin::onFetchData() {
    if (next_ < rows_.lines.size()) {
        ++next_;
        return true;
    }
    exhausted_ = true;
    return false;
}

void rptNouhin::onPageHeaderFormat() {
    for (const auto& [name, value] : rows_.header) setText(name, value);
}

void rptNouhin::onDetailFormat() {
    for (const auto& [name, value] : rows_.lines[next_ - 1]) setText(name, value);
}

void rptNouhin::onPageFooterFormat() {
    // Totals close the note on its last page; earlier pages say it goes on.
    for (const auto& [name, value] : rows_.footer) {
        const bool total = name == "txtTotal" || name == "txtTax";
        setText(name, total && !exhausted_ ? std::string() : value);
    }
    if (withAmounts_) {
        setVisible("lblTotal", exhausted_);
        setVisible("lblTax", exhausted_);
    }
    // A one-page note gets no page text. Otherwise page 2 of a note that goes on reads "2
    // ページ（次頁へ続く）", and a final page 3 reads just "3 ページ".
    setText("txtPage", exhausted_ && pageNumber() == 1 ? std::string()
                                                       : std::to_string(pageNumber()) + " ページ" +
                                                             (exhausted_ ? "" : "（次頁へ続く）"));
}

void rptNouhin::onReportEnd() {
    // A note is recorded as printed only when at least one line was fetched.
    if (next_ > 0) addPrinted(denno());
}

}  // namespace momiji::printing
