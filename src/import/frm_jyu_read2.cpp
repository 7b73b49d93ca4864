/*
 * Edits a copy of JyuReadSettings loaded when the dialog is built: two combo boxes choose the
 * label kinds and three fields take the goods codes, with each code's name shown beside it as it
 * is typed. OK checks every code with checkSettingsGoodsCode, saves, and only then replaces
 * settings_ and accepts; edit returns whether that happened, and frmJyuRead reloads its list's
 * settings only then.
 */
#include "import/frm_jyu_read2.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/prompter.h"
#include "common/str_util.h"
#include "ui/text_fields.h"

namespace momiji::importer {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The first item is blank with data 0; a current code not found among the kinds selects that blank
// item.
void fillKinds(QComboBox* box, const std::vector<LabelKindEntry>& kinds, int current) {
    box->addItem(QString(), 0);
    for (const auto& k : kinds) box->addItem(qs(k.name), k.code);
    const int at = box->findData(current);
    box->setCurrentIndex(at < 0 ? 0 : at);
}
}  // namespace

frmJyuRead2::frmJyuRead2(QWidget* parent) : QDialog(parent), settings_(JyuReadSettings::load()) {
    setObjectName("frmJyuRead2");
    setWindowTitle(QString::fromUtf8(kSettingsCaption));
    setModal(true);

    const auto kinds = settingsLabelKinds();
    auto* fraHaisou = new QGroupBox(QStringLiteral("送り状種類"), this);
    fraHaisou->setObjectName("fraHaisou");
    cboMoku_ = new QComboBox(fraHaisou);
    cboMoku_->setObjectName("cboMoku");
    fillKinds(cboMoku_, kinds, settings_.moku);
    cboDoku_ = new QComboBox(fraHaisou);
    cboDoku_->setObjectName("cboDoku");
    fillKinds(cboDoku_, kinds, settings_.doku);
    auto* hint = new QLabel(QStringLiteral("※読込データで送り状種類が指定されている場合は、そちらが優先されます"), fraHaisou);
    hint->setObjectName("lblHint");
    hint->setWordWrap(true);
    auto* kindForm = new QFormLayout(fraHaisou);
    kindForm->addRow(QStringLiteral("元払種類"), cboMoku_);
    kindForm->addRow(QStringLiteral("代引種類"), cboDoku_);
    kindForm->addRow(hint);

    auto* fraGoods = new QGroupBox(QStringLiteral("商品コード"), this);
    auto* goodsForm = new QFormLayout(fraGoods);
    // Field i serves kind i+1: 1 shipping, 2 fee, 3 discount, the numbering showGoodsName and the
    // check both use.
    static const char* const captions[] = {"送料", "手数料", "値引き"};
    const std::string codes[] = {settings_.gcode1, settings_.gcode2, settings_.gcode3};
    for (int i = 0; i < 3; ++i) {
        txtGcode_[i] = new QLineEdit(qs(codes[i]), fraGoods);
        txtGcode_[i]->setObjectName(QStringLiteral("txtGcode_%1").arg(i));
        ui::fnSetInputKind(txtGcode_[i], 4);
        ui::fnSetMaxLenB(txtGcode_[i], 12);
        lblGname_[i] = new QLabel(fraGoods);
        lblGname_[i]->setObjectName(QStringLiteral("lblGname_%1").arg(i));
        auto* row = new QHBoxLayout;
        row->addWidget(txtGcode_[i]);
        row->addWidget(lblGname_[i], 1);
        goodsForm->addRow(QString::fromUtf8(captions[i]), row);
        // Names are refreshed when editing finishes and once while the dialog is built.
        connect(txtGcode_[i], &QLineEdit::editingFinished, this, [this, i] { showGoodsName(i + 1); });
        showGoodsName(i + 1);
    }

    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName("cmdCancel");
    connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fraHaisou);
    lay->addWidget(fraGoods);
    lay->addLayout(buttons);
    setMinimumWidth(480);
}

void frmJyuRead2::showGoodsName(int kind) {
    std::string name;
    // Kind is 1-based; the name is shown only when the check returns no error, otherwise the label
    // is cleared.
    const std::string err = checkSettingsGoodsCode(kind, txtGcode_[kind - 1]->text().toStdString(), &name);
    lblGname_[kind - 1]->setText(err.empty() ? qs(name) : QString());
}

void frmJyuRead2::cmdOkClick() {
    // Works on a copy, so a failing check or save leaves settings_ as it was.
    JyuReadSettings s = settings_;
    std::string* codes[] = {&s.gcode1, &s.gcode2, &s.gcode3};
    for (int i = 0; i < 3; ++i) {
        *codes[i] = trimBlanks(txtGcode_[i]->text().toStdString());
        const std::string err = checkSettingsGoodsCode(i + 1, *codes[i]);
        if (!err.empty()) {
            showMessage(err, MsgIcon::Exclamation);
            txtGcode_[i]->setFocus();
            return;
        }
    }
    // A blank combo choice is stored as 0.
    s.moku = cboMoku_->currentData().toInt();
    s.doku = cboDoku_->currentData().toInt();
    if (!s.save()) {
        showMessage("設定を保存できません", MsgIcon::Critical);
        return;
    }
    // Set on the copy that becomes settings_, after the save has succeeded.
    s.jyuReadOk = 1;
    settings_ = s;
    accept();
}

bool frmJyuRead2::edit(QWidget* parent) {
    frmJyuRead2 dlg(parent);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace momiji::importer
