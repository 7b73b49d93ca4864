/*
 * Draws a carrier's sample label into a pixmap and shows it in a tool window. fnOkuriPicture looks
 * up the label spec, takes the band colour and the cash-on-delivery boxes from the code through
 * lookOf, lays out one label or a sheet, and calls drawLabel for each position.
 * frmImage::setPrnType rebuilds the picture each time the code is set and fits the window to it.
 */
#include "printing/frm_image.h"

#include <QLabel>
#include <QPainter>

#include "printing/okuri_rows.h"

namespace momiji::printing {

namespace {

struct Look {
    QColor band;
    QString title;
    bool cod = false;  // a cash-on-delivery label: the amount boxes are drawn
};

// Codes 11–12, 13–14 and 22–23 share a band colour per pair, with the second of each pair drawn as
// cash on delivery; every other code gets the last colour, with boxes only for 18, 20 and 21.
Look lookOf(int code, const OkuriLabelSpec& spec) {
    const QString t = QString::fromUtf8(spec.title);
    if (code == 11 || code == 12) return {QColor(0xd9, 0xb1, 0x1a), t, code == 12};
    if (code == 13 || code == 14) return {QColor(0x2a, 0x5d, 0xa8), t, code == 14};
    if (code == 22 || code == 23) return {QColor(0x3c, 0x8d, 0x4a), t, code == 23};
    return {QColor(0xc8, 0x32, 0x2d), t, code == 18 || code == 20 || code == 21};
}

// One label: title band, two address blocks, the number field and, on cash
// on delivery, the amount boxes.
void drawLabel(QPainter& p, const QRect& r, const Look& look, int position) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Sizes follow the rectangle: for the 146x106 labels from fnOkuriPicture, the band is 106/7 =
    // 15 pixels and each address block is (106-15-24)/3 = 22.
    const int band = r.height() / 7;
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, band), look.band);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(std::max(9, band - 6));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(r.left() + 4, r.top() + 1, r.width() - 8, band), Qt::AlignVCenter | Qt::AlignLeft,
               position > 0 ? QString::number(position) : look.title);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::NoBrush);
    const int x = r.left() + 6, w = r.width() - 12;
    const int y1 = r.top() + band + 6, h = (r.height() - band - 24) / 3;
    p.drawRect(x, y1, w, h);                    // お届け先
    p.drawRect(x, y1 + h + 4, w, h);            // ご依頼主
    p.drawRect(x, y1 + 2 * h + 8, w / 2, h / 2);  // お問合わせ番号
    for (int i = 0; i < 7; ++i) p.drawRect(x + 2 + i * 8, y1 + 2, 7, 8);  // 〒 boxes
    if (look.cod)
        for (int i = 0; i < 7; ++i) p.drawRect(x + w / 2 + 4 + i * ((w / 2 - 8) / 7), y1 + 2 * h + 8, (w / 2 - 8) / 7 - 1, h / 2);
}

}  // namespace

QPixmap fnOkuriPicture(int hcode) {
    const OkuriLabelSpec* spec = fnOkuriLabelSpec(hcode);
    // External labels get no picture, like unknown codes, and setPrnType then leaves the window's
    // size unchanged.
    if (!spec || spec->family == OkuriFamily::External) return {};
    const Look look = lookOf(hcode, *spec);
    const int per = spec->family == OkuriFamily::Sheet ? spec->perSheet : 1;
    // A sheet of 4 is two by two, of 2 side by side.
    const int cols = per >= 2 ? 2 : 1, rows = per == 4 ? 2 : 1;
    const QSize one(150, 110);
    const int titleH = per > 1 ? 18 : 0;
    QPixmap pm(cols * one.width() + 8, rows * one.height() + 8 + titleH);
    pm.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (titleH) {
        QFont f = p.font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(4, 2, pm.width() - 8, titleH), Qt::AlignVCenter | Qt::AlignLeft, look.title);
    }
    for (int i = 0; i < per; ++i) {
        // Positions fill left to right, then down: index i is at column i % cols and row i / cols.
        const QRect r(4 + (i % cols) * one.width(), 4 + titleH + (i / cols) * one.height(), one.width() - 4,
                      one.height() - 4);
        drawLabel(p, r, look, per > 1 ? i + 1 : 0);
    }
    return pm;
}

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(QStringLiteral("送り状"));
    imgLabel_ = new QLabel(this);
    imgLabel_->setObjectName(QStringLiteral("imgOkuri"));
    imgLabel_->move(0, 0);
}

void frmImage::setPrnType(int code) {
    prnType_ = code;
    picture_ = fnOkuriPicture(code);
    imgLabel_->setPixmap(picture_);
    imgLabel_->resize(picture_.size());
    // A null picture keeps the earlier fixed size, while the label is still set to the empty
    // pixmap.
    if (!picture_.isNull()) setFixedSize(picture_.size());
}

}  // namespace momiji::printing
