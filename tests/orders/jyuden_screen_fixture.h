#pragma once
// The order screen on a real demo shop: a fresh program folder with the demo
// data, the screen shown offscreen, keys sent as an operator types them and
// messages answered by the scripted prompter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/demo_data.h"
#include "common/globals.h"
#include "data/db.h"
#include "orders/frm_jyuden.h"
#include "support/sql_helpers.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"
#include "ui/qstring_print.h"

namespace momiji::orders::test {

class JyudenScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        std::string msg;
        ASSERT_TRUE(app::fillDemoShop(*data::gcnData, msg)) << msg;
        // Dates fall on the day of the order, so that no year is announced.
        exec("update sysfile set hsite = 0, ysite = 0, maesite = 0 where id = 1");
        gstrCmd.clear();
    }
    void TearDown() override {
        if (screen_) delete screen_.data();
        settle();
        data::fnCloseDB(1);
        gstrCmd.clear();
        gblnFromJyuden = gblnJyudenOpen = gblnFromJyuRead = kFalse;
    }

    // Opens the screen as launch mode "1" opens it.
    frmJyuden* open(int64_t denno = 0) {
        if (screen_) delete screen_.data();
        settle();
        auto* s = new frmJyuden;
        if (denno > 0) s->setStartDenno(denno);
        s->load();
        show(s);
        return s;
    }
    void show(frmJyuden* s) {
        screen_ = s;
        s->show();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        settle();
    }

    // Lets queued work (actions of a field that was left) run.
    static void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    template <class T = QWidget>
    T* child(const QString& name) const {
        T* w = screen_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }
    QString text(const QString& name) const {
        if (auto* l = screen_->findChild<QLabel*>(name)) return l->text();
        if (auto* e = screen_->findChild<QLineEdit*>(name)) return e->text();
        ADD_FAILURE() << "no text control " << name.toStdString();
        return {};
    }
    QString cell(int row, int col) const {
        auto* grid = child<QTableWidget>(QStringLiteral("fgdMei"));
        QTableWidgetItem* item = grid->item(row - 1, col);
        return item ? item->text() : QString();
    }

    // The control that has the focus.  A window system gives the screen back
    // its activation when a modal window over it closes; offscreen this is
    // done here.
    QWidget* focused() const {
        if (screen_ && !QApplication::activeModalWidget() && QApplication::activeWindow() != screen_) {
            QApplication::setActiveWindow(screen_);
            settle();
        }
        return QApplication::focusWidget();
    }
    // Brings the tab page of the control forward and gives it the focus.
    void focusOn(QWidget* w) {
        ASSERT_NE(w, nullptr);
        for (QTabWidget* tabs : screen_->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
        w->setFocus(Qt::OtherFocusReason);
        settle();
    }
    // A key as the operator presses it, at the control that has the focus.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = focused();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
        settle();
    }
    void type(const QString& keys) {
        QWidget* w = focused();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, keys);
    }

    // Acts on the next modal window as soon as it is shown.
    // Gives up after two seconds, so that it never acts on a later window.
    static void whenModal(std::function<void(QWidget*)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
            QWidget* m = QApplication::activeModalWidget();
            if (++*tries > 200) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            if (!m || !m->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            act(m);
        });
        timer->start();
    }
    static void acceptNextModal() {
        whenModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
    }

    // One goods line typed in the grid: code, quantity, (for tax-included
    // goods the price window, taken as offered), on to the next line's code.
    void typeLine(const QString& code, const QString& qty, bool priceWindow = false) {
        type(code);
        press(Qt::Key_Return);
        type(qty);
        if (priceWindow) acceptNextModal();
        press(Qt::Key_Return);  // → unit price
        press(Qt::Key_Return);  // → weight
        press(Qt::Key_Return);  // → remark
        press(Qt::Key_Return);  // → next line's code
    }

    // The mask the bar shows now: "1"/"0" per key F1..F12 in groups of four.
    std::string barMask() const {
        std::string m;
        for (int k = 1; k <= 12; ++k) {
            if (k > 1 && (k - 1) % 4 == 0) m += '-';
            m += screen_->isFunctionKeyEnabled(k) ? '1' : '0';
        }
        return m;
    }

    static void exec(const std::string& sql, const data::Params& params = {}) { momiji::test::sqlExec(sql, params); }
    static int64_t scalar(const std::string& sql, const data::Params& params = {}) {
        return momiji::test::sqlInt(sql, params);
    }
    static std::string scalarText(const std::string& sql, const data::Params& params = {}) {
        return momiji::test::sqlText(sql, params);
    }

    std::string shownTexts() {
        std::string s;
        for (const auto& t : prompts_->texts()) s += "[" + t + "]\n";
        return s;
    }
    bool wasShown(const std::string& text) {
        for (const auto& t : prompts_->texts())
            if (t == text) return true;
        return false;
    }

    momiji::test::TempHome home_;
    momiji::test::PrompterScope prompts_;
    QPointer<frmJyuden> screen_;
};

}  // namespace momiji::orders::test
