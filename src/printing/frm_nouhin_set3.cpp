/*
 * Edits the delivery-note texts kept per payment method and note kind, the flag for printing the
 * orderer's mail address, and the logo path. The two combo boxes pick which NoteTexts record
 * loadTexts shows, so changing either one reloads the title, the twelve header boxes and the five
 * footer boxes. cmdOkClick writes the mail flag to the ini file and then saves the texts and logo_
 * through fnSaveNoteSettings. logo_ holds the accepted logo path; setLogo, gpathLeft, the drop
 * handler in eventFilter and cmdPicNoneClick change it, and showLogo redraws the preview from it.
 * With no payment method the dialog marks itself unusable, and edit then never shows it.
 */
#include "printing/frm_nouhin_set3.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/app_path.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "data/db.h"
#include "printing/nouhin_settings.h"
#include "printing/qt/print_ui.h"
#include "ui/function_bar.h"
#include "ui/text_fields.h"

namespace momiji::printing {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QLineEdit* e) { return e->text().toStdString(); }
// Its '1' positions, the 1st, 5th, 6th and 12th of the twelve digits, line up with the keys
// functionKey handles; functionKey ignores any key whose bar action is missing or disabled.
constexpr const char* kMask = "1000-1100-0001";
constexpr ui::FunctionKeyCaption kKeyCaptions[] = {{5, "記録"}};
// Widths the note layouts have room for (code page 932 bytes).
constexpr int kTitleBytes = 40, kHeaderBytes = 50, kFooterBytes = 110;
}  // namespace

// When no PrintUi is passed, one is created and owned through ownUi_, so ui_ is never null
// afterwards. A passed one is only borrowed and must outlive the dialog.
frmNouhinSet3::frmNouhinSet3(QWidget* parent, qt::PrintUi* ui) : QDialog(parent), ui_(ui) {
    if (!ui_) {
        ownUi_ = qt::makePrintUi();
        ui_ = ownUi_.get();
    }
    setObjectName(QStringLiteral("frmNouhinSet3"));
    setWindowTitle(QStringLiteral("納品書設定"));

    bar_ = ui::createFunctionBar(this);
    ui::fnSetFunctionKey(bar_, kMask, kKeyCaptions);
    // The triggered action's data() is read as the key number, so a bar click goes through the
    // same functionKey path as a pressed F key.
    connect(bar_, &QToolBar::actionTriggered, this, [this](QAction* a) { functionKey(a->data().toInt()); });

    cboMoney_ = new QComboBox(this);
    cboMoney_->setObjectName(QStringLiteral("cboMoney"));
    cboMoney_->addItems({QStringLiteral("納品書(金額あり)"), QStringLiteral("納品書(金額なし)")});
    cboPcode_ = new QComboBox(this);
    cboPcode_->setObjectName(QStringLiteral("cboPcode"));
    // Each box is capped with fnSetMaxLenB at the byte width it is given; the title, header and
    // footer boxes use the widths above.
    auto edit = [this](const QString& name, int bytes) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        ui::fnSetMaxLenB(e, bytes);
        return e;
    };
    txtTitle_ = edit(QStringLiteral("txtTitle"), kTitleBytes);
    for (size_t i = 0; i < txtNaire_.size(); ++i) txtNaire_[i] = edit(QStringLiteral("txtNaire_%1").arg(i), kHeaderBytes);
    for (size_t i = 0; i < txtFooter_.size(); ++i)
        txtFooter_[i] = edit(QStringLiteral("txtFooter_%1").arg(i), kFooterBytes);
    chkMail_ = new QCheckBox(QStringLiteral("ご注文者のメールアドレスを印刷する"), this);
    chkMail_->setObjectName(QStringLiteral("chkMail"));
    txtGpath_ = new QLineEdit(this);
    txtGpath_->setObjectName(QStringLiteral("txtGpath"));
    imgGazou_ = new QLabel(this);
    imgGazou_->setObjectName(QStringLiteral("imgGazou"));
    imgGazou_->setMinimumSize(180, 90);
    imgGazou_->setFrameShape(QFrame::Box);
    imgGazou_->setAlignment(Qt::AlignCenter);
    imgGazou_->setAcceptDrops(true);
    imgGazou_->installEventFilter(this);
    imgGazou_->setToolTip(QStringLiteral("ロゴの画像ファイルをここにドロップできます"));
    cmdSansho_ = new QPushButton(QStringLiteral("参照..."), this);
    cmdSansho_->setObjectName(QStringLiteral("cmdSansho"));
    cmdPicNone_ = new QPushButton(QStringLiteral("クリア"), this);
    cmdPicNone_->setObjectName(QStringLiteral("cmdPicNone"));
    cmdOk_ = new QPushButton(QStringLiteral("(F5)記録"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_ = new QPushButton(QStringLiteral("(F6)ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // No button auto-defaults, so pressing Enter in a text box does not fire whichever button last
    // had focus.
    for (QPushButton* b : {cmdSansho_, cmdPicNone_, cmdOk_, cmdCancel_}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("入金方法"), this));
    top->addWidget(cboPcode_, 1);
    top->addWidget(new QLabel(QStringLiteral("種類"), this));
    top->addWidget(cboMoney_, 1);
    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("タイトル"), this), 0, 0);
    texts->addWidget(txtTitle_, 0, 1, 1, 3);
    // Headers fill two columns of six. The row is 1 + i % 6 and the label column is (i / 6) * 2;
    // for example, ヘッダー8 (i = 7) lands in row 2, with its label in column 2 and its box in column
    // 3.
    for (int i = 0; i < 12; ++i) {
        texts->addWidget(new QLabel(QStringLiteral("ヘッダー%1").arg(i + 1), this), 1 + i % 6, (i / 6) * 2);
        texts->addWidget(txtNaire_[static_cast<size_t>(i)], 1 + i % 6, (i / 6) * 2 + 1);
    }
    // Footers take rows 7 to 11 below the headers, and each box spans columns 1 to 3 as the title
    // does.
    for (int i = 0; i < 5; ++i) {
        texts->addWidget(new QLabel(QStringLiteral("フッター%1").arg(i + 1), this), 7 + i, 0);
        texts->addWidget(txtFooter_[static_cast<size_t>(i)], 7 + i, 1, 1, 3);
    }
    auto* logo = new QGroupBox(QStringLiteral("ロゴ"), this);
    auto* logoLay = new QGridLayout(logo);
    logoLay->addWidget(txtGpath_, 0, 0);
    logoLay->addWidget(cmdSansho_, 0, 1);
    logoLay->addWidget(imgGazou_, 1, 0);
    logoLay->addWidget(cmdPicNone_, 1, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkMail_);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(bar_);
    lay->addLayout(top);
    lay->addLayout(texts);
    lay->addWidget(logo);
    lay->addLayout(buttons);

    // Changing either combo reloads every text box from storage, which drops any unsaved edits.
    connect(cboMoney_, &QComboBox::currentIndexChanged, this, [this] { loadTexts(); });
    connect(cboPcode_, &QComboBox::currentIndexChanged, this, [this] { loadTexts(); });
    connect(cmdOk_, &QPushButton::clicked, this, &frmNouhinSet3::cmdOkClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNouhinSet3::cmdCancelClick);
    connect(cmdSansho_, &QPushButton::clicked, this, &frmNouhinSet3::cmdSanshoClick);
    connect(cmdPicNone_, &QPushButton::clicked, this, &frmNouhinSet3::cmdPicNoneClick);
    // editingFinished fires on Enter or on focus loss; gpathLeft then checks the typed path.
    connect(txtGpath_, &QLineEdit::editingFinished, this, &frmNouhinSet3::gpathLeft);

    // Load.
    const QSignalBlocker block(cboPcode_);
    // The blocker above stops the addItem calls and setCurrentIndex from firing loadTexts once per
    // item; loadTexts runs once at the end instead.
    const auto methods = fnLoadNoteMethods();
    for (const CodeName& m : methods) cboPcode_->addItem(q(m.name), m.code);
    // With no methods the combo stays at -1 and usable_ turns false, so edit returns without
    // showing the dialog and cmdOkClick refuses to save.
    if (methods.empty()) {
        usable_ = false;
        showMessage("入金予定方法の設定がありません", MsgIcon::Exclamation);
    }
    cboPcode_->setCurrentIndex(methods.empty() ? -1 : 0);
    logo_ = fnLoadLogoPath();
    txtGpath_->setText(q(logo_));
    showLogo();
    // Only the stored string "1" checks the box; any other value, or a missing key read as "0",
    // leaves it unchecked.
    chkMail_->setChecked(data::fnGetIniString("PrintNouhin", "Mail", "0", fnIniFile()) == "1");
    loadTexts();
}

frmNouhinSet3::~frmNouhinSet3() = default;

// The dialog lives on the stack, so it and any PrintUi it owns are destroyed when edit returns. If
// no payment method exists, the warning has already been shown by the constructor.
void frmNouhinSet3::edit(QWidget* parent, qt::PrintUi* ui) {
    frmNouhinSet3 dlg(parent, ui);
    if (!dlg.usable()) return;
    dlg.exec();
}

// Without a selected method, t stays a default-constructed NoteTexts. Otherwise the record is
// looked up by the method's code and by the kind index: 0 is the note with amounts, 1 the note
// without.
void frmNouhinSet3::loadTexts() {
    NoteTexts t;
    if (cboPcode_->currentIndex() >= 0) t = fnLoadNoteTexts(cboPcode_->currentData().toInt(), cboMoney_->currentIndex());
    txtTitle_->setText(q(t.title));
    for (size_t i = 0; i < txtNaire_.size(); ++i) txtNaire_[i]->setText(q(t.header[i]));
    for (size_t i = 0; i < txtFooter_.size(); ++i) txtFooter_[i]->setText(q(t.footer[i]));
}

// Saving needs a selected method. The mail flag is written before the texts, so it is kept even
// when fnSaveNoteSettings then fails.
void frmNouhinSet3::cmdOkClick() {
    if (cboPcode_->currentIndex() < 0) return;
    data::fnPutIniString("PrintNouhin", "Mail", chkMail_->isChecked() ? "1" : "0", fnIniFile());
    NoteTexts t;
    t.title = s(txtTitle_);
    for (size_t i = 0; i < txtNaire_.size(); ++i) t.header[i] = s(txtNaire_[i]);
    for (size_t i = 0; i < txtFooter_.size(); ++i) t.footer[i] = s(txtFooter_[i]);
    std::string err;
    if (!fnSaveNoteSettings(cboPcode_->currentData().toInt(), cboMoney_->currentIndex(), t, logo_, err)) {
        fnMsg("記録エラー", err);
        return;
    }
    loadTexts();  // shows the trimmed texts as stored
    showMessage("記録しました", MsgIcon::Information);
}

// Only after a Yes answer are the unsaved edits discarded, by rereading the texts of the current
// selection and the stored logo path.
void frmNouhinSet3::cmdCancelClick() {
    if (fnMsg("ｷｬﾝｾﾙ") != kAnsYes) return;
    loadTexts();
    logo_ = fnLoadLogoPath();
    txtGpath_->setText(q(logo_));
    showLogo();
}

void frmNouhinSet3::cmdSanshoClick() {
    const std::string path =
        ui_->openFile(this, "ロゴの画像ファイルを選択して下さい",
                      "画像ﾌｧｲﾙ(*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|すべてのﾌｧｲﾙ(*.*)|*.*");
    // The logo is left as it is when openFile returns an empty path.
    if (!path.empty()) setLogo(path);
}

// Runs when the path box is left or Enter is pressed. Unchanged text does nothing. An emptied box
// clears the logo without the question cmdPicNoneClick asks. Any other text goes through setLogo's
// existence check.
void frmNouhinSet3::gpathLeft() {
    const std::string typed = s(txtGpath_);
    if (typed == logo_) return;
    if (typed.empty()) {
        logo_.clear();
        showLogo();
        return;
    }
    setLogo(typed);
}

// A path is accepted only if fnLogoExists passes. Otherwise the box is set back to the previous
// logo_ and false is returned, so logo_ only changes to a path that passed the check.
bool frmNouhinSet3::setLogo(const std::string& path) {
    if (!fnLogoExists(path)) {
        showMessage(kLogoMissing, MsgIcon::Exclamation);
        txtGpath_->setText(q(logo_));
        return false;
    }
    logo_ = path;
    txtGpath_->setText(q(logo_));
    showLogo();
    return true;
}

void frmNouhinSet3::cmdPicNoneClick() {
    // The question defaults to No, and only a Yes answer clears the logo.
    if (prompter().ask(kLogoClear, MsgButtons::YesNo, MsgIcon::Question, kAnsNo) != kAnsYes) return;
    logo_.clear();
    txtGpath_->clear();
    showLogo();
}

// pic stays null for an empty path, a missing file or a file QPixmap cannot load; the placeholder
// text tells the empty case apart from the other two. A loaded picture is scaled into the label's
// 180 by 90 minimum size, keeping its aspect ratio.
void frmNouhinSet3::showLogo() {
    QPixmap pic;
    if (fnLogoExists(logo_)) pic.load(q(logo_));
    if (pic.isNull()) {
        imgGazou_->setPixmap(QPixmap());
        imgGazou_->setText(logo_.empty() ? QStringLiteral("（ロゴなし）") : QStringLiteral("（表示できない画像）"));
    } else {
        imgGazou_->setText(QString());
        imgGazou_->setPixmap(pic.scaled(imgGazou_->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Only drag and drop on the picture label is handled here. A drag is accepted only when it carries
// URLs. A drop uses the first URL, and only if it is a local file, so dropping a missing or remote
// item leaves the logo unchanged. Both events are consumed here, and all other events go on to
// QDialog.
bool frmNouhinSet3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgGazou_) {
        if (event->type() == QEvent::DragEnter) {
            auto* e = static_cast<QDragEnterEvent*>(event);
            if (e->mimeData()->hasUrls()) e->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const auto urls = e->mimeData()->urls();
            if (!urls.isEmpty() && urls.first().isLocalFile()) setLogo(urls.first().toLocalFile().toStdString());
            e->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNouhinSet3::keyPressEvent(QKeyEvent* e) {
    // Every F1 to F12 press is consumed and mapped to 1..12; for example, F6 gives Key_F6 - Key_F1
    // + 1 = 6. Other keys keep QDialog's handling.
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) {
        functionKey(e->key() - Qt::Key_F1 + 1);
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmNouhinSet3::functionKey(int key) {
    // A key acts only when the bar has an enabled action for it. F12 rejects the dialog without
    // saving.
    const QAction* a = ui::functionKeyAction(bar_, key);
    if (!a || !a->isEnabled()) return;
    switch (key) {
    case 1: fnOpenHelp("print_nouhin.html"); break;
    case 5: cmdOkClick(); break;
    case 6: cmdCancelClick(); break;
    case 12: reject(); break;
    default: break;
    }
}

}  // namespace momiji::printing
