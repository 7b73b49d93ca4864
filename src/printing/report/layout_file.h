#pragma once
// Report layouts are text files, one per layout ("layouts/rptOkuriYamato.rpt"),
// read at run time so that a shop can shift a field on its label stock with
// an editor.  The format, one statement per line ('#' starts a comment):
//
//   report   rptOkuriYamato
//   caption  "ヤマト送り状"
//   paper    form="*ヤマト送り状" width=203.2mm height=114.3mm landscape=no
//   margins  left=0 top=0 right=0 bottom=0
//   printwidth 12960
//   font     family=IPAexGothic size=10 bold=no     (default for the controls below)
//   section  Detail height=114.3mm newpage=after
//     field   txtName  left=20mm top=30mm width=80mm height=7mm size=14 align=left
//     label   lblTitle left=5mm top=5mm width=40mm height=5mm text="お届け先"
//     barcode BarCode1 left=... type=codabar hrt=yes
//     line    linA left=0 top=50mm width=200mm height=0 weight=10
//     box     shpA ...
//     picture Image1 ... file="logo.png"
//
// Sheets of several labels declare the labels' corners in a section and
// write each control of a label once, with '#' in its name:
//
//   section PageHeader height=297mm
//     slot 1 left=0 top=0
//     slot 2 left=105mm top=0
//     field txtName# left=8mm top=68mm ...   (txtName1 at 8mm, txtName2 at 113mm)
//
// Lengths are twips, or millimetres with the suffix "mm".  Quoted texts take
// \" \\ and \n (line break).
#include <string>

#include "printing/report/report_layout.h"

namespace momiji::report {

// Parses the text of a layout.  On failure returns false with the line
// number and reason in err; layout is then unspecified.
bool parseLayout(const std::string& text, ReportLayout& layout, std::string& err);

// The text of a layout in the format above (lengths in twips).
std::string formatLayout(const ReportLayout& layout);

// Where the layout of that name is read from: the first "layouts/<name>.rpt"
// of fnDataFilePlaces (program folder, executable's folder, installed share
// folder, source tree).  Empty when none exists.
std::string fnLayoutPath(const std::string& name);

// Finds and reads a layout by name.
bool loadLayout(const std::string& name, ReportLayout& layout, std::string& err);
bool loadLayoutFile(const std::string& path, ReportLayout& layout, std::string& err);

}  // namespace momiji::report
