// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace sorvane::ui {

// A label whose mnemonic takes the focus to its box, which screen readers name after it.
QLabel* LabelFor(const QString& caption, const QString& name, QWidget* box, QWidget* parent);

} // namespace sorvane::ui
