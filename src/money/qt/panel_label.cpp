/*
 * Builds a sunken-panel QLabel with the given object name and alignment, at least 22 pixels tall,
 * owned by its parent.
 */
#include "money/qt/panel_label.h"

namespace momiji::money {

QLabel* panelLabel(const QString& name, QWidget* parent, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(22);
    l->setAlignment(align);
    return l;
}

}  // namespace momiji::money
