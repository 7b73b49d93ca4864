// frmJyuden: the line grid fgdMei and its floating edit box txtEdit.  The
// cursor moves only over the editable cells; every committed cell goes into
// the line model and the row and totals are shown again.
#include <QLineEdit>
#include <QTableWidget>

#include "common/str_util.h"
#include "data/db.h"
#include "orders/frm_jyuden.h"
#include "lookups/frm_popup_goods.h"
#include "orders/frm_popup_jtanka.h"
#include "ui/focus.h"
#include "ui/grid_edit.h"
#include "ui/text_fields.h"

namespace momiji::orders {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Byte limits for the edit box, handed to fnSetMaxLenB: code 12, name 60, memo 40, and 14 for any
// other column.
int maxBytesOf(int col) {
    switch (col) {
    case kColCode: return 12;
    case kColName: return 60;
    case kColMemo: return 40;
    default: return 14;
    }
}

// These columns are right-aligned in the edit box.
bool isNumberColumn(int col) {
    return col == kColQty || col == kColPrice || col == kColCost || col == kColWeight;
}

}  // namespace

void frmJyuden::gridEntered() {
    if (slip_.model.returnMode) return;
    int row = fgdMei_->currentRow() + 1;
    int col = fgdMei_->currentColumn();
    if (row < 1 || row > kLineRows) {
        row = 1;
        col = kColCode;
    }
    // A non-editable cell falls back to the code column of the same line.
    if (!lines_.isEditable(row, col)) col = kColCode;
    openEditor(row, col);
}

void frmJyuden::openEditor(int row, int col) {
    // Checked again here because moveEditor and the key handlers call this directly.
    if (slip_.model.returnMode || !lines_.isEditable(row, col)) return;
    editRow_ = row;
    editCol_ = col;
    // moveEditor returns at once while gridBusy_ is set, so any move reached while setCurrentCell
    // changes the cell neither commits nor reopens the editor.
    gridBusy_ = true;
    fgdMei_->setCurrentCell(row - 1, col);
    gridBusy_ = false;
    // The box shows the model's edit text for the cell, not the grid's displayed text.
    txtEdit_->setText(q(lines_.editText(row, col)));
    ui::fnSetInputKind(txtEdit_, lines_.cellInputKind(col));
    ui::fnSetMaxLenB(txtEdit_, maxBytesOf(col));
    txtEdit_->setAlignment(isNumberColumn(col) ? Qt::AlignRight : Qt::AlignLeft);
    ui::fnGridEditText(fgdMei_, txtEdit_);
    txtEdit_->selectAll();
    // Esc puts back what this cell held, not what an earlier cell held.
    keyDownHelper().fnKeyClear();
    current_ = txtEdit_;
    setStatus(QString::fromUtf8(lineStatusText(col)));
    updateMask();
    // The window lists the level prices of tax-included goods (tanka1..3);
    // the prices of other goods are ntanka1..3, which it does not show.
    if (col == kColPrice && lines_.offersPriceLevels(row) && lines_.line(row).taxkbn == TaxKind::Included)
        offerPriceLevels(row);
}

void frmJyuden::offerPriceLevels(int row) {
    // The offer is reported to the model before the popup, whether or not a price is then picked.
    lines_.priceLevelsOffered();
    const OrderLine& l = lines_.line(row);
    // When nothing is picked the line stays as it was; either way, focus returns to the selected
    // box text.
    if (const auto price = frmPopupJtanka::choose(this, l.gcode, l.tanka)) {
        lines_.applyChosenPrice(row, *price);
        showLine(row);
        showTotals();
        // Reloads the box so it shows the model's form of the applied price.
        txtEdit_->setText(q(lines_.editText(row, kColPrice)));
    }
    txtEdit_->setFocus(Qt::OtherFocusReason);
    txtEdit_->selectAll();
}

bool frmJyuden::commitEditor() {
    // editRow_ 0 means no box is open, which counts as a successful commit.
    if (editRow_ == 0) return true;
    const int row = editRow_, col = editCol_;
    const std::string text = txtEdit_->text().toStdString();
    bool stay = false;
    if (col == kColCode) {
        const OrderLinesModel::CodeResult r = lines_.acceptGoodsCode(row, text);
        // An unknown code clears the box and keeps the cursor; GoBack also keeps the cursor but
        // leaves the text.
        stay = r == OrderLinesModel::CodeResult::Unknown || r == OrderLinesModel::CodeResult::GoBack;
        if (r == OrderLinesModel::CodeResult::Unknown) txtEdit_->clear();
    } else if (text != lines_.editText(row, col)) {
        lines_.commitCell(row, col, text);
        txtEdit_->setText(q(lines_.editText(row, col)));
    }
    // The row and totals are redrawn even when nothing changed.
    showLine(row);
    showTotals();
    return !stay;
}

void frmJyuden::closeEditor() {
    // Row 0 is the closed marker that commitEditor and moveEditor test.
    editRow_ = 0;
    editCol_ = 0;
    if (txtEdit_) txtEdit_->hide();
}

void frmJyuden::moveEditor(int row, int col) {
    if (gridBusy_) return;
    // A refused commit reopens the same cell, and the requested target is ignored.
    if (editRow_ != 0 && !commitEditor()) {
        openEditor(editRow_, editCol_);
        return;
    }
    // After a commit, an out-of-range target leaves the editor on its cell.
    if (row < 1 || row > kLineRows) return;
    if (!lines_.isEditable(row, col)) col = kColCode;
    openEditor(row, col);
}

void frmJyuden::fnSelMove2(int row, int col) {
    if (row < 1 || row > kLineRows) return;
    // Focuses the grid first, then moves the edit box through the same commit path as any other
    // move.
    fgdMei_->setFocus(Qt::OtherFocusReason);
    moveEditor(row, col);
}

void frmJyuden::editorNext(bool leaveOnEmptyCode) {
    const int row = editRow_, col = editCol_;
    if (col == kColCode && leaveOnEmptyCode && trimBlanks(txtEdit_->text().toStdString()).empty() &&
        !lines_.rowHoldsData(row)) {
        // Enter on an empty line: the goods are all typed.
        leaveGrid(true);
        return;
    }
    if (!commitEditor()) {
        txtEdit_->selectAll();
        return;
    }
    // nextEditableColumn returns 0 past the last editable column; the editor then goes to the code
    // cell of the next line, and past line kLineRows it leaves the grid.
    const int next = lines_.nextEditableColumn(row, col, true);
    if (next != 0) openEditor(row, next);
    else if (row < kLineRows) openEditor(row + 1, kColCode);
    else leaveGrid(true);
}

void frmJyuden::editorPrevious() {
    const int row = editRow_, col = editCol_;
    if (!commitEditor()) {
        txtEdit_->selectAll();
        return;
    }
    const int prev = lines_.nextEditableColumn(row, col, false);
    if (prev != 0) openEditor(row, prev);
    else if (row > 1) openEditor(row - 1, lines_.nextEditableColumn(row - 1, kLineCols + 1, false));
    else openEditor(row, col);
}

void frmJyuden::editorVertical(int delta) {
    const int row = editRow_, col = editCol_;
    if (!commitEditor()) {
        txtEdit_->selectAll();
        return;
    }
    const int target = row + delta;
    if (target < 1 || target > kLineRows) {
        openEditor(row, col);
        return;
    }
    openEditor(target, lines_.isEditable(target, col) ? col : kColCode);
}

void frmJyuden::leaveGrid(bool forward) {
    if (editRow_ != 0 && !commitEditor()) {
        txtEdit_->selectAll();
        return;
    }
    QWidget* target = nullptr;
    // Walks the focus chain forward from the edit box or backward from the grid. It skips the
    // grid, the box, widgets outside this screen, unfocusable widgets and widgets with a focus
    // proxy; the 2000-step guard ends a walk that never comes back to this screen.
    QWidget* w = forward ? txtEdit_->nextInFocusChain() : fgdMei_->previousInFocusChain();
    for (int guard = 0; w && w != this && guard < 2000; ++guard) {
        if (w != fgdMei_ && w != txtEdit_ && isAncestorOf(w) && ui::fnCanFocus(w) && !w->focusProxy()) {
            target = w;
            break;
        }
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    }
    if (target) focusField(target);
    // The box closes even when no target was found; the key mask is updated only when focus moved.
    closeEditor();
    if (target) updateMask();
}

void frmJyuden::insertGridRow() {
    // Acts on the line being edited, or on the grid's current row when no box is open.
    int row = editRow_ != 0 ? editRow_ : fgdMei_->currentRow() + 1;
    if (row < 1 || row > kLineRows) return;
    if (editRow_ != 0) commitEditor();
    if (lines_.insertRow(row)) showLines();
    fgdMei_->setFocus(Qt::OtherFocusReason);
    // The box reopens on the code cell of the same line number.
    openEditor(row, kColCode);
}

void frmJyuden::deleteGridRow() {
    int row = editRow_ != 0 ? editRow_ : fgdMei_->currentRow() + 1;
    if (row < 1 || row > kLineRows) return;
    // Keeps the edited column when it is editable on the line that now fills the row.
    const int col = editCol_ != 0 ? editCol_ : kColCode;
    if (editRow_ != 0) commitEditor();
    if (lines_.deleteRow(row)) showLines();
    fgdMei_->setFocus(Qt::OtherFocusReason);
    openEditor(row, lines_.isEditable(row, col) ? col : kColCode);
}

bool frmJyuden::editorKey(int key, Qt::KeyboardModifiers modifiers) {
    // len and allSelected decide whether an arrow moves the caret within the text or moves between
    // cells.
    const int len = static_cast<int>(txtEdit_->text().size());
    const bool allSelected = txtEdit_->hasSelectedText() && txtEdit_->selectedText() == txtEdit_->text();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: editorNext(true); return true;
    case Qt::Key_Tab: leaveGrid(true); return true;
    case Qt::Key_Backtab: leaveGrid(false); return true;
    case Qt::Key_Right:
        // Right changes cell only at the end of the text or when all of it is selected; otherwise
        // returning false lets the box move its caret, for example within "123" with the caret at
        // 1.
        if (txtEdit_->cursorPosition() < len && !allSelected) return false;
        editorNext(false);
        return true;
    case Qt::Key_Left:
        if (txtEdit_->cursorPosition() > 0 && !allSelected) return false;
        editorPrevious();
        return true;
    case Qt::Key_Up: editorVertical(-1); return true;
    case Qt::Key_Down: editorVertical(1); return true;
    case Qt::Key_Insert: insertGridRow(); return true;
    case Qt::Key_Delete:
        // Plain Delete edits the text; only Ctrl+Delete removes the line.
        if (!(modifiers & Qt::ControlModifier)) return false;
        deleteGridRow();
        return true;
    default: return false;
    }
}

void frmJyuden::goodsStep(bool next) {
    const int row = editRow_;
    if (row == 0) return;
    const std::string code = trimBlanks(txtEdit_->text().toStdString());
    data::Recordset rs;
    // Finds the nearest goods code after (next) or before (previous) the trimmed box text,
    // skipping stopped goods; the descending order for previous gives the closest code below. The
    // code is passed as a query parameter.
    data::fnOpenRs(rs,
                   std::string("SELECT code,name,gkubun FROM goods WHERE Code ") + (next ? ">" : "<") +
                       " ? and stop = 0 order by code" + (next ? "" : " desc"),
                   false, 1, {data::Value(code)});
    // With no code beyond the current one, the box is left as it is.
    if (rs.eof()) return;
    txtEdit_->setText(q(rs.text("code")));
    // Commits the found code as if it had been typed, then shows the model's form of it.
    commitEditor();
    txtEdit_->setText(q(lines_.editText(row, kColCode)));
    txtEdit_->selectAll();
}

// F4 in the code or name cell: the goods list, searched by the name in the
// name cell.  A free-text name picked there makes the line a free-text line.
void frmJyuden::goodsLookup() {
    const int row = editRow_, col = editCol_;
    if (row == 0 || (col != kColCode && col != kColName)) return;
    // Only the name cell passes its text as the search name; from the code cell the list opens
    // with an empty name.
    const std::string name = col == kColName ? txtEdit_->text().toStdString() : std::string();
    const lookups::GoodsPick pick = lookups::frmPopupGoods::choose(this, 0, 1, name);
    txtEdit_->setFocus(Qt::OtherFocusReason);
    if (!pick.chosen) return;
    // A pick with an empty code is a free-text name, so the line gets kFreeTextGoodsCode plus the
    // picked name.
    if (pick.code.empty()) {
        lines_.acceptGoodsCode(row, kFreeTextGoodsCode);
        lines_.setFreeName(row, pick.name);
    } else {
        lines_.acceptGoodsCode(row, pick.code);
    }
    showLine(row);
    showTotals();
    // Reopens on the first editable column after the code, or on the code when there is none.
    openEditor(row, lines_.nextEditableColumn(row, kColCode, true) ? lines_.nextEditableColumn(row, kColCode, true)
                                                                      : kColCode);
}

}  // namespace momiji::orders
