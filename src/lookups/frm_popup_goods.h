#pragma once
// frmPopupGoods (商品一覧): the goods search.  The caller sets Gbun,
// FromJyuden and pstrGname before showing it; with a name the window
// searches at once (FromJyuden 1: the ordinary search on that name, other
// values: the word-ranking search).  Enter or a double-click picks a row
// (a free-text name has an empty code), F12 closes without a pick.
#include <string>

#include "lookups/popup_goods.h"
#include "lookups/qt/popup_screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::lookups {

struct GoodsPick {
    bool chosen = false;
    std::string code;  // "" for a free-text name
    std::string name;
};

class frmPopupGoods : public PopupScreen {
    Q_OBJECT
public:
    explicit frmPopupGoods(QWidget* parent = nullptr);
    ~frmPopupGoods() override;

    // Set before the window is shown.
    void setGbun(int gbun) { options_.gbun = gbun; }
    void setFromJyuden(int value) { fromJyuden_ = value; }
    void setPstrGname(const std::string& name) { pstrGname_ = name; }
    void setZaikoOnly(bool on) { options_.zaikoOnly = on; }
    int Gbun() const { return options_.gbun; }
    int FromJyuden() const { return fromJyuden_; }
    const std::string& pstrGname() const { return pstrGname_; }

    const GoodsPick& picked() const { return pick_; }

    // cmdFind: the ordinary search over the fields.
    void find();
    // The word-ranking search on a goods name.
    void rank(const std::string& goodsName);

    // Opens the window modally with the caller's settings; the pick.
    static GoodsPick choose(QWidget* parent, int gbun, int fromJyuden, const std::string& gname,
                            bool zaikoOnly = false);

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;

private:
    void startWithName();
    void focusMoved(QWidget* from, QWidget* to);
    void showClassification();
    void stepClassification(bool forward);
    void pickRow(const QTreeWidgetItem* item);

    GoodsOptions options_;
    int fromJyuden_ = 0;
    std::string pstrGname_;
    GoodsSettings settings_;
    GoodsPick pick_;

    QLineEdit* txtCode_ = nullptr;
    QCheckBox* chkCodeIn_ = nullptr;
    QLineEdit* txtKana_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtBunrui_ = nullptr;
    QLabel* lblBunrui_ = nullptr;
    QCheckBox* chkStop_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QLabel* lblWait_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QTreeWidget* ListView_ = nullptr;
};

}  // namespace momiji::lookups
