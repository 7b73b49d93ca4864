/*
 * Lays an editor widget over a grid's current cell; the text and combo versions only forward to
 * placeOverCurrentCell.
 */
#include "ui/grid_edit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace momiji::ui {

void placeOverCurrentCell(QAbstractItemView* grid, QWidget* editor) {
    if (!grid || !editor) return;
    const QModelIndex cell = grid->currentIndex();
    if (!cell.isValid()) return;
    // Scrolling comes first, so that visualRect gives the cell's on-screen position rather than
    // one outside the viewport.
    grid->scrollTo(cell);
    const QRect r = grid->visualRect(cell);  // viewport coordinates
    QWidget* viewport = grid->viewport();
    QWidget* host = editor->parentWidget();
    QPoint topLeft;
    // A top-level editor gets screen coordinates. A host that is the viewport or contains it is
    // mapped directly. Any other host is mapped through screen coordinates.
    if (!host)
        topLeft = viewport->mapToGlobal(r.topLeft());
    else if (host == viewport || host->isAncestorOf(viewport))
        topLeft = viewport->mapTo(host, r.topLeft());
    else
        topLeft = host->mapFromGlobal(viewport->mapToGlobal(r.topLeft()));
    editor->setGeometry(QRect(topLeft, r.size()));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void fnGridEditText(QAbstractItemView* grid, QLineEdit* editor) { placeOverCurrentCell(grid, editor); }

void fnGridEditCombo(QAbstractItemView* grid, QComboBox* editor) { placeOverCurrentCell(grid, editor); }

}  // namespace momiji::ui
