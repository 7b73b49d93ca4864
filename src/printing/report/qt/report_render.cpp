/*
 * Paints a ReportDocument onto any QPagedPaintDevice, whether a printer or a QPdfWriter.
 * pageSizeFor sizes the device: it first tries the layout's named paper form and otherwise
 * converts the twip paper size. paintDocument opens one painter and derives a
 * device-units-per-twip factor from the device's logical DPI. It then calls paintPage for each
 * page, with newPage between pages. paintPage draws each control by kind, taking fonts from
 * fontFor with its IPAex substitutions and barcodes from encodeBarcode, scaled into the control's
 * rectangle.
 */
#include "printing/report/qt/report_render.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <iostream>

#include "common/app_path.h"
#include "common/prompter.h"
#include "printing/report/barcode.h"
#include "printing/report/qt/paper_form_registry.h"

namespace momiji::report::qt {
namespace {

// Any alignment other than Center or Right is drawn left, and any vertical alignment other than
// Middle or Bottom is drawn at the top.
Qt::Alignment alignmentOf(const ReportControl& c) {
    Qt::Alignment a = c.align == Align::Center  ? Qt::AlignHCenter
                      : c.align == Align::Right ? Qt::AlignRight
                                                : Qt::AlignLeft;
    a |= c.valign == VAlign::Middle   ? Qt::AlignVCenter
         : c.valign == VAlign::Bottom ? Qt::AlignBottom
                                      : Qt::AlignTop;
    return a;
}

QString picturePath(const std::string& file) {
    QString p = QString::fromStdString(file);
    // A relative name such as "logo.png" is joined to fnAppPath(), so it does not depend on the
    // working directory.
    if (QFileInfo(p).isRelative()) p = QString::fromStdString(fnJoinPath(fnAppPath(), file));
    return p;
}

void paintBarcode(QPainter& painter, const ReportControl& c, const QRectF& r) {
    const BarcodeSymbol sym = encodeBarcode(c.barcode, c.text);
    // A symbol that failed to encode, or that has no extent, is logged and its area left blank.
    // The page still prints, and sx and sy below never divide by zero.
    if (!sym.ok || sym.width <= 0 || sym.height <= 0) {
        std::cerr << c.name << ": barcode not drawn: " << sym.error << "\n";
        return;
    }
    QRectF bars = r;
    QRectF textRect;
    if (c.barcodeText) {
        painter.setFont(fontFor(c.font));
        const double th = QFontMetricsF(painter.font(), painter.device()).height();
        // The text line is taken off the bottom of the rectangle. With r 100 high and text 30
        // high, the bars fill 0..70 and the text fills 70..100. A rectangle shorter than the text
        // leaves the bars zero high.
        bars.setHeight(std::max(0.0, r.height() - th));
        textRect = QRectF(r.left(), bars.bottom(), r.width(), th);
    }
    // The symbol's own units are stretched to the rectangle: a symbol 200 units wide drawn 1000
    // units wide makes each unit 5 device units.
    const double sx = bars.width() / sym.width;
    const double sy = bars.height() / sym.height;
    for (const auto& b : sym.bars)
        painter.fillRect(QRectF(bars.left() + b.x * sx, bars.top() + b.y * sy, b.width * sx, b.height * sy),
                         Qt::black);
    if (c.barcodeText)
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(sym.text));
}

}  // namespace

QString fontFamilyFor(const std::string& family) {
    // The layouts of the Windows era name the MS faces; the IPAex fonts have
    // the same metrics class and are installed with the program.
    static const std::pair<const char*, const char*> map[] = {
        {"ＭＳ ゴシック", "IPAexGothic"}, {"ＭＳ Ｐゴシック", "IPAexGothic"}, {"MS Gothic", "IPAexGothic"},
        {"MS PGothic", "IPAexGothic"},    {"ＭＳ 明朝", "IPAexMincho"},       {"ＭＳ Ｐ明朝", "IPAexMincho"},
        {"MS Mincho", "IPAexMincho"},     {"MS PMincho", "IPAexMincho"},
    };
    for (const auto& [from, to] : map)
        if (family == from) return QString::fromUtf8(to);
    // Unmapped names pass through unchanged, and an empty family falls back to IPAexGothic.
    return family.empty() ? QStringLiteral("IPAexGothic") : QString::fromStdString(family);
}

QFont fontFor(const FontSpec& spec) {
    QFont f(fontFamilyFor(spec.family));
    // A size of zero or less is drawn at 10 points.
    f.setPointSizeF(spec.size > 0 ? spec.size : 10.0);
    f.setBold(spec.bold);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QPageSize pageSizeFor(const PageSetup& page) {
    if (!page.formName.empty()) {
        // A name outside the paper table is not registered, so pageSize returns nothing and the
        // twip size below is used instead.
        fnAddForm(page.formName);
        if (auto s = defaultPrinterForms().pageSize(page.formName)) return *s;
    }
    // Twips divided by 20 give points: a 203.2 mm width is 11520 twips, which is 576 pt.
    return QPageSize(QSizeF(page.paperWidth / 20.0, page.paperHeight / 20.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

void paintPage(QPainter& painter, const ReportPage& page, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& c : page.controls) {
        const QRectF r(c.left * k, c.top * k, c.width * k, c.height * k);
        switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::TextField: {
            // Empty text is skipped before any font is set up, so blank fields cost nothing.
            if (c.text.empty()) break;
            painter.setFont(fontFor(c.font));
            painter.setPen(Qt::black);
            int flags = static_cast<int>(alignmentOf(c));
            if (c.wordWrap) flags |= Qt::TextWordWrap;
            painter.drawText(r, flags, QString::fromStdString(c.text));
            break;
        }
        case ControlKind::Line:
            // The pen is never thinner than one device unit, so a weight of 0 still shows. The
            // line runs from (left, top) to (left + width, top + height), so a height of 0 draws
            // it horizontally.
            painter.setPen(QPen(Qt::black, std::max(1.0, c.lineWidth * k)));
            painter.drawLine(QPointF(c.left * k, c.top * k),
                             QPointF((c.left + c.width) * k, (c.top + c.height) * k));
            break;
        case ControlKind::Box:
            painter.setPen(QPen(Qt::black, std::max(1.0, c.lineWidth * k)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case ControlKind::Picture: {
            if (c.picture.empty()) break;
            QImage img(picturePath(c.picture));
            if (img.isNull()) break;  // a missing logo is skipped
            // The image keeps its aspect ratio and is anchored at the top left, so any space left
            // over falls to its right or below it.
            QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(r.topLeft(), s), img);
            break;
        }
        case ControlKind::Barcode:
            if (!c.text.empty()) paintBarcode(painter, c, r);
            break;
        }
    }
    // Restoring the painter keeps one page's font, pen and brush from carrying into the next page.
    painter.restore();
}

bool paintDocument(QPagedPaintDevice& device, const ReportDocument& doc, std::string& err) {
    QPainter painter;
    if (!painter.begin(&device)) {
        err = "印刷を開始できません。";
        return false;
    }
    // Device units per twip: at the PDF writer's 1200 dpi a twip is 1200/1440, about 0.833 units,
    // so a 1440-twip left edge lands at 1200.
    const double k = device.logicalDpiX() / kTwipsPerInch;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // The first page is the one begin() opened, so newPage is called only before the second
        // and later pages. A failed newPage ends the painter before returning.
        if (i > 0 && !device.newPage()) {
            err = "改ページに失敗しました。";
            painter.end();
            return false;
        }
        paintPage(painter, doc.pages[i], k);
    }
    if (!painter.end()) {
        err = "印刷を終了できません。";
        return false;
    }
    return true;
}

void setUpPrinter(QPrinter& printer, const ReportDocument& doc) {
    // Full-page mode puts the device origin at the paper corner, as paintPage requires; the zero
    // margins below keep it there.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pageSizeFor(doc.page),
                                      doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    printer.setDocName(QString::fromStdString(doc.caption));
}

bool writePdf(const ReportDocument& doc, const QString& path, int& errNo, std::string& err) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errNo = static_cast<int>(file.error());
        err = file.errorString().toStdString();
        return false;
    }
    {
        // The writer lives in this block, so it is destroyed before the file is closed and its
        // error is read.
        QPdfWriter pdf(&file);
        // This resolution is what paintDocument reads back as the logical DPI when it derives its
        // scale.
        pdf.setResolution(1200);
        pdf.setTitle(QString::fromStdString(doc.caption));
        pdf.setCreator(QString::fromUtf8(kAppTitle));
        pdf.setPageLayout(QPageLayout(pageSizeFor(doc.page),
                                      doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        if (!paintDocument(pdf, doc, err)) {
            // A painting failure carries the painter's message in err, with WriteError as its
            // number.
            errNo = static_cast<int>(QFileDevice::WriteError);
            return false;
        }
    }
    file.close();
    // Closing can still report a write error that opening did not, so the file's state is checked
    // once more here.
    if (file.error() != QFileDevice::NoError) {
        errNo = static_cast<int>(file.error());
        err = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace momiji::report::qt
