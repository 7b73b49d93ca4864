/*
 * Qt side of the print screens: printer dialog, painting a document as one print job, preview,
 * file dialogs, PDF export and a cancellable progress dialog. makePrintUi builds the PrintUi
 * through a replaceable factory and falls back to a plain PrintUi. PrintUiPorts adapts one PrintUi
 * to BatchPorts for a run: it owns the QPrinter set in choosePrinter, so every later printDocument
 * goes to that printer. It opens the progress dialog on the first progress call, using that call's
 * total, and closes it in finished.
 */
#include "printing/qt/print_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QProgressDialog>

#include "printing/report/qt/report_output.h"
#include "printing/report/qt/report_render.h"
#include "printing/report/rpt_view_preview.h"
#include "ui/platform.h"

namespace momiji::printing::qt {

namespace {
// A function-local static is built on first use, so setPrintUiFactory and makePrintUi work at any
// point in static initialisation; it stays empty until a factory is set.
std::function<std::unique_ptr<PrintUi>()>& factory() {
    static std::function<std::unique_ptr<PrintUi>()> f;
    return f;
}
}  // namespace

// An empty factory, including one reset with an empty function, yields a default PrintUi.
std::unique_ptr<PrintUi> makePrintUi() { return factory() ? factory()() : std::make_unique<PrintUi>(); }

void setPrintUiFactory(std::function<std::unique_ptr<PrintUi>()> f) { factory() = std::move(f); }

PrintUi::PrintUi() = default;

// A dialog left open by an unfinished run is closed with its owner.
PrintUi::~PrintUi() { endProgress(); }

bool PrintUi::hasPrinter() { return ui::fnPrinterExists(); }

bool PrintUi::choosePrinter(QPrinter& printer, const report::ReportDocument& doc, QWidget* parent) {
    // The printer is prepared from the document before the dialog opens; exec returns false when
    // the operator cancels.
    report::qt::setUpPrinter(printer, doc);
    report::qt::QtPrinterDialog dlg(parent);
    return dlg.exec(printer);
}

bool PrintUi::printDocument(QPrinter& printer, const report::ReportDocument& doc, std::string& err) {
    // An empty document sends no job and still counts as success.
    if (doc.pages.empty()) return true;
    printer.setDocName(QString::fromStdString(doc.caption));
    return report::qt::paintDocument(printer, doc, err);
}

bool PrintUi::printOnDefault(const report::ReportDocument& doc, std::string& err) {
    // No dialog here: a newly made QPrinter, which Qt points at the system default printer.
    QPrinter printer(QPrinter::HighResolution);
    report::qt::setUpPrinter(printer, doc);
    return report::qt::paintDocument(printer, doc, err);
}

std::vector<std::string> PrintUi::fontFamilies() {
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
    return out;
}

void PrintUi::preview(const report::ReportDocument& doc, QWidget* parent) {
    report::qt::QtSaveFileDialog save;
    report::qt::ReportPreview view(doc, parent, &save);
    view.exec();
}

std::string PrintUi::saveFile(QWidget* parent, const std::string& title, const std::string& filter) {
    report::qt::QtSaveFileDialog dlg;
    return dlg.getSaveFileName(parent, QString::fromStdString(title), report::qt::fileFilterToQt(filter)).toStdString();
}

std::string PrintUi::openFile(QWidget* parent, const std::string& title, const std::string& filter) {
    return QFileDialog::getOpenFileName(parent, QString::fromStdString(title), QString(),
                                        report::qt::fileFilterToQt(filter))
        .toStdString();
}

bool PrintUi::writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err) {
    int errNo = 0;
    std::string why;
    if (report::qt::writePdf(doc, QString::fromStdString(path), errNo, why)) return true;
    // err reads "code: reason" from the PDF writer's error number and text.
    err = std::to_string(errNo) + ": " + why;
    return false;
}

void PrintUi::beginProgress(QWidget* parent, const std::string& text, int total) {
    // Closing an earlier dialog first keeps at most one progress window per PrintUi.
    endProgress();
    progress_ = new QProgressDialog(QString::fromStdString(text), QStringLiteral("中止"), 0, total, parent);
    progress_->setObjectName(QStringLiteral("frmProgress"));
    progress_->setWindowTitle(QStringLiteral("ＴＮもみじまる"));
    progress_->setWindowModality(Qt::WindowModal);
    // The dialog appears only once a run lasts 500 ms, so short runs show no window.
    progress_->setMinimumDuration(500);
    // With auto close and auto reset off, the dialog stays up and keeps its cancelled state when
    // the value reaches the total.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
}

bool PrintUi::stepProgress(int done) {
    // Without an open dialog the run simply continues.
    if (!progress_) return true;
    progress_->setValue(done);
    // Processing events here lets the stop button's click register during the print loop.
    QApplication::processEvents();
    return !progress_->wasCanceled();
}

void PrintUi::endProgress() {
    if (progress_) {
        progress_->close();
        // The dialog is deleted at once; data() hands delete the raw dialog pointer.
        delete progress_.data();
    }
    progress_ = nullptr;
}

PrintUiPorts::PrintUiPorts(PrintUi& ui, QWidget* parent, std::string progressText)
    : ui_(ui), parent_(parent), text_(std::move(progressText)) {}

bool PrintUiPorts::choosePrinter(const report::ReportDocument& first) {
    return ui_.choosePrinter(printer_, first, parent_);
}

bool PrintUiPorts::printDocument(const report::ReportDocument& doc, std::string& err) {
    return ui_.printDocument(printer_, doc, err);
}

void PrintUiPorts::preview(const report::ReportDocument& doc) { ui_.preview(doc, parent_); }

std::string PrintUiPorts::chooseSaveFile(const std::string& title, const std::string& filter) {
    return ui_.saveFile(parent_, title, filter);
}

bool PrintUiPorts::writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err) {
    return ui_.writePdf(doc, path, err);
}

bool PrintUiPorts::progress(int done, int total) {
    // Only the first call opens the dialog, so the totals of later calls are ignored.
    if (!begun_) {
        ui_.beginProgress(parent_, text_, total);
        begun_ = true;
    }
    return ui_.stepProgress(done);
}

void PrintUiPorts::finished() {
    // Clearing begun_ lets the same ports object open a fresh dialog for its next run.
    if (begun_) ui_.endProgress();
    begun_ = false;
}

}  // namespace momiji::printing::qt
