#pragma once
// Pictures the program draws itself: the twelve function-key caps and the
// program icon.
#include <QCursor>
#include <QIcon>

namespace momiji::ui {

// Key cap showing "F1".."F12" (key 1..12).
QIcon functionKeyPicture(int key);

// The program's icon: a red maple leaf.
QIcon programIcon();

// The cursor that link-like labels show under the mouse (the hand).
QCursor fnCursorToPicture(Qt::CursorShape shape = Qt::PointingHandCursor);

}  // namespace momiji::ui
