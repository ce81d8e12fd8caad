// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <utility>

namespace sorvane::ui {

// The part of after that differs from before: what lies between their longest common start
// and their longest common end. As (first, length) in UTF-16 units of after; length 0 when
// they are equal.
std::pair<int, int> ChangedPart(const QString& before, const QString& after);

// Draws the new names of a rename with the part that changes marked: in bold on the
// highlight colour, faintly, so that the eye finds what a pattern or a replacement did.
class ChangedPartDelegate : public QStyledItemDelegate {
public:
    // oldNameColumn: the column whose text the painted one is compared with.
    ChangedPartDelegate(int oldNameColumn, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int oldNameColumn_;
};

} // namespace sorvane::ui
