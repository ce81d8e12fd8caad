// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/label_for.h"

#include <QLabel>

namespace sorvane::ui {

// Ties a new label, owned by parent, to box, which must not be null; the accessible name goes on
// the box.
QLabel* LabelFor(const QString& caption, const QString& name, QWidget* box, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);
    box->setAccessibleName(name);
    return label;
}

} // namespace sorvane::ui
