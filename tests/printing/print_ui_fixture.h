#pragma once
// A PrintUi for screen tests: a printer that writes PDF files, a preview
// that keeps what it was shown, file dialogs answered from the test, and a
// progress window without a window.
#include <QDir>
#include <QPrinter>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "printing/qt/print_ui.h"
#include "printing/report/qt/report_render.h"

namespace momiji::printing::test {

struct PrintLog {
    bool printer = true;              // a default printer exists
    bool printerAnswer = true;        // the printer dialog is confirmed
    std::string folder;               // where printed jobs go as PDF files
    int printerDialogs = 0;
    std::vector<std::string> printedFiles;  // one file per job
    std::vector<report::ReportDocument> previews;
    std::deque<std::string> saveAnswers, openAnswers;
    std::vector<std::string> dialogTitles;
    int stopAfter = -1;               // stop pressed once this many items are done
    int progressSteps = 0;
};

class TestPrintUi : public qt::PrintUi {
public:
    explicit TestPrintUi(std::shared_ptr<PrintLog> log) : log_(std::move(log)) {}
    bool hasPrinter() override { return log_->printer; }
    bool choosePrinter(QPrinter& printer, const report::ReportDocument& doc, QWidget*) override {
        ++log_->printerDialogs;
        report::qt::setUpPrinter(printer, doc);
        return log_->printerAnswer;
    }
    bool printDocument(QPrinter& printer, const report::ReportDocument& doc, std::string& err) override {
        const std::string file =
            log_->folder + "/job" + std::to_string(log_->printedFiles.size() + 1) + ".pdf";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        log_->printedFiles.push_back(file);
        return qt::PrintUi::printDocument(printer, doc, err);
    }
    bool printOnDefault(const report::ReportDocument& doc, std::string& err) override {
        QPrinter printer(QPrinter::HighResolution);
        report::qt::setUpPrinter(printer, doc);
        return printDocument(printer, doc, err);
    }
    void preview(const report::ReportDocument& doc, QWidget*) override { log_->previews.push_back(doc); }
    std::string saveFile(QWidget*, const std::string& title, const std::string&) override {
        log_->dialogTitles.push_back(title);
        if (log_->saveAnswers.empty()) return {};
        std::string a = log_->saveAnswers.front();
        log_->saveAnswers.pop_front();
        return a;
    }
    std::string openFile(QWidget*, const std::string& title, const std::string&) override {
        log_->dialogTitles.push_back(title);
        if (log_->openAnswers.empty()) return {};
        std::string a = log_->openAnswers.front();
        log_->openAnswers.pop_front();
        return a;
    }
    void beginProgress(QWidget*, const std::string&, int) override {}
    bool stepProgress(int done) override {
        ++log_->progressSteps;
        return log_->stopAfter < 0 || done < log_->stopAfter;
    }
    void endProgress() override {}

private:
    std::shared_ptr<PrintLog> log_;
};

// Installs TestPrintUi as the printing screens' PrintUi while it lives.
class PrintUiScope {
public:
    explicit PrintUiScope(std::shared_ptr<PrintLog> log) {
        qt::setPrintUiFactory([log] { return std::make_unique<TestPrintUi>(log); });
    }
    ~PrintUiScope() { qt::setPrintUiFactory(nullptr); }
};

}  // namespace momiji::printing::test
