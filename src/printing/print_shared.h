#pragma once
// Small helpers shared by the printing screens: what a print run asks of its
// screen, digits dealt from the right into the boxes of a pre-printed form,
// and the CSV files handed to shops and carriers (Shift_JIS unless a setting
// asks for UTF-8).
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "printing/report/report.h"

namespace momiji::printing {

// What a print run needs from its screen: the printer dialog, print jobs,
// the preview window, file dialogs and the progress window.
class BatchPorts {
public:
    virtual ~BatchPorts() = default;
    // Before the first page goes to the printer: the printer dialog.  False = cancelled.
    virtual bool choosePrinter(const report::ReportDocument& first) = 0;
    // A document as one print job on the chosen printer.
    virtual bool printDocument(const report::ReportDocument& doc, std::string& err) = 0;
    // The preview window (modal).
    virtual void preview(const report::ReportDocument& doc) = 0;
    // A save dialog; "" when the operator cancels.
    virtual std::string chooseSaveFile(const std::string& title, const std::string& filter) = 0;
    virtual bool writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err) = 0;
    // Progress of a long run (done of total); false when the operator pressed stop.
    virtual bool progress(int done, int total) = 0;
    // The run has ended (the progress window closes).
    virtual void finished() {}
};

// A report run whose pages are kept rather than sent anywhere.
class KeepSink : public report::ReportSink {
public:
    report::ReportDocument doc;
    bool prepare(const report::Report&) override { return true; }
    bool output(const report::ReportDocument& d, std::string&) override {
        doc = d;
        return true;
    }
};

// Deals text from the right into boxes, one character per box: the last
// character into the last box, the one before into the box before it, and so
// on.  Boxes left of the text stay empty; characters beyond the number of
// boxes are lost from the left ("123456789" into 8 boxes: "2".."9").
std::vector<std::string> fnDealRight(const std::string& text, int boxes);

// fnDealRight into the boxes prefix+first .. prefix+(first+boxes-1) of a
// control-name → value map.
void fnDealRightInto(std::map<std::string, std::string>& fields, const std::string& prefix, int first,
                     const std::string& text, int boxes);

// Marks slips printed with one statement per slip ("update jyuden set " +
// setClause + " where denno=" + slip) in one transaction; nothing is marked
// when any update fails.  No message is shown here.
bool fnMarkSlips(const std::vector<int64_t>& dennos, const std::string& setClause, std::string& err);

// "該当件数は" n "件です。" + "印刷しますか？" / "出力しますか？" (title "確認").
bool fnAskCount(int n, const std::string& question);

// ---- CSV files -----------------------------------------------------------

enum class CsvCharset { ShiftJis, Utf8 };

// The character set of the CSV files a screen writes: the key "CsvCharset"
// of its settings section ("UTF-8" or "UTF8" = UTF-8, anything else
// Shift_JIS).
CsvCharset fnCsvCharset(const std::string& section);

// A value enclosed in double quotes, inner quotes doubled.
std::string fnCsvQuote(const std::string& value);
// The values joined by ",", each quoted when quoted is set (no line end).
std::string fnCsvLine(const std::vector<std::string>& values, bool quoted);

// Writes a CSV file line by line (CR LF).  The lines go to a temporary file
// beside the target that replaces the target only on commit(), so a failed
// or abandoned export never leaves half a file nor spoils an older one.
class CsvWriter {
public:
    CsvWriter() = default;
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    bool open(const std::string& path, CsvCharset charset, std::string& err);
    bool writeLine(const std::vector<std::string>& values, bool quoted = true);
    // Closes the file and puts it in place; false with the reason in err.
    bool commit(std::string& err);
    // Drops the temporary file (also done by the destructor without commit).
    void abandon();

private:
    std::string path_, temp_;
    CsvCharset charset_ = CsvCharset::ShiftJis;
    std::FILE* f_ = nullptr;
    bool failed_ = false;
};

}  // namespace momiji::printing
