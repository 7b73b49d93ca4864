/*
 * Draws the function-key pictures and the program icon in code with QPainter. functionKeyPicture
 * paints a key cap with its legend at scales 1 and 2 and puts both in one icon, so Qt can use the
 * sharper one on high-density screens. programIcon paints, at six sizes, a leaf outline built by
 * mapleLeaf, with a stem and veins. fnCursorToPicture only wraps a cursor shape in a QCursor.
 */
#include "ui/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace momiji::ui {
namespace {

// 32 by 24 matches the icon size that createFunctionBar sets on the bar.
constexpr int kKeyW = 32;
constexpr int kKeyH = 24;

QPixmap drawKey(int key, qreal scale) {
    // The pixel size is scaled while the device pixel ratio keeps the logical size: at scale 2 the
    // pixmap is 64 by 48 pixels but lays out as 32 by 24.
    QPixmap pm(qRound(kKeyW * scale), qRound(kKeyH * scale));
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // Outer cap: the sides of the key.
    const QRectF outer(1.5, 1.5, kKeyW - 3, kKeyH - 3);
    // The 1.5 inset puts the 1-pixel pen on pixel centres so the edge is drawn sharp. The gradient
    // runs from top to bottom.
    QLinearGradient side(outer.topLeft(), outer.bottomLeft());
    side.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
    side.setColorAt(1, QColor(0xb8, 0xb8, 0xb8));
    p.setPen(QPen(QColor(0x6a, 0x6a, 0x6a), 1));
    p.setBrush(side);
    p.drawRoundedRect(outer, 4, 4);

    // Top face, where the legend is printed.
    const QRectF face(4, 3, kKeyW - 8, kKeyH - 9);
    // The face spans 24 by 15 from (4, 3), so its bottom sits at 18 while the outer cap's bottom
    // is at 22.5. This leaves a deeper rim below the face than above it.
    QLinearGradient top(face.topLeft(), face.bottomLeft());
    top.setColorAt(0, QColor(0xff, 0xff, 0xff));
    top.setColorAt(1, QColor(0xe2, 0xe2, 0xe2));
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0.8));
    p.setBrush(top);
    p.drawRoundedRect(face, 3, 3);

    QFont f;
    // The first installed family of the list is used.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAexGothic"), QStringLiteral("Sans")});
    f.setBold(true);
    // Two-digit legends (F10 to F12) get 9 pixels so they fit the face.
    f.setPixelSize(key >= 10 ? 9 : 10);
    p.setFont(f);
    p.setPen(QColor(0x1e, 0x2a, 0x5a));
    p.drawText(face, Qt::AlignCenter, QStringLiteral("F%1").arg(key));
    return pm;
}

QPainterPath mapleLeaf(qreal size) {
    // Seven lobes: the top, two pairs at the sides and a small pair low down.
    const QPointF c(size * 0.5, size * 0.55);
    const qreal r = size * 0.45;
    struct Lobe {
        qreal angle;  // degrees, 0 = up, clockwise
        qreal length;
    };
    const Lobe lobes[] = {{-125, 0.45}, {-80, 0.85}, {-38, 0.92}, {0, 1.0},
                          {38, 0.92},   {80, 0.85},  {125, 0.45}};
    auto at = [&](qreal deg, qreal len) {
        // Subtracting 90 turns "0 is up, clockwise" into Qt's y-down angles: 0 degrees gives (c.x,
        // c.y - r * len), straight up.
        const qreal rad = qDegreesToRadians(deg - 90);
        return QPointF(c.x() + std::cos(rad) * r * len, c.y() + std::sin(rad) * r * len);
    };
    QPainterPath path;
    // The outline starts just below the centre, at 180 degrees and 0.18 of the radius, where the
    // stem meets the leaf.
    path.moveTo(at(180, 0.18));
    for (size_t i = 0; i < std::size(lobes); ++i) {
        const qreal prev = i == 0 ? -180 : lobes[i - 1].angle;
        // Each notch lies halfway in angle between two lobes and is pulled in to 0.38 of the
        // radius. The first notch, halfway between -180 and -125, sits at -152.5 and 0.25.
        const qreal notch = (prev + lobes[i].angle) / 2;
        path.lineTo(at(notch, i == 0 ? 0.25 : 0.38));
        // Serrated sides of each lobe.
        path.lineTo(at(lobes[i].angle - 9, lobes[i].length * 0.72));
        path.lineTo(at(lobes[i].angle - 4, lobes[i].length * 0.8));
        // Each lobe is five points: its tip at full length, then 4 degrees off at 80 percent and 9
        // degrees off at 72 percent on either side.
        path.lineTo(at(lobes[i].angle, lobes[i].length));
        path.lineTo(at(lobes[i].angle + 4, lobes[i].length * 0.8));
        path.lineTo(at(lobes[i].angle + 9, lobes[i].length * 0.72));
    }
    // Mirrors the first notch (-152.5 degrees at 0.25) on the right side before the path closes
    // back to its start.
    path.lineTo(at(152, 0.25));
    path.closeSubpath();
    return path;
}

QPixmap drawLeaf(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Stem.
    p.setPen(QPen(QColor(0x8a, 0x2a, 0x10), qMax<qreal>(1.0, s / 24), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.62), QPointF(s * 0.42, s * 0.97));
    // Leaf.
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0xf2, 0x5a, 0x2a));
    g.setColorAt(1, QColor(0xc0, 0x1e, 0x1e));
    p.setPen(QPen(QColor(0x90, 0x14, 0x14), qMax<qreal>(0.8, s / 40)));
    p.setBrush(g);
    p.drawPath(mapleLeaf(s));
    // Veins from the centre to the main lobes.
    p.setPen(QPen(QColor(0xff, 0xc8, 0x90, 170), qMax<qreal>(0.6, s / 48)));
    const QPointF c(s * 0.5, s * 0.55);
    for (qreal deg : {-80.0, -38.0, 0.0, 38.0, 80.0}) {
        const qreal rad = qDegreesToRadians(deg - 90);
        p.drawLine(c, QPointF(c.x() + std::cos(rad) * s * 0.3, c.y() + std::sin(rad) * s * 0.3));
    }
    return pm;
}

}  // namespace

QIcon functionKeyPicture(int key) {
    QIcon icon;
    // A key outside 1..12 gets an empty icon.
    if (key < 1 || key > 12) return icon;
    icon.addPixmap(drawKey(key, 1.0));
    icon.addPixmap(drawKey(key, 2.0));
    return icon;
}

QIcon programIcon() {
    QIcon icon;
    // Each size is drawn separately rather than scaled from one pixmap.
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(drawLeaf(size));
    return icon;
}

QCursor fnCursorToPicture(Qt::CursorShape shape) { return QCursor(shape); }

}  // namespace momiji::ui
