#pragma once
// frmPopupJyuRead: the customer-duplicate dialog of the import.  The read
// customer is shown on the right ("読み込み顧客情報"), the candidates on the
// left, the selected candidate below; the four answers are the buttons and
// F12 (処理中止).
#include <QDialog>
#include <vector>

#include "import/import_register.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace momiji::importer {

class frmPopupJyuRead : public QDialog {
    Q_OBJECT
public:
    frmPopupJyuRead(int tab, const orders::CustomerPanel& read, const std::vector<orders::CustomerHit>& candidates,
                    QWidget* parent = nullptr);

    DuplicateAnswer answer() const { return answer_; }
    // The text shown for the selected candidate ("顧客ｺｰﾄﾞ：…", one item a line).
    static QString candidateText(const orders::CustomerHit& hit);

    void choose(DuplicateChoice choice);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void showSelected();

    std::vector<orders::CustomerHit> candidates_;
    QTreeWidget* lvwMember_ = nullptr;
    QPlainTextEdit* txtRead_ = nullptr;
    QLabel* lblSelect_ = nullptr;
    QPushButton* cmdSelect_ = nullptr;
    QPushButton* cmdOverwrite_ = nullptr;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    DuplicateAnswer answer_;
};

// The duplicate dialog as registration asks it.
class PopupDuplicateChooser final : public DuplicateChooser {
public:
    explicit PopupDuplicateChooser(QWidget* parent) : parent_(parent) {}
    DuplicateAnswer chooseDuplicate(int tab, const orders::CustomerPanel& read,
                                    const std::vector<orders::CustomerHit>& candidates) override;

private:
    QWidget* parent_;
};

}  // namespace momiji::importer
