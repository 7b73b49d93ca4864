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
#include <vector>

#include "printing/print_shared.h"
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
    // Prints a document straight on the default printer, without the dialog.
    virtual bool printOnDefault(const report::ReportDocument& doc, std::string& err);
    // The font families the printer can use.
    virtual std::vector<std::string> fontFamilies();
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

// A run's ports through a screen's PrintUi: one printer chosen for the run,
// the progress window opened at the first step.
class PrintUiPorts : public BatchPorts {
public:
    PrintUiPorts(PrintUi& ui, QWidget* parent, std::string progressText);
    bool choosePrinter(const report::ReportDocument& first) override;
    bool printDocument(const report::ReportDocument& doc, std::string& err) override;
    void preview(const report::ReportDocument& doc) override;
    std::string chooseSaveFile(const std::string& title, const std::string& filter) override;
    bool writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err) override;
    bool progress(int done, int total) override;
    void finished() override;

private:
    PrintUi& ui_;
    QWidget* parent_;
    std::string text_;
    QPrinter printer_{QPrinter::HighResolution};
    bool begun_ = false;
};

// The PrintUi a printing screen gets when nobody hands it one: the desktop's,
// unless a factory was installed (tests answer the dialogs that way).
std::unique_ptr<PrintUi> makePrintUi();
void setPrintUiFactory(std::function<std::unique_ptr<PrintUi>()> factory);

}  // namespace momiji::printing::qt
