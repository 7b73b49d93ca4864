#pragma once
// Driving the search windows offscreen: showing one as the active window,
// a real double-click on a list row, the rows of a list, and answering a
// modal window that a call opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "ui/qstring_print.h"

namespace momiji::lookups::test {

// Shows the window and makes it the active one, so that focus changes are
// reported as they are on screen.
inline void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

// Press, release, double click, release, straight to the list's viewport, as
// the window system delivers a double-click.
inline void doubleClick(QTreeWidget* list, QTreeWidgetItem* item) {
    const QPointF pos = list->visualItemRect(item).center();
    const QPointF global = list->viewport()->mapToGlobal(pos);
    const QEvent::Type seq[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease};
    for (QEvent::Type t : seq) {
        const bool down = t != QEvent::MouseButtonRelease;
        QMouseEvent e(t, pos, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
}

// Text arriving as the input method commits it (Japanese is not typed key by
// key).
inline void commitText(QWidget* field, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(field, &e);
}

inline QStringList columnTexts(const QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(col);
    return out;
}

inline QStringList headerTexts(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->columnCount(); ++i) out << list->headerItem()->text(i);
    return out;
}

// Runs act on the modal window once the call that opens it is waiting for
// it.  A window that act leaves open is closed after a while (and the test
// fails) so that a broken test does not hang.
inline void whenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr) << "no modal window";
        act(w);
        QTimer::singleShot(3000, [p = QPointer<QWidget>(w)] {
            if (p && p->isVisible()) {
                ADD_FAILURE() << "the window stayed open: " << p->objectName().toStdString();
                p->close();
            }
        });
    });
}

}  // namespace momiji::lookups::test
