#include "ui/function_bar.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "common/function_keys.h"
#include "ui/pictures.h"

namespace momiji::ui {
namespace {

// Keeps a bar laid over a form without layout as wide as the form.
class BarWidthKeeper final : public QObject {
public:
    BarWidthKeeper(QWidget* form, QToolBar* bar) : QObject(bar), form_(form), bar_(bar) {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj == form_ && e->type() == QEvent::Resize)
            bar_->setGeometry(0, 0, form_->width(), bar_->height());
        return false;
    }

private:
    QWidget* form_;
    QToolBar* bar_;
};

int fullWidth(QToolBar* bar) {
    const int separator = bar->style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, bar);
    return bar->sizeHint().width() + separator;
}

// A form laid out by its layout takes its size when it is first shown; the
// bar's width is checked then.
class WidenOnShow final : public QObject {
public:
    WidenOnShow(QWidget* form, QToolBar* bar) : QObject(bar), form_(form), bar_(bar) {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj == form_ && e->type() == QEvent::Show) {
            const int need = fullWidth(bar_);
            if (form_->width() < need) form_->resize(need, form_->height());
            form_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* form_;
    QToolBar* bar_;
};

}  // namespace

QToolBar* createFunctionBar(QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("tlbFunction"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setIconSize(QSize(32, 24));
    // The caption of each key sits under its cap.
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
        if (key > 1 && (key - 1) % 4 == 0) bar->addSeparator();
        const QString name = QStringLiteral("F%1").arg(key);
        QAction* a = bar->addAction(name);
        a->setObjectName(name);
        a->setData(key);
        if (QWidget* button = bar->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
    }
    return bar;
}

QAction* functionKeyAction(const QToolBar* bar, int key) {
    if (!bar) return nullptr;
    return bar->findChild<QAction*>(QStringLiteral("F%1").arg(key), Qt::FindDirectChildrenOnly);
}

void fnSetFunctionKey(QToolBar* bar, const std::string& mask, FunctionKeyTable captions) {
    const std::string digits = fnMaskDigits(mask);
    const auto captionOf = [&](int key) {
        for (const FunctionKeyCaption& c : captions)
            if (c.key == key && c.caption) return QString::fromUtf8(c.caption);
        return QString::fromStdString(fnFunctionKeyCaption(key));
    };
    for (int key = 1; key <= static_cast<int>(digits.size()) && key <= kFunctionKeyCount; ++key) {
        QAction* a = functionKeyAction(bar, key);
        if (!a) continue;
        if (digits[static_cast<size_t>(key - 1)] == '1') {
            a->setIcon(functionKeyPicture(key));
            a->setText(QStringLiteral("F%1").arg(key));
            a->setToolTip(QString::fromStdString(fnFunctionKeyTip(key)));
            // The button shows the icon text; a blank caption would fall back
            // to the text, so a key without caption gets a lone space.
            const QString caption = captionOf(key);
            a->setIconText(caption.isEmpty() ? QStringLiteral(" ") : caption);
        } else {
            a->setEnabled(false);
            a->setIcon(QIcon());
            a->setText(QString());
            a->setIconText(QStringLiteral(" "));
            a->setToolTip(QString());
        }
    }
}

QString functionKeyCaption(const QToolBar* bar, int key) {
    const QAction* a = functionKeyAction(bar, key);
    return a ? a->iconText().trimmed() : QString();
}

void fnFunctionKeyEnabled(QToolBar* bar, const std::string& mask) {
    for (int key = 1; key <= kFunctionKeyCount; ++key)
        if (QAction* a = functionKeyAction(bar, key)) a->setEnabled(fnMaskKeyOn(mask, key));
}

void fnToolBarLayout(QWidget* form, QToolBar* bar) {
    if (!form || !bar) return;
    if (QLayout* lay = form->layout()) {
        lay->setMenuBar(bar);
    } else {
        const int h = bar->sizeHint().height();
        for (QObject* child : form->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w == bar || w->isWindow()) continue;
            w->move(w->x(), w->y() + h);
        }
        form->resize(form->width(), form->height() + h);
        bar->setGeometry(0, 0, form->width(), h);
        new BarWidthKeeper(form, bar);
    }
    // A form narrower than the bar (all its buttons plus one separator) is widened.
    // A form not shown yet gets its size when it is shown, so it is checked then.
    if (!form->isVisible()) {
        new WidenOnShow(form, bar);
        return;
    }
    const int need = fullWidth(bar);
    if (form->width() < need) form->resize(need, form->height());
}

}  // namespace momiji::ui
