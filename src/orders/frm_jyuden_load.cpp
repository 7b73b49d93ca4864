// frmJyuden: set-up, first use, screen state, closing, report-back
// properties and the openers of the follow-up screens.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "common/app_path.h"
#include "common/globals.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/yupack_rcode.h"
#include "data/db.h"
#include "lookups/cls_zipdb.h"
#include "lookups/zipdb.h"
#include "orders/frm_jyuden.h"
#include "ui/date_box.h"
#include "ui/text_fields.h"

namespace momiji::orders {

namespace {
// What each key does here, shown under its cap.
constexpr ui::FunctionKeyCaption kKeyCaptions[] = {
    {5, "記録"}, {6, "ｷｬﾝｾﾙ"}, {8, "削除"}, {9, "マスター"}, {12, "終了"},
};

// Function-local static map shared by all frmJyuden instances, created on first use. It is filled
// by setFollowUpOpener.
std::map<FollowUp, frmJyuden::FollowUpOpener>& openers() {
    static std::map<FollowUp, frmJyuden::FollowUpOpener> m;
    return m;
}

// Fills a list from bunrui rows: text name, item data code.
int fillList(QComboBox* box, const std::string& sql) {
    // Cleared first and left with no selection. The returned count lets callers warn when the list
    // is empty.
    box->clear();
    data::Recordset rs;
    data::fnOpenRs(rs, sql, false, 1);
    for (; !rs.eof(); rs.moveNext())
        box->addItem(QString::fromStdString(rs.text("name")), static_cast<int>(rs.integer("code")));
    box->setCurrentIndex(-1);
    return box->count();
}

// Shown once, by firstShow, when the slip table is empty.
constexpr const char* kGuidance =
    "　　　　※このメッセージは初回のみ表示しています※\n"
    "\n"
    "「ＴＮもみじまる」ご利用ありがとうございます。\n"
    "\n"
    "受注伝票の使い方\n"
    "１）ご注文のあったお客様の情報を、「検索条件」に入れて検索をし、\n"
    "　　お客様の情報を登録します。\n"
    "２）受注方法、入金方法等を選択します。\n"
    "３）注文が有った商品等を入力します。\n"
    "４）配達設定を入力します。\n"
    "※詳しい使用方法は、ヘルプをご覧ください。\n"
    "　Ｆ１キーでヘルプが表示されます。";

}  // namespace

// The second command-line word becomes the start slip number only when it has 1 to 8 digits:
// "12345" gives 12345, while "12a" or a nine-digit word is ignored.
frmJyuden* frmJyuden::fromCommandLine() {
    auto* screen = new frmJyuden;
    if (gstrCmd.size() > 1) {
        const std::string& word = gstrCmd[1];
        bool digits = !word.empty() && word.size() <= 8;
        for (unsigned char c : word) digits = digits && c >= '0' && c <= '9';
        if (digits) screen->setStartDenno(std::stoll(word));
    }
    screen->load();
    return screen;
}

// The imported model becomes a new, unrecorded slip with number 0 and return mode off.
void frmJyuden::takeOverImport(const SlipModel& imported) {
    clearScreen();
    SlipModel& m = slip_.model;
    m = imported;
    m.stored = false;
    m.returnMode = false;
    m.header.denno = 0;
    showStoredSlip();
}

void frmJyuden::setFollowUpOpener(FollowUp action, FollowUpOpener opener) { openers()[action] = std::move(opener); }

// An opener that is registered but empty counts as absent.
bool frmJyuden::hasFollowUpOpener(FollowUp action) {
    auto it = openers().find(action);
    return it != openers().end() && it->second;
}

void frmJyuden::formLoad() {
    setFunctionKeys(kJyudenLoadMask, kKeyCaptions);

    // 1. Settings.
    slip_.loadSettings();
    slip_.settings.caption = windowTitle().toStdString();
    slip_.settings.giftCaption = chkGift_->text().toStdString();
    // The customer code input kind is 6 when mno is 1, and 4 otherwise.
    const int codeKind = slip_.settings.mno == 1 ? 6 : 4;
    for (CustomerWidgets& c : cust_) ui::fnSetInputKind(c.code, codeKind);
    lines_.setSettings(loadLineSettings());
    dates_.setSettings(loadDateSettings());

    // 2. Lists.
    loadLists();

    // 3. Grid columns.
    for (int col = 1; col <= kLineCols; ++col) fgdMei_->setColumnHidden(col, !lines_.isColumnVisible(col));

    // 4. First use.
    {
        data::Recordset rs;
        data::fnOpenRs(rs, "select count(*) from jyuden", false, 1);
        // First use is set only when the count query returns a row holding 0.
        firstUse_ = !rs.eof() && rs.value(0).toInt() == 0;
    }

    // 5. The Yu-Pack rate scheme in force.
    rcodeInForce_ = fnGetYuPackRcode();
    bool parcelPostInUse = false;
    for (const CodeName& k : delivery_.labelKinds())
        if (isParcelPostKind(k.code)) parcelPostInUse = true;
    if (parcelPostInUse && rcodeInForce_.empty())
        showMessage("ゆうパック特別料金コードが設定されていません", MsgIcon::Exclamation);

    // 6. Screen state.
    readScreenState();

    // The postal dictionary: address windows and zones.
    lookups::fnOpenZipdb();
    // If the dictionary fails to open, close is deferred to the event loop, so formLoad still
    // finishes.
    zipdb_ = std::make_unique<lookups::clsZipdb>();
    if (!zipdb_->OpenDb()) {
        // Without its dictionary the screen cannot work: it closes.
        QTimer::singleShot(0, this, [this] { close(); });
    }
    delivery_.setZoneLookup(zipdbZoneLookup(*zipdb_));

    clearScreen();
    // A start number is used only when it lies between 1 and kMaxSlipNumber.
    if (startDenno_ > 0 && startDenno_ <= kMaxSlipNumber) {
        txtDenno_->setText(QString::number(startDenno_));
        dennoLeft();
    }
}

// Only rows with jun above 0 are listed. The payment list also leaves out code 5.
void frmJyuden::loadLists() {
    if (fillList(cboJcode_, "select * from bunrui where kubun=0 and jun>0 order by jun,code") == 0)
        showMessage("受注方法の設定がありません", MsgIcon::Exclamation);
    if (fillList(cboPcode_, "select * from bunrui where kubun=1 and code<>5 and jun>0 order by jun,code") == 0)
        showMessage("入金予定方法の設定がありません", MsgIcon::Exclamation);
    cboHaisou_->clear();
    delivery_.loadLabelKinds();
    for (const CodeName& k : delivery_.labelKinds())
        cboHaisou_->addItem(QString::fromStdString(k.name), k.code);
    cboHaisou_->setCurrentIndex(-1);
}

// kanmido.ini [Jyuden]: JyuTyuu and OkuriSaki keep whether the detail part
// of the ordering / receiving customer's tab is open (1) or folded (0);
// Rireki the order of the history list (1 oldest first, 0 newest first).
void frmJyuden::readScreenState() {
    // Both detail parts default to open, and the history order defaults to 0.
    const std::string ini = fnIniFile();
    cust_[0].detail->setChecked(data::fnGetIniInt("Jyuden", "JyuTyuu", 1, ini) != 0);
    cust_[1].detail->setChecked(data::fnGetIniInt("Jyuden", "OkuriSaki", 1, ini) != 0);
    historyOldestFirst_ = data::fnGetIniInt("Jyuden", "Rireki", 0, ini);
}

void frmJyuden::writeScreenState() {
    const std::string ini = fnIniFile();
    // Only the two detail states are written back. Rireki is read here but never written.
    data::fnPutIniString("Jyuden", "JyuTyuu", cust_[0].detail->isChecked() ? "1" : "0", ini);
    data::fnPutIniString("Jyuden", "OkuriSaki", cust_[1].detail->isChecked() ? "1" : "0", ini);
}

// firstShow is queued once, on the first show only, so it runs after the window appears.
void frmJyuden::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    QTimer::singleShot(0, this, [this] { firstShow(); });
}

// The start customer is looked up by its padded code. A missing row leaves the slip empty.
void frmJyuden::firstShow() {
    if (!startCustomer_.empty()) {
        data::Recordset row;
        data::fnOpenRs(row, "SELECT * FROM member WHERE Code = ?", false, 1,
                       {data::Value(padCustomerCode(startCustomer_))});
        if (!row.eof()) {
            slip_.fillCustomer(kOrderingTab, row);
            customerFilled(kOrderingTab);
        }
    }
    if (firstUse_) {
        firstUse_ = false;
        prompter().ask(kGuidance, MsgButtons::Ok, MsgIcon::Information, kAnsOk);
    }
    if (slip_.model.stored)
        focusField(dateBoxes_[kDateOrder]->txtYy());
    else if (txtDenno_->isEnabled())
        focusField(txtDenno_);
}

// An unrecorded slip counts as unsaved when it has counted lines. A recorded slip outside return
// mode counts as unsaved when it has changed. In return mode the screen never asks.
bool frmJyuden::queryUnload() {
    // Work on screen that was never recorded is not dropped without asking.
    collectModel();
    bool unsaved = false;
    if (!slip_.model.stored) {
        unsaved = !slip_.countedLines().empty();
    } else if (!slip_.model.returnMode) {
        unsaved = slip_.hasChanged();
    }
    if (!unsaved) return true;
    return fnMsg("作業中", windowTitle().toStdString()) == kAnsYes;
}

void frmJyuden::formUnload() {
    writeScreenState();
    gblnJyudenOpen = kFalse;
    if (zipdb_) zipdb_->CloseDb();
    // When opened from the import screen, the shared postal dictionary stays open.
    if (gblnFromJyuRead == kFalse) lookups::fnCloseZipdb();
}

void frmJyuden::closeDatabases() {
    // Opened from the import screen, the data stay open for it.
    if (gblnFromJyuRead == kFalse) data::fnCloseDB(1);
}

// ---------------------------------------------------------------------------
// Report-back properties: a screen opened for the slip is done with it.

void frmJyuden::displaySlip(int64_t denno) {
    if (slip_.display(denno)) showStoredSlip();
}

// A recorded slip is reloaded by its own number so that results reported back are shown. An
// unrecorded slip is ignored.
void frmJyuden::afterReport() {
    if (!slip_.model.stored) return;
    if (slip_.display(slip_.model.header.denno)) showStoredSlip();
}

// Each setter refreshes the slip only when the report is true, or non-empty for the tracking
// number.
void frmJyuden::setNouhinOk(bool v) {
    nouhinOk_ = v;
    if (v) afterReport();
}
void frmJyuden::setOkuriOk(bool v) {
    okuriOk_ = v;
    if (v) afterReport();
}
void frmJyuden::setOkuriNo(const QString& v) {
    okuriNo_ = v;
    if (!v.isEmpty()) afterReport();
}
void frmJyuden::setYufuriOk(bool v) {
    yufuriOk_ = v;
    if (v) afterReport();
}
void frmJyuden::setInmoneyOk(bool v) {
    inmoneyOk_ = v;
    if (v) afterReport();
}
void frmJyuden::setHendenOk(bool v) {
    hendenOk_ = v;
    if (v) afterReport();
}

// ---------------------------------------------------------------------------

void frmJyuden::openFollowUp(FollowUp action) {
    // Actions with no opener are ignored.
    auto it = openers().find(action);
    if (it == openers().end() || !it->second) return;
    FollowUpRequest r;
    r.denno = slip_.model.header.denno;
    r.sday = slip_.model.header.sday;
    r.hcode = slip_.model.header.hcode;
    r.mcode = slip_.model.customers[kOrderingTab].code;
    // The report flags are reset before the screen opens, so only reports from this opening count.
    nouhinOk_ = okuriOk_ = yufuriOk_ = inmoneyOk_ = hendenOk_ = false;
    okuriNo_.clear();
    it->second(*this, r);
}

// Each follow-up button is enabled only when its opener is registered. Return mode affects only
// the mail button.
void frmJyuden::updateFollowUpButtons() {
    const bool returnMode = slip_.model.returnMode;
    const std::pair<QPushButton*, FollowUp> buttons[] = {
        {cmdNouhin_, FollowUp::Nouhin}, {cmdOkuri_, FollowUp::Okuri},   {cmdYufuri_, FollowUp::Yufuri},
        {cmdInmoney_, FollowUp::Inmoney}, {cmdHenden_, FollowUp::Henden},
    };
    for (const auto& [button, action] : buttons) {
        button->setEnabled(hasFollowUpOpener(action));
    }
    // Mail and history work in every mode but a return.
    cmdMail_->setEnabled(!returnMode);
    cmdRireki_->setEnabled(true);
}

}  // namespace momiji::orders
