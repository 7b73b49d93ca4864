#pragma once
// What the printing screens ask of the window system: is there a printer,
// the printer dialog, printing a document on the printer chosen, the preview
// window, file dialogs, the PDF file and the progress window with its stop
// button.  Screens hold a PrintUi and tests give them one that answers
// without windows.
#include <QPointer>
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>

#include "printing/report/report.h"

class QProgressDialog;
class QWidget;

namespace momiji::printing::qt {

class PrintUi {
public:
    PrintUi();
    virtual ~PrintUi();

    // A default printer exists (screens close on load without one).
    virtual bool hasPrinter();
    // The printer dialog for a document's paper; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, const report::ReportDocument& doc, QWidget* parent);
    // Prints a document as one job on a printer set up by choosePrinter.
    virtual bool printDocument(QPrinter& printer, const report::ReportDocument& doc, std::string& err);
    // The preview window (modal) with its PDF export.
    virtual void preview(const report::ReportDocument& doc, QWidget* parent);
    // Save and open dialogs ("desc|pattern|…" filters); "" when cancelled.
    virtual std::string saveFile(QWidget* parent, const std::string& title, const std::string& filter);
    virtual std::string openFile(QWidget* parent, const std::string& title, const std::string& filter);
    // Writes a PDF file; err reads "number: text".
    virtual bool writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err);

    // The progress window of a long run: shown after a moment, with a stop
    // button; step() lets the window system catch up and is false once the
    // operator pressed stop.
    virtual void beginProgress(QWidget* parent, const std::string& text, int total);
    virtual bool stepProgress(int done);
    virtual void endProgress();

private:
    QPointer<QProgressDialog> progress_;
};

// The PrintUi a printing screen gets when nobody hands it one: the desktop's,
// unless a factory was installed (tests answer the dialogs that way).
std::unique_ptr<PrintUi> makePrintUi();
void setPrintUiFactory(std::function<std::unique_ptr<PrintUi>()> factory);

}  // namespace momiji::printing::qt
