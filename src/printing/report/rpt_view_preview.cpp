/*
 * Preview dialog and PDF export for a report document. The constructor builds the tool bar, sets
 * up the printer from the document and hands that printer to a QPrintPreviewWidget. The widget
 * asks for pages through paintRequested, and paintDocument draws the document each time. Page
 * navigation goes through goToPage, which clamps the number and refreshes the page box and the
 * count label. Tool bar actions and the function keys call the same slots.
 */
#include "printing/report/rpt_view_preview.h"

#include <QAction>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/prompter.h"
#include "printing/report/qt/report_output.h"
#include "printing/report/qt/report_render.h"

namespace momiji::report::qt {

bool fnExportPdf(const ReportDocument& doc, SaveFileDialogPort& dialog, QWidget* parent) {
    const QString title = QString::fromStdString(doc.caption) + QStringLiteral(" PDF出力ﾌｧｲﾙ");
    const QString path = dialog.getSaveFileName(parent, title, fileFilterToQt("PDFﾌｧｲﾙ(*.PDF)|*.PDF"));
    // An empty path means the dialog was cancelled: no file is written, no message is shown, and
    // the function returns false.
    if (path.isEmpty()) return false;
    int errNo = 0;
    std::string err;
    if (!writePdf(doc, path, errNo, err)) {
        prompter().ask(std::to_string(errNo) + ": " + err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk, "エラー");
        return false;
    }
    prompter().ask("PDFファイルを[" + path.toStdString() + "]に出力しました。", MsgButtons::Ok,
                   MsgIcon::Information, kAnsOk);
    return true;
}

ReportPreview::ReportPreview(ReportDocument doc, QWidget* parent, SaveFileDialogPort* saveDialog)
    : QDialog(parent), doc_(std::move(doc)), saveDialog_(saveDialog) {
    setObjectName("frmPreview");
    setWindowTitle(QString::fromStdString(doc_.caption));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 700);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("tlbPreview");
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a text-only action, gives it the object name so it can be found by name, and connects
    // its triggered signal to the given member slot.
    auto add = [&](const char* name, const char* caption, void (ReportPreview::*slot)()) {
        QAction* a = toolBar_->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("cmdNext", kCapNext, &ReportPreview::nextPage);
    add("cmdPrev", kCapPrev, &ReportPreview::previousPage);
    pageBox_ = new QLineEdit(this);
    pageBox_->setObjectName("txtPage");
    pageBox_->setToolTip(QString::fromUtf8(kTipPage));
    pageBox_->setMaximumWidth(60);
    // The validator keeps the box to whole numbers from 1 to 99999, and goToPage still clamps the
    // value to the real page count.
    pageBox_->setValidator(new QIntValidator(1, 99999, pageBox_));
    toolBar_->addWidget(pageBox_);
    pageCountLabel_ = new QLabel(this);
    toolBar_->addWidget(pageCountLabel_);
    connect(pageBox_, &QLineEdit::returnPressed, this, [this] { goToPage(pageBox_->text().toInt()); });
    add("cmdZoomOut", kCapZoomOut, &ReportPreview::zoomOut);
    add("cmdZoomIn", kCapZoomIn, &ReportPreview::zoomIn);
    add("cmdClose", kCapClose, &ReportPreview::reject);
    toolBar_->addSeparator();
    add("cmdPdf", kCapPdf, &ReportPreview::exportPdf);

    // printer_ is configured from the document before its address is handed to the preview widget,
    // which draws on it.
    setUpPrinter(printer_, doc_);
    view_ = new QPrintPreviewWidget(&printer_, this);
    view_->setObjectName("arvPreview");
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintRequested);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageBox);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(toolBar_);
    lay->addWidget(view_, 1);
    // updatePreview triggers paintRequested, so the pages exist before fitInView runs and before
    // updatePageBox reads the page count.
    view_->updatePreview();
    view_->fitInView();
    updatePageBox();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::paintRequested(QPrinter* printer) {
    std::string err;
    paintDocument(*printer, doc_, err);
}

int ReportPreview::pageCount() const { return view_->pageCount(); }
int ReportPreview::currentPage() const { return view_->currentPage(); }
double ReportPreview::zoomFactor() const { return view_->zoomFactor(); }

void ReportPreview::updatePageBox() {
    pageBox_->setText(QString::number(view_->currentPage()));
    pageCountLabel_->setText(QStringLiteral(" / %1 ").arg(view_->pageCount()));
}

void ReportPreview::goToPage(int page) {
    // Clamps to 1..pageCount. With 12 pages, 0 becomes 1 and 15 becomes 12, so pressing next on
    // the last page stays there.
    if (page < 1) page = 1;
    if (page > pageCount()) page = pageCount();
    view_->setCurrentPage(page);
    updatePageBox();
}

void ReportPreview::nextPage() { goToPage(currentPage() + 1); }
void ReportPreview::previousPage() { goToPage(currentPage() - 1); }
void ReportPreview::zoomIn() { view_->zoomIn(); }
void ReportPreview::zoomOut() { view_->zoomOut(); }

void ReportPreview::exportPdf() {
    // fallback is used only when no save dialog was passed in, and it lives just for this call.
    QtSaveFileDialog fallback;
    fnExportPdf(doc_, saveDialog_ ? *saveDialog_ : fallback, this);
}

void ReportPreview::keyPressEvent(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_F2: nextPage(); return;
    case Qt::Key_F3: previousPage(); return;
    // F9 alone zooms out and Shift+F9 zooms in, as the tool bar captions say.
    case Qt::Key_F9: shift ? zoomIn() : zoomOut(); return;
    case Qt::Key_F12: reject(); return;
    // Other keys go to QDialog, so Esc still closes the dialog.
    default: QDialog::keyPressEvent(e);
    }
}

}  // namespace momiji::report::qt
