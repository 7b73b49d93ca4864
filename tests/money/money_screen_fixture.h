#pragma once
// The payment, return and ledger screens on the demo shop, next to the order
// screen of the order-screen fixture.  Slip 1 is shipped and paid (4,730),
// slip 2 shipped and unpaid (4,510, cash on delivery), slip 3 prepaid and
// not shipped.
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <thread>

#include "orders/jyuden_screen_fixture.h"
#include "ui/base_screen.h"

namespace momiji::money::test {

class MoneyScreenTest : public orders::test::JyudenScreenTest {
protected:
    void SetUp() override {
        JyudenScreenTest::SetUp();
        // Stand-ins for this program and the URL handler: each writes its
        // arguments to started.txt.
        const std::string script = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + home_.file("started.txt") + "\"\n";
        for (const char* name : {"self.sh", "opener.sh"}) {
            home_.write(name, script);
            std::filesystem::permissions(home_.file(name), std::filesystem::perms::owner_all);
        }
        data::fnPutIniString("Suite", "self", home_.file("self.sh"), home_.file("kanmido.ini"));
        data::fnPutIniString("Suite", "UrlOpener", home_.file("opener.sh"), home_.file("kanmido.ini"));
    }
    void TearDown() override {
        if (money_) delete money_.data();
        settle();
        JyudenScreenTest::TearDown();
    }

    template <class S>
    S* show(S* s) {
        if (money_) delete money_.data();
        settle();
        money_ = s;
        s->load();
        s->show();
        activate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        settle();
        return s;
    }
    void activate() {
        money_->activateWindow();
        QApplication::setActiveWindow(money_);
        settle();
    }

    template <class T = QWidget>
    T* at(const QString& name) const {
        T* w = money_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString label(const QString& name) const {
        if (auto* l = money_->findChild<QLabel*>(name)) return l->text();
        if (auto* e = money_->findChild<QLineEdit*>(name)) return e->text();
        ADD_FAILURE() << "no text control " << name.toStdString();
        return {};
    }
    QString gridCell(const QString& grid, int row, int col) const {
        QTableWidgetItem* item = at<QTableWidget>(grid)->item(row, col);
        return item ? item->text() : QString();
    }
    // A key at the control of the money screen that has the focus.
    void key(int k) {
        if (!QApplication::activeModalWidget() && QApplication::activeWindow() != money_) activate();
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(k));
        settle();
    }
    void keys(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
    }
    void enterNumber(const QString& field, const QString& number) {
        QLineEdit* e = at<QLineEdit>(field);
        e->setFocus(Qt::OtherFocusReason);
        settle();
        e->selectAll();
        keys(number);
        key(Qt::Key_Return);
    }
    std::string moneyMask() const {
        std::string m;
        for (int k = 1; k <= 12; ++k) {
            if (k > 1 && (k - 1) % 4 == 0) m += '-';
            m += money_->isFunctionKeyEnabled(k) ? '1' : '0';
        }
        return m;
    }

    // The lines of started.txt once n of them are there (or after 5 s).
    std::vector<std::string> started(size_t n) {
        std::vector<std::string> lines;
        for (int i = 0; i < 100; ++i) {
            lines.clear();
            std::ifstream in(home_.file("started.txt"));
            for (std::string l; std::getline(in, l);) lines.push_back(l);
            if (lines.size() >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return lines;
    }

    QPointer<ui::BaseScreen> money_;
};

}  // namespace momiji::money::test
