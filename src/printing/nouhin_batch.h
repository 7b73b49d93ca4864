#pragma once
// The delivery-note batch of frmPrintNouhin: which slips a run takes, the
// run itself (count question, PDF question, one note report per slip to the
// printer, the preview or one PDF file, marking the printed slips) and the
// CSV export of the notes' data.  The screen supplies the dialogs and the
// progress window through BatchPorts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/print_shared.h"
#include "printing/report/report.h"

namespace momiji::printing {

// One entry of a drop-down list read from bunrui.
struct CodeName {
    int code = 0;
    std::string name;
};

// The carriers of the note and transfer-slip screens (bunrui kind 3), in the
// order the shop's rnou setting asks for (the slip lookup's statement); hidden
// carriers come last.
std::vector<CodeName> fnLoadCarrierList();

// The kinds of the note screen (bunrui kind 5 without 1, 2, 4 and 99): index
// 0 the note with amounts, 1 the note without, the last entry the CSV export.
std::vector<CodeName> fnLoadNoteKinds();

enum NoteKind : int { kNoteKindAmounts = 0, kNoteKindPlain = 1 };
// True when the kind index is the CSV export (an index past the two notes).
inline bool isCsvKind(int kindIndex) { return kindIndex >= 2; }

struct NoteSelection {
    int day1 = 0, day2 = 0;                 // shipping dates, yyyymmdd
    int64_t denno1 = 1, denno2 = 99999999;  // slip range
    int kind = kNoteKindAmounts;            // index in the kind list
    bool reprint = false;                   // slips already marked printed
    std::optional<int> hcode;               // one carrier, or all
    bool byCarrier = false;                 // sorted by carrier first
};

// The selection statement of a run (reversed ranges are swapped).
std::string fnNoteSelectSql(const NoteSelection& sel);

struct NoteTarget {
    int64_t denno = 0;
    std::string mcode, omcode;
    int pcode = 0;
};
std::vector<NoteTarget> fnNoteTargets(const NoteSelection& sel);
// The record of a test print (testprn row 1).
std::vector<NoteTarget> fnTestPrintTargets();

// The column a note kind marks: "nflag=1" (with amounts) or "n2flag=1".
std::string fnNoteMarkClause(int kind);

enum class NoteOutput { Printer, Preview, Pdf };

struct NoteRunResult {
    int count = 0;                  // slips selected
    std::vector<int64_t> printed;   // notes that came out (printed, previewed or in the PDF)
    std::vector<int64_t> marked;    // slips whose printed flag was set
    bool stopped = false;           // the operator stopped the run
    std::string path;               // the PDF or CSV file written
};

// A run of notes.  test: the testprn record instead of the selection; a test
// run and a preview never mark slips.
NoteRunResult fnRunNotes(const NoteSelection& sel, NoteOutput output, bool test, bool mail,
                         BatchPorts& ports);

// The CSV export of the selection: a header line of 33 captions, then one
// line per goods line, every value quoted; the slips written are marked
// nflag=1, n2flag=1 once the file is complete.
NoteRunResult fnRunNoteCsv(const NoteSelection& sel, BatchPorts& ports);

// Texts of the run.
inline constexpr const char* kNotePdfQuestion = "納品書をPDFファイルに出力します。よろしいですか？";
inline constexpr const char* kNotePdfTitle = "納品書をPDF形式に出力するファイルを選択して下さい";
inline constexpr const char* kNotePdfFilter = "pdfﾌｧｲﾙ(*.pdf)|*.pdf|すべてのﾌｧｲﾙ(*.*)|*.*";
inline constexpr const char* kNoteCsvTitle = "納品書CSVデータを出力するファイルを選択して下さい";
inline constexpr const char* kNoteCsvFilter =
    "csvﾌｧｲﾙ(*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*";

}  // namespace momiji::printing
