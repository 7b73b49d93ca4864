#pragma once
// The sunken label the money screens show a read-only value in.
#include <QLabel>

namespace momiji::money {

QLabel* panelLabel(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace momiji::money
