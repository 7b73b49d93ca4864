#pragma once
// The three outputs of a report run: the printer (after the printer dialog),
// a PDF file, and the preview window.  The dialogs sit behind small
// interfaces so that tests answer them.
#include <QPrinter>
#include <QString>

#include <string>

#include "printing/report/report.h"

class QWidget;

namespace momiji::report::qt {

// The printer dialog: false when the operator cancels.
class PrinterDialogPort {
public:
    virtual ~PrinterDialogPort() = default;
    virtual bool exec(QPrinter& printer) = 0;
};

// QPrintDialog on the default printer.
class QtPrinterDialog final : public PrinterDialogPort {
public:
    explicit QtPrinterDialog(QWidget* parent = nullptr) : parent_(parent) {}
    bool exec(QPrinter& printer) override;

private:
    QWidget* parent_;
};

// The save-file dialog: an empty text when the operator cancels.
class SaveFileDialogPort {
public:
    virtual ~SaveFileDialogPort() = default;
    virtual QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
};

class QtSaveFileDialog final : public SaveFileDialogPort {
public:
    QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter) override;
};

// "desc|pattern|desc|pattern" file filters as Qt writes them ("desc (pattern);;...").
QString fileFilterToQt(const std::string& filter);

// Prints on the printer chosen in the printer dialog.
class PrinterSink final : public ReportSink {
public:
    explicit PrinterSink(PrinterDialogPort& dialog);
    bool prepare(const Report& report) override;
    bool output(const ReportDocument& doc, std::string& err) override;
    QPrinter& printer() { return printer_; }

private:
    PrinterDialogPort& dialog_;
    QPrinter printer_{QPrinter::HighResolution};
};

// Writes a PDF file.
class PdfFileSink final : public ReportSink {
public:
    explicit PdfFileSink(QString path) : path_(std::move(path)) {}
    bool prepare(const Report&) override { return true; }
    bool output(const ReportDocument& doc, std::string& err) override;
    int errorNumber() const { return errNo_; }

private:
    QString path_;
    int errNo_ = 0;
};

// Shows the preview window (modal) with its tool bar.
class PreviewSink final : public ReportSink {
public:
    explicit PreviewSink(QWidget* parent = nullptr, SaveFileDialogPort* saveDialog = nullptr)
        : parent_(parent), saveDialog_(saveDialog) {}
    bool prepare(const Report&) override { return true; }
    bool output(const ReportDocument& doc, std::string& err) override;

private:
    QWidget* parent_;
    SaveFileDialogPort* saveDialog_;
};

// One report to its output, in the engine's order.
RunResult printReport(Report& report, PrinterDialogPort& dialog);
RunResult previewReport(Report& report, QWidget* parent = nullptr);
RunResult pdfReport(Report& report, const QString& path);

}  // namespace momiji::report::qt
