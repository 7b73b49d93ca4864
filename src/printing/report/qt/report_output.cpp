/*
 * Connects a Report to its printer, PDF and preview outputs. Each sink's prepare runs before any
 * page is built, and its output receives the finished document. printReport, previewReport and
 * pdfReport each build one sink on the stack and pass it to runReport. The printer sink sets up
 * its QPrinter from the layout's page and caption before showing the dialog, so the dialog opens
 * on that paper. The preview sink uses a local save-file dialog when it was given none.
 */
#include "printing/report/qt/report_output.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QStringList>

#include "printing/report/qt/report_render.h"
#include "printing/report/rpt_view_preview.h"

namespace momiji::report::qt {

bool QtPrinterDialog::exec(QPrinter& printer) {
    QPrintDialog dlg(&printer, parent_);
    return dlg.exec() == QDialog::Accepted;
}

QString QtSaveFileDialog::getSaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dlg(parent, title, QString(), filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The first pattern's extension is added when the operator types none.
    const QString first = filter.section('(', 1).section(')', 0, 0).section(' ', 0, 0);
    // For "CSV (*.csv *.txt)" the three section calls yield "*.csv", so "csv" becomes the default
    // suffix. A filter with no parentheses yields an empty text and sets no suffix.
    if (first.startsWith("*.")) dlg.setDefaultSuffix(first.mid(2).toLower());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

// Example: "CSV|*.csv;*.txt" becomes "CSV (*.csv *.txt)", and "Excel (*.xls)|*.xls" is kept as
// written. A final description with no pattern after it is dropped, because the loop needs both i
// and i + 1.
QString fileFilterToQt(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(';', ' ');
        // Qt reads the patterns from the last parentheses of a description.
        if (desc.endsWith("(" + pattern + ")")) out << desc;
        else out << desc + " (" + pattern + ")";
    }
    return out.join(";;");
}

PrinterSink::PrinterSink(PrinterDialogPort& dialog) : dialog_(dialog) {}

bool PrinterSink::prepare(const Report& report) {
    ReportDocument setup;
    setup.caption = report.caption();
    setup.page = report.layout().page;
    // Page size, orientation and job name are set before the dialog runs, so the operator's
    // choices start from the layout's paper.
    setUpPrinter(printer_, setup);
    return dialog_.exec(printer_);
}

bool PrinterSink::output(const ReportDocument& doc, std::string& err) {
    if (doc.pages.empty()) return true;  // nothing to send
    return paintDocument(printer_, doc, err);
}

bool PdfFileSink::output(const ReportDocument& doc, std::string& err) {
    return writePdf(doc, path_, errNo_, err);
}

bool PreviewSink::output(const ReportDocument& doc, std::string&) {
    QtSaveFileDialog fallback;
    // The fallback lives until preview.exec() returns, and that call blocks, so the pointer handed
    // to the preview stays valid for the whole window. Output always reports success and leaves
    // err untouched.
    ReportPreview preview(doc, parent_, saveDialog_ ? saveDialog_ : &fallback);
    preview.exec();
    return true;
}

RunResult printReport(Report& report, PrinterDialogPort& dialog) {
    PrinterSink sink(dialog);
    return runReport(report, sink);
}

RunResult previewReport(Report& report, QWidget* parent) {
    PreviewSink sink(parent);
    return runReport(report, sink);
}

RunResult pdfReport(Report& report, const QString& path) {
    PdfFileSink sink(path);
    return runReport(report, sink);
}

}  // namespace momiji::report::qt
