// frmJyuden: the controls copied into the models and the models shown in
// the controls; the modes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "common/dates.h"
#include "common/numbers.h"
#include "common/str_util.h"
#include "common/text.h"
#include "lookups/zipdb.h"
#include "orders/frm_jyuden.h"
#include "ui/date_box.h"

namespace momiji::orders {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// Reads a line edit as std::string; every field copy in collectCustomer and collectModel goes
// through this.
std::string s(const QLineEdit* f) { return f->text().toStdString(); }

// A tracking number as it is shown: "####-####-####" for twelve digits.
QString trackingText(const std::string& digits) {
    // Example: "123456789012" shows as "1234-5678-9012" (substr(8) takes the last four); any other
    // length, including "", is shown as stored.
    if (digits.size() == 12) return q(digits.substr(0, 4) + "-" + digits.substr(4, 4) + "-" + digits.substr(8));
    return q(digits);
}

void checkOnly(QButtonGroup* group, int id) {
    // An exclusive Qt group cannot uncheck its checked button. Lifting exclusivity lets an id that
    // matches no button, such as 0, leave every button unchecked.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

int checkedId(const QButtonGroup* group) {
    const int id = group->checkedId();
    // Qt gives -1 when nothing is checked; mapping it to 0 matches what checkOnly shows for 0, so
    // an unset value survives a round trip.
    return id < 0 ? 0 : id;
}

}  // namespace

// ---------------------------------------------------------------------------
// Small helpers

QWidget* frmJyuden::control(const char* name, int index) const {
    // Example: ("chkMarks", 2) looks up "chkMarks_2", while a negative index looks up the bare
    // name; a missing child gives null, which callers skip.
    const QString n = index < 0 ? QLatin1String(name) : QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
    return findChild<QWidget*>(n);
}

int frmJyuden::dateValue(int field) const {
    // A field without a box reads as 0, and setDateValue ignores it.
    const ui::DateBox* box = dateBoxes_[static_cast<size_t>(field)];
    return box ? box->ymd() : 0;
}

void frmJyuden::setDateValue(int field, int ymd) {
    if (ui::DateBox* box = dateBoxes_[static_cast<size_t>(field)]) box->setYmd(ymd);
}

void frmJyuden::setComboData(QComboBox* box, int data) {
    // findData returns -1 for a value that no item carries, which clears the selection; comboData
    // then reports kNoSelection.
    box->setCurrentIndex(box->findData(data));
}

int frmJyuden::comboData(const QComboBox* box) const {
    if (box->currentIndex() < 0) return kNoSelection;
    return box->currentData().toInt();
}

void frmJyuden::setStatus(const QString& text) { txtOutMsg_->setText(text); }

JyudenMode frmJyuden::mode() const {
    // Return mode outranks the stored flag, so a returned slip never reports Stored.
    if (slip_.model.returnMode) return JyudenMode::Return;
    return slip_.model.stored ? JyudenMode::Stored : JyudenMode::New;
}

std::string frmJyuden::receivingZip() const {
    const CustomerWidgets& r = cust_[kReceivingTab];
    // The receiving tab counts as blank only when its name, code and zip are all empty after
    // trimming wide blanks; goods then go to the ordering customer's zip.
    const bool receivingBlank = trimBlanksWide(s(r.name)).empty() && trimBlanksWide(s(r.code)).empty() &&
                                trimBlanksWide(s(r.zip)).empty();
    return s(receivingBlank ? cust_[kOrderingTab].zip : r.zip);
}

void frmJyuden::refreshZone() {
    // The delivery zone follows the receiving zip, so it is refreshed before the delivery controls
    // are redrawn.
    delivery_.setReceivingZip(receivingZip());
    showDelivery();
}

// ---------------------------------------------------------------------------
// Controls → models

void frmJyuden::collectCustomer(int tab) {
    const CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
    CustomerPanel& p = slip_.model.customers[static_cast<size_t>(tab)];
    // The code is trimmed and then padded for the model; showCustomer trims it again for display.
    p.code = padCustomerCode(trimBlanks(s(c.code)));
    p.kana = s(c.kana);
    p.name = s(c.name);
    p.tel = s(c.tel);
    p.keitai = s(c.keitai);
    p.fax = s(c.fax);
    p.zip = s(c.zip);
    // adr[0]..adr[3] map in order onto adr1..adr4.
    for (size_t i = 0; i < 4; ++i) {
        std::string* a[4] = {&p.adr1, &p.adr2, &p.adr3, &p.adr4};
        *a[i] = s(c.adr[i]);
    }
    p.mail = s(c.mail);
    p.kmail = s(c.kmail);
    p.memo = s(c.bikou);
    p.birthday = c.birth->ymd();
    // A group with no checked button stores 0.
    p.sex = checkedId(c.sexGroup);
    p.tlevel = checkedId(c.tankaGroup);
    p.dm = c.dm->isChecked();
}

void frmJyuden::collectModel() {
    // An open grid cell editor is committed first, so its text reaches lines_ before the rows are
    // copied below.
    if (editRow_ != 0) commitEditor();
    SlipModel& m = slip_.model;
    SlipHeader& h = m.header;
    h.jday = dateValue(kDateOrder);
    h.sday = dateValue(kDateShip);
    h.nday = dateValue(kDateDue);
    h.hday = dateValue(kDateReturn);
    h.cday = dateValue(kDateDone);
    h.ckigen = dateValue(kDateCard);
    h.baitai = trimBlanks(s(txtBaitai_));
    h.jcode = comboData(cboJcode_);
    h.pcode = comboData(cboPcode_);

    // Fields typed into but not yet left.
    delivery_.setDeliveryDate(dateValue(kDateDelivery));
    // The two fields are pushed into delivery_ before values() is read, so text still being typed
    // is not lost.
    delivery_.setTrackingNumber(s(txtOkuri_));
    const DeliveryValues& d = delivery_.values();
    h.hcode = d.hcode;
    h.okurino = d.okurino;
    h.haiday = d.haiday;
    h.htime = d.htime;
    h.chilled = d.chilled;
    // Integer flags from delivery_ become booleans: any nonzero value means set.
    h.sokutatu = d.sokutatu != 0;
    h.rcode = d.rcode;
    h.chcode = d.chcode;
    h.hakosaizu = d.hakosaizu;
    h.saizu = d.saizu;
    h.kakitome = d.kakitome != 0;
    h.flnama = d.flnama != 0;
    h.flkoware = d.flkoware != 0;
    h.flbin = d.flbin != 0;
    h.flsakasama = d.flsakasama != 0;
    h.flmoti = d.flmoti != 0;
    h.fldou = d.fldou != 0;

    h.memo = s(txtObikou_[0]);
    h.obikou2 = s(txtObikou_[1]);
    h.memo2 = s(txtNbikou_[0]);
    h.nbikou2 = s(txtNbikou_[1]);
    h.memo3 = s(txtDbikou_[0]);
    h.dbikou2 = s(txtDbikou_[1]);
    h.sout = chkNouhin_[0]->isChecked();
    h.nout = chkNouhin_[1]->isChecked();
    h.gift = chkGift_->isChecked();
    // Only a stored slip can be in return mode; on a new slip the check box is ignored.
    m.returnMode = m.stored && chkHenpin_->isChecked();

    collectCustomer(kOrderingTab);
    collectCustomer(kReceivingTab);

    m.rows.clear();
    // Model rows are one-based, 1..kLineRows, and the vector is rebuilt from scratch each time.
    for (int r = 1; r <= kLineRows; ++r) m.rows.push_back(lines_.line(r));
    m.totals = lines_.totals();
}

// ---------------------------------------------------------------------------
// Models → controls

void frmJyuden::showHeader() {
    const SlipModel& m = slip_.model;
    const SlipHeader& h = m.header;
    // A slip number of 0 or below shows as an empty field.
    txtDenno_->setText(h.denno > 0 ? QString::number(h.denno) : QString());
    txtSdate_->setText(q(h.sdate));
    setDateValue(kDateOrder, h.jday);
    setDateValue(kDateShip, h.sday);
    setDateValue(kDateDue, h.nday);
    setDateValue(kDateReturn, h.hday);
    setDateValue(kDateDone, h.cday);
    setDateValue(kDateCard, h.ckigen);
    chkHenpin_->setChecked(m.returnMode);
    txtBaitai_->setText(q(h.baitai));
    setComboData(cboJcode_, h.jcode);
    setComboData(cboPcode_, h.pcode);
    txtObikou_[0]->setText(q(h.memo));
    txtObikou_[1]->setText(q(h.obikou2));
    txtNbikou_[0]->setText(q(h.memo2));
    txtNbikou_[1]->setText(q(h.nbikou2));
    txtDbikou_[0]->setText(q(h.memo3));
    txtDbikou_[1]->setText(q(h.dbikou2));
    chkNouhin_[0]->setChecked(h.sout);
    chkNouhin_[1]->setChecked(h.nout);
    chkGift_->setChecked(h.gift);
}

void frmJyuden::showRegion(int tab) {
    QLabel* label = cust_[static_cast<size_t>(tab)].area;
    const int area = slip_.model.customers[static_cast<size_t>(tab)].area;
    QString text;
    // The region is looked up only for a positive area code with an open zip database; otherwise,
    // or when no row matches, the label is cleared.
    if (area > 0 && lookups::gcnZipdb) {
        data::Recordset rs;
        if (lookups::fnOpenZipRs(rs, "select adr1,adr2 from zipdb where jis = ?", lookups::gcnZipdb, true,
                                 {data::Value(area)}) &&
            !rs.eof())
            text = q(rs.text("adr1") + rs.text("adr2"));
    }
    label->setText(text);
}

void frmJyuden::showCustomer(int tab) {
    CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
    const CustomerPanel& p = slip_.model.customers[static_cast<size_t>(tab)];
    // Shown without the padding that collectCustomer adds.
    c.code->setText(q(trimBlanks(p.code)));
    c.kana->setText(q(p.kana));
    c.name->setText(q(p.name));
    c.tel->setText(q(p.tel));
    c.keitai->setText(q(p.keitai));
    c.fax->setText(q(p.fax));
    c.zip->setText(q(p.zip));
    const std::string* adr[4] = {&p.adr1, &p.adr2, &p.adr3, &p.adr4};
    for (size_t i = 0; i < 4; ++i) c.adr[i]->setText(q(*adr[i]));
    c.mail->setText(q(p.mail));
    c.kmail->setText(q(p.kmail));
    c.bikou->setText(q(p.memo));
    c.cbar->setText(q(p.cbar));
    c.birth->setYmd(p.birthday);
    // The age is shown only for a birthday above 0.
    c.nenrei->setText(p.birthday > 0 ? QStringLiteral("%1歳").arg(fnAge(p.birthday)) : QString());
    checkOnly(c.sexGroup, p.sex);
    checkOnly(c.tankaGroup, p.tlevel);
    c.dm->setChecked(p.dm);
    c.inmoneyMember->setVisible(p.inmoneyMember);
    showRegion(tab);
    // Only the ordering customer's price level drives the line prices; the receiving tab leaves
    // them alone.
    if (tab == kOrderingTab) lines_.setPriceLevel(p.tlevel);
}

void frmJyuden::showLine(int row) {
    const bool marked = lines_.rowMarked(row);
    for (int col = 1; col <= kLineCols; ++col) {
        // Model row r is table row r-1, while columns share one numbering; cells without an item
        // are skipped.
        QTableWidgetItem* item = fgdMei_->item(row - 1, col);
        if (!item) continue;
        item->setText(q(lines_.cellText(row, col)));
        // Quantity, price, amount and the columns from kColGrossPrice to kColWeight are
        // right-aligned, kind and tax are centred, and the rest are left-aligned.
        const bool number = col == kColQty || col == kColPrice || col == kColAmount ||
                            (col >= kColGrossPrice && col <= kColWeight);
        item->setTextAlignment(number ? (Qt::AlignRight | Qt::AlignVCenter)
                                      : (col == kColKind || col == kColTax) ? Qt::AlignCenter
                                                                            : (Qt::AlignLeft | Qt::AlignVCenter));
        // Marked rows get a pale red background; others go back to the default brush.
        item->setBackground(marked ? QBrush(QColor(0xff, 0xe0, 0xe0)) : QBrush());
    }
}

void frmJyuden::showLines() {
    for (int r = 1; r <= kLineRows; ++r) showLine(r);
    showTotals();
}

void frmJyuden::showTotals() {
    // Only totals 0–7 and 11 have labels to fill; null labels are skipped.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 11}) {
        QLabel* l = lblTotal_[static_cast<size_t>(i)];
        if (l) l->setText(q(lines_.totalText(i)));
    }
    lblTotal_[5]->setToolTip(q(lines_.taxTipText()));
    lblTotal_[7]->setToolTip(q(lines_.taxTipText()));
    lblWeight_->setText(q(lines_.weightText()));
}

void frmJyuden::showDelivery() {
    const DeliveryValues& v = delivery_.values();
    // In return mode the delivery choices are shown but cannot be changed.
    const bool ret = slip_.model.returnMode;
    setComboData(cboHaisou_, v.hcode);
    cboHaisou_->setEnabled(!ret);
    txtOkuri_->setText(trackingText(v.okurino));
    setDateValue(kDateDelivery, v.haiday);
    txtHktime_->setText(q(delivery_.deliveryTimeText()));
    lblTime_->setText(q(delivery_.deliveryTimeName()));
    chkCold_[0]->setChecked(delivery_.ticked(DeliveryControl::ChkCold0));
    chkCold_[1]->setChecked(delivery_.ticked(DeliveryControl::ChkCold1));
    chkChilledYubin_[0]->setChecked(delivery_.ticked(DeliveryControl::ChkChilledYubin0));
    chkChilledYubin_[1]->setChecked(delivery_.ticked(DeliveryControl::ChkChilledYubin1));
    chkKakitome_->setChecked(delivery_.ticked(DeliveryControl::ChkKakitome));
    chkSokutatu_->setChecked(delivery_.ticked(DeliveryControl::ChkSokutatu));
    static const HandlingMark kinds[6] = {HandlingMark::Nama, HandlingMark::Koware, HandlingMark::Bin,
                                          HandlingMark::Sakasama, HandlingMark::Moti, HandlingMark::Dou};
    for (size_t i = 0; i < 6; ++i) {
        chkMarks_[i]->setChecked(delivery_.mark(kinds[i]));
        chkMarks_[i]->setEnabled(!ret);
    }
    chkGift_->setEnabled(!ret);
    lblRcode_->setText(q(delivery_.rateSchemeText()));
    for (int i = 0; i < 2; ++i) setComboData(cboArea_[static_cast<size_t>(i)], delivery_.zoneSelection(i));
    setComboData(cboSize_, v.hakosaizu);
    setComboData(cboWeight_, v.saizu);
    cboWeight_->setEnabled(!ret);
    // This loop runs last. For any widget it names that was also set above, its enabled state
    // stands: it needs both delivery_'s rule and non-return mode. Visibility follows delivery_
    // alone.
    for (DeliveryControl c : allDeliveryControls()) {
        for (const ControlRef& ref : controlRefs(c)) {
            QWidget* w = control(ref.name, ref.index);
            if (!w) continue;
            w->setEnabled(delivery_.enabled(c) && !ret);
            w->setVisible(delivery_.visible(c));
        }
    }
}

void frmJyuden::showView() {
    const SlipView& v = slip_.view;
    lblNouhin_->setText(q(v.nouhinMark));
    // The mark labels are hidden when they have no text.
    lblNouhin_->setVisible(!v.nouhinMark.empty());
    lblOkuri_->setVisible(v.okuriMark);
    lblYufuri_->setVisible(v.yufuriMark);
    lblMail_->setText(q(v.mailMark));
    lblMail_->setVisible(!v.mailMark.empty());
    lblOther_->setText(q(v.source));
    lblBaiName_->setText(q(v.baitaiName));
    lblZandaka_->setText(q(formatComma(v.balance)));
    const bool managed = slip_.settings.paymentManagement();
    // The paid amount is shown only when payment management is on; otherwise the label is blank.
    lblNyukin_->setText(managed ? q(formatComma(v.paidAmount)) : QString());
}

void frmJyuden::applyMode() {
    const SlipModel& m = slip_.model;
    const bool ret = m.returnMode;
    lblDen_->setText(ret ? QStringLiteral("返品") : m.stored ? QStringLiteral("修正") : QStringLiteral("新規"));
    lblHenpin_->setVisible(ret);
    // The slip number can be typed only for a new slip.
    txtDenno_->setEnabled(!m.stored);
    // A returned slip is turned back into an order slip by deleting the return.
    chkHenpin_->setEnabled(m.stored && m.header.denku != 2);
    // In return mode only the return date is entered.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        QWidget* w = it.key();
        // Date fields are skipped here and handled by the date loop below.
        if (it.value().date >= 0) continue;
        // These controls and the follow-up and history buttons keep the state set elsewhere, so
        // they stay usable in return mode.
        if (w == txtDenno_ || w == chkHenpin_ || w == txtOutMsg_ || w == cmdOk_ || w == cmdCancel_ ||
            w == txtEdit_ || it.value().kind == JyudenField::FollowUp || it.value().kind == JyudenField::Rireki)
            continue;
        w->setEnabled(!ret);
    }
    for (int field = 0; field < kDateCount; ++field) {
        ui::DateBox* box = dateBoxes_[static_cast<size_t>(field)];
        if (!box) continue;
        // The return date box is the reverse of all the others. Example: in return mode only
        // kDateReturn is enabled; otherwise every box except it is enabled.
        box->setEnabled(field == kDateReturn ? ret : !ret);
    }
    for (CustomerWidgets& c : cust_) c.detail->setEnabled(true);
    // showDelivery runs again after the loop, so the return-mode rules for the delivery controls
    // win over the generic enabling above.
    showDelivery();
    updateFollowUpButtons();
    updateMask();
}

void frmJyuden::showAll() {
    showHeader();
    // The customers are shown before the lines, so the ordering customer's price level is set on
    // lines_ before the rows are drawn.
    showCustomer(kOrderingTab);
    showCustomer(kReceivingTab);
    showLines();
    showDelivery();
    showView();
    // applyMode runs last, so its enabling overrides whatever the show calls left.
    applyMode();
}

void frmJyuden::clearScreen(int64_t keepNumber) {
    closeEditor();
    slip_.clear();
    // slip_.clear() wipes the number, so the kept one is put back; 0 shows an empty field.
    slip_.model.header.denno = keepNumber;
    slip_.model.header.jday = todayYmd();
    // A customer typed in new buys at the first price level.
    for (CustomerPanel& p : slip_.model.customers) p.tlevel = 1;
    lines_.clear();
    lines_.setOrderDate(todayYmd());
    // The delivery state restarts with the rate scheme now in force and no receiving zip.
    delivery_.clear(rcodeInForce_);
    delivery_.setReceivingZip("");
    txtSearch_->clear();
    lblMode_->clear();
    sstMember_->setCurrentIndex(kOrderingTab);
    setStatus(QString());
    // The screen is redrawn before the typed-ahead entry text and the key helper's state are
    // cleared.
    showAll();
    entryText_.clear();
    keyDownHelper().fnKeyClear();
}

void frmJyuden::showStoredSlip() {
    closeEditor();
    const SlipModel& m = slip_.model;
    const SlipHeader& h = m.header;
    // The ordering customer's level and the order date are given to lines_ before the stored rows
    // are handed over.
    lines_.setPriceLevel(m.customers[kOrderingTab].tlevel);
    lines_.setOrderDate(h.jday);
    lines_.setStoredLines(m.rows);
    // Rebuilds the delivery state from the stored header; this is the reverse of the copy in
    // collectModel.
    DeliveryValues d;
    d.hcode = h.hcode;
    d.okurino = h.okurino;
    d.haiday = h.haiday;
    d.htime = h.htime;
    d.chilled = h.chilled;
    d.flnama = h.flnama;
    d.flkoware = h.flkoware;
    d.flbin = h.flbin;
    d.flsakasama = h.flsakasama;
    d.flmoti = h.flmoti;
    d.fldou = h.fldou;
    d.sokutatu = h.sokutatu;
    d.kakitome = h.kakitome;
    d.rcode = h.rcode;
    d.chcode = h.chcode;
    d.hakosaizu = h.hakosaizu;
    d.saizu = h.saizu;
    delivery_.showSlip(d);
    // Return mode is passed to delivery_ after showSlip has loaded the values.
    delivery_.setReturnMode(m.returnMode);
    txtSearch_->clear();
    lblMode_->clear();
    showAll();
    entryText_.clear();
    keyDownHelper().fnKeyClear();
}

}  // namespace momiji::orders
