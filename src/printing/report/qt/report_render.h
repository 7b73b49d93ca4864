#pragma once
// Paints the pages of a report with QPainter on a printer, a preview or a
// PDF file.  Twips are mapped onto the device; text keeps its font so that a
// PDF carries it as text with the Japanese font embedded.
#include <QFont>
#include <QPageSize>
#include <QString>

#include <string>

#include "printing/report/report.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace momiji::report::qt {

// The installed font for a layout's family: the Windows-era Japanese faces
// are taken by the IPAex fonts.
QString fontFamilyFor(const std::string& family);
QFont fontFor(const FontSpec& spec);

// The page size of a layout: its registered paper form when it names one,
// else the paper width and height.
QPageSize pageSizeFor(const PageSetup& page);

// Paints one page; the painter's device must have its origin at the
// paper's top left corner (full page).
void paintPage(QPainter& painter, const ReportPage& page, double devicePerTwip);

// Paints every page on an open device (a new page between pages).
bool paintDocument(QPagedPaintDevice& device, const ReportDocument& doc, std::string& err);

// Sets up a printer for a document's paper: page size, no margins, job name.
void setUpPrinter(QPrinter& printer, const ReportDocument& doc);

// Writes the document to a PDF file.  On failure returns false with an
// error number and text (the file's error code where the file is at fault).
bool writePdf(const ReportDocument& doc, const QString& path, int& errNo, std::string& err);

}  // namespace momiji::report::qt
