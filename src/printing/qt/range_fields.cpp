/*
 * Builds the range inputs a printing screen selects slips by, and reads and presets them: two
 * DateBox dates, two right-aligned slip-number edits and a carrier combo box, laid out over three
 * grid rows. build() must run first, because every other method dereferences the widget pointers
 * it stores. fillDefaults() loads the carrier list behind a "指定しない" entry. check() validates
 * before a screen reads day(), denno() and carrier(). The set and select methods preset values.
 */
#include "printing/qt/range_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/dates.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/str_util.h"
#include "printing/nouhin_batch.h"
#include "ui/date_box.h"
#include "ui/text_fields.h"

namespace momiji::printing::qt {

// One loop creates both ends of each range, so index 0 is the lower bound and 1 the upper, and
// each widget gets an object name with a _0 or _1 suffix to tell the ends apart.
void RangeFields::build(QWidget* parent, QGridLayout* grid, int row) {
    for (int i = 0; i < 2; ++i) {
        auto* d = new ui::DateBox(parent);
        d->setObjectName(QStringLiteral("fraDay_%1").arg(i));
        d->txtYy()->setObjectName(QStringLiteral("txtYy_%1").arg(i));
        d->txtMm()->setObjectName(QStringLiteral("txtMm_%1").arg(i));
        d->txtDd()->setObjectName(QStringLiteral("txtDd_%1").arg(i));
        d->dtpDay()->setObjectName(QStringLiteral("dtpDay_%1").arg(i));
        dates[static_cast<size_t>(i)] = d;
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("txtDenno_%1").arg(i));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(100);
        ui::fnSetInputKind(e, 6);  // digits
        ui::fnSetMaxLenB(e, 8);
        txtDenno[static_cast<size_t>(i)] = e;
    }
    grid->addWidget(new QLabel(QStringLiteral("出荷日"), parent), row, 0);
    grid->addWidget(dates[0], row, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), parent), row, 2);
    grid->addWidget(dates[1], row, 3);
    grid->addWidget(new QLabel(QStringLiteral("伝票番号"), parent), row + 1, 0);
    grid->addWidget(txtDenno[0], row + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), parent), row + 1, 2);
    grid->addWidget(txtDenno[1], row + 1, 3);
    cboHaisou = new QComboBox(parent);
    cboHaisou->setObjectName(QStringLiteral("cboHaisou"));
    grid->addWidget(new QLabel(QStringLiteral("配送方法"), parent), row + 2, 0);
    // The combo box spans one row and three columns (1 to 3), so it lines up under both ends of
    // the two ranges above.
    grid->addWidget(cboHaisou, row + 2, 1, 1, 3);
}

void RangeFields::fillDefaults() {
    cboHaisou->clear();
    // The entry at index 0 carries data -1, but carrier() goes by the index and never reads this
    // value.
    cboHaisou->addItem(QStringLiteral("指定しない"), -1);
    for (const CodeName& c : fnLoadCarrierList()) cboHaisou->addItem(QString::fromStdString(c.name), c.code);
    cboHaisou->setCurrentIndex(0);
    setDays(todayYmd());
    // The lower number is padded with spaces to eight characters, the same width as the upper
    // "99999999".
    txtDenno[0]->setText(QStringLiteral("       1"));
    txtDenno[1]->setText(QStringLiteral("99999999"));
}

// Checks year, month and day of the first date, then of the second date, then the two slip
// numbers. It stops at the first blank field, where text of only blanks also counts as blank.
// checkBox() runs on a date only once its three parts are filled.
bool RangeFields::check() {
    for (auto* d : dates) {
        for (QLineEdit* e : {d->txtYy(), d->txtMm(), d->txtDd()}) {
            if (trimBlanks(e->text().toStdString()).empty()) {
                fnMsg("未記入");
                e->setFocus();
                return false;
            }
        }
        d->checkBox();
    }
    for (auto* e : txtDenno) {
        if (trimBlanks(e->text().toStdString()).empty()) {
            fnMsg("未記入");
            e->setFocus();
            return false;
        }
    }
    return true;
}

int RangeFields::day(int i) const { return dates[static_cast<size_t>(i)]->ymd(); }

// Text that is not a whole number in 0..INT64_MAX gives 0, so an unreadable slip number reads as
// the lowest bound instead of an error.
int64_t RangeFields::denno(int i) const {
    return parseWhole(txtDenno[static_cast<size_t>(i)]->text().toStdString(), 0, INT64_MAX).value_or(0);
}

std::optional<int> RangeFields::carrier() const {
    // Index 0 is the "指定しない" entry and -1 means nothing is selected (for example before
    // fillDefaults); both give nullopt.
    if (cboHaisou->currentIndex() <= 0) return std::nullopt;
    return cboHaisou->currentData().toInt();
}

void RangeFields::setDays(int ymd) {
    for (auto* d : dates) d->setYmd(ymd);
}

// Puts the same number at both ends, which narrows the range to that single slip; QString::number
// writes it without padding.
void RangeFields::setDennos(int64_t denno) {
    for (auto* e : txtDenno) e->setText(QString::number(denno));
}

void RangeFields::selectCarrier(int code) {
    // findData gives -1 for a code that is not in the list, and the current selection then stays
    // as it was.
    const int i = cboHaisou->findData(code);
    if (i >= 0) cboHaisou->setCurrentIndex(i);
}

}  // namespace momiji::printing::qt
