// frmJyuden: focus, key masks, what happens when a field is left, and the
// function keys.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "common/dates.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "common/suite.h"
#include "common/text.h"
#include "data/db.h"
#include "lookups/frm_pop_up_adrs.h"
#include "lookups/frm_pop_up_mati.h"
#include "lookups/frm_popup.h"
#include "lookups/frm_popup_den.h"
#include "lookups/frm_popup_member.h"
#include "lookups/zipdb.h"
#include "orders/frm_jyuden.h"
#include "ui/date_box.h"

namespace momiji::orders {

namespace {

// Help page opened by function key 1 in functionKey.
constexpr const char* kHelpFile = "jyuden.html";

// Shorthand for a line edit's text as std::string, used by every handler here that reads a field.
std::string s(const QLineEdit* f) { return f->text().toStdString(); }

// True only for a non-empty string of ASCII 0-9: "007" passes, while "" and "12a" fail. Callers
// use it so that std::stoi and std::stoll are never handed letters.
bool allDigits(const std::string& t) {
    if (t.empty()) return false;
    for (unsigned char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Focus

bool frmJyuden::keyCompletesEdit(int key) const {
    // Next/previous, lookups, the master program and help work on the text of
    // the focused field itself; cancel and close throw the work away.
    switch (key) {
    // Keys 1, 2, 3, 4, 6, 9 and 12 leave the edit open. Every other key, such as 5 (record) or 8
    // (delete), needs the focused edit finished first.
    case 1: case 2: case 3: case 4: case 6: case 9: case 12: return false;
    default: return true;
    }
}

// A widget that is not registered in fields_ is treated as a Plain field. Callers can then switch
// on the kind without checking for membership first.
frmJyuden::FieldInfo frmJyuden::infoOf(QWidget* w) const {
    auto it = fields_.constFind(w);
    if (it != fields_.cend()) return it.value();
    FieldInfo none;
    none.kind = JyudenField::Plain;
    return none;
}

// Widgets missing from fields_ are ignored. Otherwise the widget becomes current_, which
// updateMask prefers over the live focus widget.
void frmJyuden::fieldEntered(QWidget* w) {
    if (!fields_.contains(w)) return;
    current_ = w;
    if (w == fgdMei_) {
        // Queued so that gridEntered runs only after the focus change has settled. It runs only if
        // the grid still has focus at that moment.
        QMetaObject::invokeMethod(this, [this] { if (focusWidget() == fgdMei_) gridEntered(); }, Qt::QueuedConnection);
        updateMask();
        return;
    }
    // The cell editor and the message field take no snapshot and show no tooltip.
    if (w != txtEdit_ && w != txtOutMsg_) {
        // A field whose value was refused keeps the text it had before, so
        // that leaving it again runs its handling again.
        if (auto* le = qobject_cast<QLineEdit*>(w); le && !refused_.contains(w)) entryText_.insert(w, le->text());
        // The refused mark is spent on this entry, so the next entry takes a fresh snapshot.
        refused_.remove(w);
        // The field's tooltip becomes the status text.
        setStatus(w->toolTip());
    }
    updateMask();
    // Card data belongs to card payment only: the operator is sent back to
    // the payment method.
    if (fields_.value(w).date == kDateCard && comboData(cboPcode_) != kPayCardMethod) {
        // Deferred by a zero-delay timer. When it fires, the operator is sent back only if the
        // field still has focus and checkCardDataEntry does not accept the current payment method.
        QTimer::singleShot(0, this, [this, w] {
            if (focusWidget() != w || checkCardDataEntry(comboData(cboPcode_))) return;
            focusField(cboPcode_);
        });
    }
}

// Picks a field kind for the function-key mask. It tries current_ first, then the focused widget.
void frmJyuden::updateMask() {
    QWidget* w = current_ ? current_.data() : focusWidget();
    JyudenField kind = JyudenField::Plain;
    if (w == txtEdit_ || w == fgdMei_) {
        // editCol_ 0 means no column is being edited and is treated as the code column. For
        // example, editCol_ 0 gives kColCode, which gives GridCode.
        const int col = editCol_ ? editCol_ : kColCode;
        kind = col == kColCode ? JyudenField::GridCode : col == kColName ? JyudenField::GridName : JyudenField::GridOther;
    } else if (w && fields_.contains(w)) {
        kind = fields_.value(w).kind;
    } else if (!slip_.model.stored) {
        kind = JyudenField::Denno;
    }
    // The mask also depends on the screen mode and on whether the chosen label kind is parcel
    // post.
    enableFunctionKeys(jyudenKeyMask(kind, mode(), isParcelPostKind(delivery_.values().hcode)));
}

void frmJyuden::focusField(QWidget* w) {
    if (!w) return;
    // A tab page that hides the field is brought forward.
    for (QTabWidget* tabs : {sstMember_, sstBikou_})
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
    // Focus is set after the tab switch, so the field is visible when it receives focus.
    w->setFocus(Qt::OtherFocusReason);
    // Text is selected so that typing replaces the value instead of appending to it.
    if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
}

// Returns false to refuse the leave. The refused mark is cleared first and set again only when a
// handler refuses.
bool frmJyuden::fieldLeft(QWidget* w) {
    refused_.remove(w);
    const FieldInfo info = infoOf(w);
    if (w == txtEdit_) {
        // editRow_ 0 means no cell editor is open, so there is nothing to commit.
        if (editRow_ == 0) return true;
        // While a completing key is pending, the result of commitEditor decides whether the leave
        // is allowed.
        if (isCompletingEdit()) return commitEditor();
        // Leaving the grid for another control commits the cell being edited.
        QWidget* now = focusWidget();
        // When focus moves to nothing, the cell stays open.
        if (now != txtEdit_ && now != fgdMei_ && now != nullptr) {
            commitEditor();
            closeEditor();
        }
        return true;
    }
    // Date fields go to dateLeft whether or not a text snapshot exists.
    if (info.date >= 0) {
        ui::DateBox* box = dateBoxes_[static_cast<size_t>(info.date)];
        if (!box) return true;
        // Still inside the date: it is left with its last part.
        if (!isCompletingEdit() && box->isAncestorOf(focusWidget())) return true;
        dateLeft(info.date);
        return true;
    }
    // Only fields that took a snapshot in fieldEntered are handled. Unchanged text is accepted
    // with no handler run: entered as "123" and left as "123" returns true.
    auto it = entryText_.find(w);
    if (it == entryText_.end()) return true;
    const QString before = it.value();
    // The snapshot is removed, so a later leave without a new entry does nothing.
    entryText_.erase(it);
    auto* le = qobject_cast<QLineEdit*>(w);
    if (!le || le->text() == before) return true;

    // The baitai, okuri and zip handlers cannot refuse, so ok stays true for them.
    bool ok = true;
    if (w == txtDenno_) ok = dennoLeft();
    else if (w == txtSearch_) ok = searchLeft();
    else if (w == txtBaitai_) baitaiLeft();
    else if (w == txtHktime_) ok = hktimeLeft();
    else if (w == txtOkuri_) okuriLeft();
    // The code and zip fields of both customer tabs are checked.
    for (int tab = 0; tab < 2; ++tab) {
        const CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
        if (w == c.code) ok = codeLeft(tab);
        else if (w == c.zip) zipLeft(tab);
    }
    // On refusal the old snapshot is put back and the field is marked refused. fieldEntered then
    // keeps that snapshot, so leaving again with the same rejected text still differs from it and
    // runs the handler again.
    if (!ok) {
        entryText_.insert(w, before);
        refused_.insert(w);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Fields left

bool frmJyuden::dennoLeft() {
    const std::string text = trimBlanks(s(txtDenno_));
    if (text.empty()) {
        // A new slip without a number: the number is given when it is recorded.
        slip_.model.header.denno = 0;
        focusField(txtSearch_);
        return true;
    }
    // enterNumber decides the outcome. A new slip clears the screen. A stored slip is shown and
    // focus goes to its order date. A new slip with a chosen number clears the screen but keeps
    // that number.
    const NumberEntry r = slip_.enterNumber(text);
    switch (r) {
    case NumberEntry::NewSlip:
        clearScreen();
        focusField(txtSearch_);
        break;
    case NumberEntry::Displayed:
        showStoredSlip();
        focusField(dateBoxes_[kDateOrder]->txtYy());
        break;
    case NumberEntry::NewWithNumber:
        clearScreen(slip_.model.header.denno);
        focusField(txtSearch_);
        break;
    // These three outcomes clear the screen, keep focus on the number and refuse the leave.
    case NumberEntry::NoData:
    case NumberEntry::Refused:
    case NumberEntry::Declined:
        clearScreen();
        focusField(txtDenno_);
        return false;
    }
    return true;
}

// Runs after the model has received a customer. For a new slip on the ordering tab, the customer's
// last header choices are copied into the controls.
void frmJyuden::customerFilled(int tab) {
    showCustomer(tab);
    SlipModel& m = slip_.model;
    if (tab == kOrderingTab && !m.stored) {
        // The customer's last choices.
        const SlipHeader& h = m.header;
        setComboData(cboJcode_, h.jcode);
        setComboData(cboPcode_, h.pcode);
        txtBaitai_->setText(QString::fromStdString(h.baitai));
        // The label kind is chosen again only when it is positive and differs from the current
        // one. The receiving zip is set first so the choice can use it.
        if (h.hcode > 0 && h.hcode != delivery_.values().hcode) {
            delivery_.setReceivingZip(receivingZip());
            delivery_.chooseLabelKind(h.hcode);
        }
        // A chosen payment method also recomputes the ship and due dates.
        if (h.pcode != kNoSelection) paymentMethodChosen();
    }
    showView();
    refreshZone();
    showTotals();
    // Snapshots are dropped after the programmatic fill, so leaving a filled field does not rerun
    // its handler.
    entryText_.clear();
    updateMask();
}

bool frmJyuden::searchLeft() {
    const std::string text = s(txtSearch_);
    // A blank search, including wide blanks, is accepted and does nothing.
    if (trimBlanksWide(text).empty()) return true;
    collectModel();
    const int tab = sstMember_->currentIndex();
    const SearchOutcome o = slip_.searchCustomer(tab, text);
    // The caption for the kind of search is shown whatever the result.
    lblMode_->setText(QString::fromUtf8(searchKindCaption(o.kind)));
    switch (o.status) {
    case SearchStatus::Filled:
        // A filled ordering tab moves on to the order method. A filled receiving tab moves on to
        // the grid.
        customerFilled(tab);
        if (tab == kOrderingTab) focusField(cboJcode_);
        else fgdMei_->setFocus(Qt::OtherFocusReason);
        break;
    // Kept changes nothing and is accepted. Every other status refuses and keeps focus on the
    // search field.
    case SearchStatus::Kept: break;
    default: focusField(txtSearch_); return false;
    }
    return true;
}

bool frmJyuden::codeLeft(int tab) {
    CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
    const std::string code = trimBlanks(s(c.code));
    collectModel();
    if (code.empty()) return true;  // a new customer: the code is given when the slip is recorded
    // On success the screen is refilled from the model. A failed code keeps focus on the code
    // field and refuses.
    if (slip_.enterCustomerCode(tab, code)) {
        customerFilled(tab);
        return true;
    }
    focusField(c.code);
    return false;
}

// Copies the picked address from the lookup results into the tab: prefecture and city go to the
// first address line, town to the second.
void frmJyuden::showAddressPick(int tab) {
    CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
    c.zip->setText(QString::fromStdString(lookups::AdrsPickZip));
    c.adr[0]->setText(QString::fromStdString(lookups::AdrsPickKen + lookups::AdrsPickCity));
    c.adr[1]->setText(QString::fromStdString(lookups::AdrsPickTown));
    CustomerPanel& p = slip_.model.customers[static_cast<size_t>(tab)];
    // The area is read from the JIS code only when that code is all digits. Otherwise it is 0.
    p.area = allDigits(lookups::AdrsPickJis) ? std::stoi(lookups::AdrsPickJis) : 0;
    showRegion(tab);
    // Snapshots of the filled fields are dropped, so leaving the zip field does not run zipLeft
    // again on the filled-in text.
    for (QWidget* w : {static_cast<QWidget*>(c.zip), static_cast<QWidget*>(c.adr[0]), static_cast<QWidget*>(c.adr[1])})
        entryText_.remove(w);
    refreshZone();
    // The house number follows the town.
    c.adr[1]->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the end of the text with nothing selected.
    c.adr[1]->end(false);
}

void frmJyuden::zipLeft(int tab) {
    CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
    // Hyphens are removed first: "123-4567" becomes "1234567". Only exactly seven digits open the
    // town picker.
    const std::string digits = fnDelStr(trimBlanks(s(c.zip)), "-");
    if (digits.size() == 7 && allDigits(digits)) {
        const int count = lookups::frmPopUpMati::pick(this, digits);
        // The address is filled only when the picker returned at least one entry and a zip was
        // actually picked. Otherwise only the zone is refreshed.
        if (count > 0 && !lookups::AdrsPickZip.empty()) {
            showAddressPick(tab);
            return;
        }
    }
    refreshZone();
}

// The code is always stored. Its name is looked up only for all-digit codes and is otherwise left
// blank.
void frmJyuden::baitaiLeft() {
    const std::string code = trimBlanks(s(txtBaitai_));
    slip_.model.header.baitai = code;
    slip_.view.baitaiName.clear();
    if (allDigits(code)) {
        data::Recordset rs;
        data::fnOpenRs(rs, "select * from baitai where code = ?", false, 1, {data::Value(code)});
        if (!rs.eof()) slip_.view.baitaiName = rs.text("name");
    }
    lblBaiName_->setText(QString::fromStdString(slip_.view.baitaiName));
}

bool frmJyuden::hktimeLeft() {
    // A rejected time still refreshes the delivery display before refusing.
    if (!delivery_.enterDeliveryTime(s(txtHktime_))) {
        showDelivery();
        focusField(txtHktime_);
        return false;
    }
    showDelivery();
    return true;
}

void frmJyuden::okuriLeft() {
    delivery_.setTrackingNumber(s(txtOkuri_));
    showDelivery();
}

// The date box is checked before its value is read. Each case returns early on an unchanged value,
// so a date left as it was triggers no recomputation.
void frmJyuden::dateLeft(int field) {
    ui::DateBox* box = dateBoxes_[static_cast<size_t>(field)];
    if (!box) return;
    box->checkBox();
    const int ymd = box->ymd();
    SlipModel& m = slip_.model;
    SlipHeader& h = m.header;
    const int pcode = comboData(cboPcode_);
    switch (field) {
    case kDateOrder: {
        if (ymd == h.jday) return;
        h.jday = ymd;
        lines_.setOrderDate(ymd);
        showLines();
        // Without a payment method no ship or due dates are derived.
        if (pcode == kNoSelection) return;
        SlipDates d{ymd, dateValue(kDateShip), dateValue(kDateDue)};
        // The ship and due dates are written back only when dates_ reports that it changed them.
        if (dates_.orderDateChanged(d, pcode)) {
            setDateValue(kDateShip, d.sday);
            setDateValue(kDateDue, d.nday);
            h.sday = d.sday;
            h.nday = d.nday;
        }
        return;
    }
    case kDateShip: {
        if (ymd == h.sday) return;
        h.sday = ymd;
        // Marks the ship date as entered by hand.
        m.sdayByHand = true;
        if (pcode == kNoSelection) return;
        SlipDates d{dateValue(kDateOrder), ymd, dateValue(kDateDue)};
        if (dates_.shippingDateChanged(d, pcode)) {
            setDateValue(kDateDue, d.nday);
            h.nday = d.nday;
        }
        return;
    }
    // A due date set here is marked as entered by hand.
    case kDateDue:
        if (ymd == h.nday) return;
        h.nday = ymd;
        m.ndayByHand = true;
        return;
    // The return, done and card dates are only stored.
    case kDateReturn: h.hday = ymd; return;
    case kDateDone: h.cday = ymd; return;
    case kDateCard: h.ckigen = ymd; return;
    case kDateDelivery:
        delivery_.setDeliveryDate(ymd);
        return;
    case kDateBirth0:
    case kDateBirth1: {
        // kDateBirth0 belongs to tab 0 and the other birth date to tab 1. The age label is emptied
        // when the date is 0.
        const int tab = field == kDateBirth0 ? 0 : 1;
        slip_.model.customers[static_cast<size_t>(tab)].birthday = ymd;
        cust_[static_cast<size_t>(tab)].nenrei->setText(ymd > 0 ? QStringLiteral("%1歳").arg(fnAge(ymd)) : QString());
        return;
    }
    default: return;
    }
}

// Stores the chosen payment method. When a method is chosen, all three dates are derived again and
// written back. The last argument is true for a slip that is not yet recorded.
void frmJyuden::paymentMethodChosen() {
    SlipModel& m = slip_.model;
    const int pcode = comboData(cboPcode_);
    m.header.pcode = pcode;
    if (pcode == kNoSelection) return;
    SlipDates d{dateValue(kDateOrder), dateValue(kDateShip), dateValue(kDateDue)};
    dates_.paymentMethodChanged(d, pcode, !m.stored);
    setDateValue(kDateShip, d.sday);
    setDateValue(kDateDue, d.nday);
    m.header.jday = d.jday;
    m.header.sday = d.sday;
    m.header.nday = d.nday;
}

// No selection is passed to the delivery as label kind 0.
void frmJyuden::labelKindChosen() {
    const int hcode = comboData(cboHaisou_);
    delivery_.setReceivingZip(receivingZip());
    delivery_.chooseLabelKind(hcode == kNoSelection ? 0 : hcode);
    showDelivery();
    updateMask();
}

// Only a recorded slip can enter return mode. For an unrecorded slip the box is unchecked again.
void frmJyuden::henpinToggled(bool on) {
    SlipModel& m = slip_.model;
    if (!m.stored) {
        chkHenpin_->setChecked(false);
        return;
    }
    m.returnMode = on;
    // Turning return mode on with no return date fills in today.
    if (on && dateValue(kDateReturn) == 0) setDateValue(kDateReturn, todayYmd());
    m.header.hday = dateValue(kDateReturn);
    delivery_.setReturnMode(on);
    applyMode();
    if (on) focusField(dateBoxes_[kDateReturn]->txtYy());
}

// ---------------------------------------------------------------------------
// Keys

void frmJyuden::formKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
    // Setting key to 0 marks the key as consumed. The open cell editor gets first refusal on it.
    QWidget* w = focusWidget();
    if (w == txtEdit_ && editRow_ != 0) {
        if (editorKey(key, modifiers)) key = 0;
        return;
    }
    // Enter on the grid itself opens entry through gridEntered.
    if (w == fgdMei_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        gridEntered();
        key = 0;
    }
}

// Maps a function-key number to its action. Keys 7, 10 and 11 do nothing.
void frmJyuden::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp(kHelpFile); break;
    case 2: nextPrevious(true); break;
    case 3: nextPrevious(false); break;
    case 4: lookup(); break;
    case 5: record(); break;
    case 6: cancel(); break;
    case 8: deleteSlip(); break;
    case 9: openMaster(); break;
    case 12: close(); break;
    default: break;
    }
}

// Next uses ">" with ascending order and previous uses "<" with descending order. Either way the
// first row is the nearest neighbour: from slip 120, previous takes the highest number below 120.
void frmJyuden::nextPrevious(bool next) {
    QWidget* w = focusWidget();
    const char* cmp = next ? ">" : "<";
    const char* order = next ? "" : " desc";
    if (w == txtEdit_ && editCol_ == kColCode) {
        goodsStep(next);
    } else if (w == txtDenno_) {
        const std::string t = trimBlanks(s(txtDenno_));
        // Text that is not numeric, or longer than nine digits, counts as 0. Next then finds the
        // lowest number.
        const int64_t n = allDigits(t) && t.size() <= 9 ? std::stoll(t) : 0;
        data::Recordset rs;
        data::fnOpenRs(rs, std::string("select denno from jyuden where denno ") + cmp + " ? order by denno" + order,
                       false, 1, {data::Value(static_cast<long long>(n))});
        if (rs.eof()) return;
        txtDenno_->setText(QString::number(rs.integer("denno")));
        // The snapshot is dropped before dennoLeft is called directly.
        entryText_.remove(txtDenno_);
        dennoLeft();
    } else if (w == txtSearch_) {
        const int tab = sstMember_->currentIndex();
        collectModel();
        const std::string code = slip_.model.customers[static_cast<size_t>(tab)].code;
        data::Recordset rs;
        data::fnOpenRs(rs, std::string("select * from member where code ") + cmp + " ? order by code" + order, false,
                       1, {data::Value(code)});
        if (rs.eof()) return;
        // The neighbouring member row fills the model directly, with no code entry.
        slip_.fillCustomer(tab, rs);
        customerFilled(tab);
    } else if (w == txtBaitai_) {
        const std::string t = trimBlanks(s(txtBaitai_));
        const long long n = allDigits(t) && t.size() <= 9 ? std::stoll(t) : 0;
        data::Recordset rs;
        data::fnOpenRs(rs, std::string("select * from baitai where code ") + cmp + " ? order by code" + order, false, 1,
                       {data::Value(n)});
        if (rs.eof()) return;
        txtBaitai_->setText(QString::fromStdString(rs.text("code")));
        baitaiLeft();
        // The snapshot is set to the new text, so a later leave does not run baitaiLeft again.
        entryText_.insert(txtBaitai_, txtBaitai_->text());
    } else if (w == txtHktime_) {
        // The typed time is taken first, so stepping starts from it.
        delivery_.enterDeliveryTime(s(txtHktime_));
        if (next ? delivery_.nextDeliveryTime() : delivery_.previousDeliveryTime()) showDelivery();
        entryText_.insert(txtHktime_, txtHktime_->text());
    }
}

void frmJyuden::lookup() {
    QWidget* w = focusWidget();
    const FieldInfo info = infoOf(w);
    if (w == txtEdit_) {
        goodsLookup();
        return;
    }
    // For a zip field, a picked address fills the tab and nothing else is checked.
    for (int tab = 0; tab < 2; ++tab) {
        if (w != cust_[static_cast<size_t>(tab)].zip) continue;
        if (lookups::frmPopUpAdrs::pick(this, s(cust_[static_cast<size_t>(tab)].zip))) showAddressPick(tab);
        return;
    }
    if (w == txtDenno_) {
        const int64_t n = lookups::frmPopupDen::choose(this);
        // A value of 0 or less means nothing was chosen.
        if (n <= 0) return;
        txtDenno_->setText(QString::number(n));
        entryText_.remove(txtDenno_);
        dennoLeft();
    } else if (w == txtSearch_) {
        const std::string code = lookups::frmPopupMember::pick(this);
        if (code.empty()) return;
        const int tab = sstMember_->currentIndex();
        collectModel();
        if (!slip_.enterCustomerCode(tab, code)) return;
        customerFilled(tab);
        if (tab == kOrderingTab) focusField(cboJcode_);
    } else if (w == txtBaitai_) {
        lookups::clsPopup list(this);
        if (!list.fnSetPopup(lookups::kPopupBaitai, 0, trimBlanks(s(txtBaitai_)))) return;
        txtBaitai_->setText(QString::fromStdString(list.IdxKey()));
        baitaiLeft();
        entryText_.insert(txtBaitai_, txtBaitai_->text());
        focusField(txtBaitai_);
    } else if (info.kind == JyudenField::Remark && w != txtOutMsg_) {
        lookups::clsPopup list(this);
        const int kind = remarkListKind(info.remark);
        if (!list.fnSetPopup(lookups::kPopupBikou, kind)) return;
        data::Recordset rs;
        data::fnOpenRs(rs, "SELECT * FROM Bikou WHERE Kubun = ? AND Code = ?", false, 1,
                       {data::Value(kind), data::Value(list.IdxKey())});
        auto* field = qobject_cast<QLineEdit*>(w);
        if (rs.eof() || !field) return;
        field->setText(QString::fromStdString(rs.text("name")));
        focusField(field);
    } else if (w == txtHktime_) {
        lookups::clsPopup list(this);
        // The delivery's time table is passed to the list as text.
        if (!list.fnSetPopup(lookups::kPopupHktime, 0, trimBlanks(s(txtHktime_)),
                             std::to_string(delivery_.timeTable())))
            return;
        txtHktime_->setText(QString::fromStdString(list.IdxKey()));
        hktimeLeft();
        entryText_.insert(txtHktime_, txtHktime_->text());
        focusField(txtHktime_);
    }
}

void frmJyuden::openMaster() {
    QWidget* w = focusWidget();
    const FieldInfo info = infoOf(w);
    if (w == txtEdit_) {
        // In the grid, only the code column has a master screen.
        if (editCol_ == kColCode) fnKihonset(masterScreenFor(JyudenField::GridCode));
        return;
    }
    switch (info.kind) {
    case JyudenField::Search:
    case JyudenField::Baitai: fnKihonset(masterScreenFor(info.kind)); break;
    case JyudenField::Remark:
        if (w != txtOutMsg_) fnKihonset(remarkMasterScreen(info.remark));
        break;
    case JyudenField::Okuri:
        // A tracking page opens only for a parcel-post kind with a tracking number. The operation
        // is logged only when opening succeeds.
        if (isParcelPostKind(delivery_.values().hcode) && !delivery_.values().okurino.empty()) {
            if (fnOpenTracking(delivery_.values().okurino))
                fnOpLog(windowTitle().toStdString(), kOpWeb, "お問合せ番号:" + delivery_.values().okurino);
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Record, cancel, delete

void frmJyuden::focusOutcome(const RecordOutcome& out) {
    switch (out.focus) {
    case Focus::Denno: focusField(txtDenno_); break;
    case Focus::Search: focusField(txtSearch_); break;
    case Focus::OrderDate: focusField(dateBoxes_[kDateOrder]->txtYy()); break;
    case Focus::ShippingDate: focusField(dateBoxes_[kDateShip]->txtYy()); break;
    case Focus::Jcode: focusField(cboJcode_); break;
    case Focus::Pcode: focusField(cboPcode_); break;
    case Focus::Haisou: focusField(cboHaisou_); break;
    case Focus::Weight: focusField(cboWeight_); break;
    case Focus::Baitai: focusField(txtBaitai_); break;
    case Focus::Kakitome: focusField(chkKakitome_); break;
    case Focus::GridCode:
        fgdMei_->setFocus(Qt::OtherFocusReason);
        // When no row is given, row 1 is used.
        openEditor(out.row > 0 ? out.row : 1, kColCode);
        break;
    case Focus::None: break;
    }
}

bool frmJyuden::record() {
    collectModel();
    const RecordOutcome out = slip_.record();
    if (out.status == RecordStatus::Saved) {
        showStoredSlip();
        QWidget* w = focusWidget();
        // Focus moves only when the current focus is gone, disabled or hidden.
        if (!w || !w->isEnabled() || !w->isVisible()) focusField(dateBoxes_[kDateOrder]->txtYy());
        updateMask();
        return true;
    }
    // A slip that was reloaded is shown as it now stands and counts as not saved.
    if (out.reloaded) {
        showReloaded();
        return false;
    }
    // The checks may have cleared dates or put names back.
    showHeader();
    showCustomer(kOrderingTab);
    showCustomer(kReceivingTab);
    showView();
    // Snapshots are dropped because the re-shown fields hold new text.
    entryText_.clear();
    focusOutcome(out);
    return false;
}

void frmJyuden::cancel() {
    // Cancelling happens only after a yes answer.
    if (fnMsg("ｷｬﾝｾﾙ") != kAnsYes) return;
    clearScreen();
    focusField(txtDenno_);
}

void frmJyuden::deleteSlip() {
    collectModel();
    bool reloaded = false;
    // On failure the slip is redisplayed only when deleteSlip reports that it reloaded the slip.
    if (!slip_.deleteSlip(&reloaded)) {
        if (reloaded) showReloaded();
        return;
    }
    clearScreen();
    focusField(txtDenno_);
}

void frmJyuden::showReloaded() {
    // The slip as another workstation left it, or an empty screen when it
    // was deleted there.
    if (slip_.model.stored) {
        showStoredSlip();
        updateMask();
        return;
    }
    clearScreen();
    focusField(txtDenno_);
}

}  // namespace momiji::orders
