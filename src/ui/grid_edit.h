#pragma once
// Editing a grid cell with a field laid exactly over it.
class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QWidget;

namespace momiji::ui {

// Places the editor exactly over the grid's current cell (scrolled into
// view first), shows it on top and gives it the focus.  Nothing happens when
// the grid has no current cell.
void fnGridEditText(QAbstractItemView* grid, QLineEdit* editor);
void fnGridEditCombo(QAbstractItemView* grid, QComboBox* editor);

// The same for any editor widget.
void placeOverCurrentCell(QAbstractItemView* grid, QWidget* editor);

}  // namespace momiji::ui
