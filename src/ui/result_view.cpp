// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_view.h"

#include <algorithm>

namespace sorvane::ui {

// Cuts a reported change down to the rows on screen before QTreeView handles it: with rows 40 to
// 70 in view, a change of 0 to 99999 is passed on as 40 to 70.
void ResultView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft == bottomRight)
        return QTreeView::dataChanged(topLeft, bottomRight, roles);
    const QModelIndex top = indexAt(QPoint(1, 1));
    const QModelIndex bottom = indexAt(QPoint(1, viewport()->height() - 1));
    // indexAt finds nothing below the last row of a short list, so the model's own end then serves
    // as the limit.
    const int first = std::max(topLeft.row(), top.isValid() ? top.row() : 0);
    const int last =
        std::min(bottomRight.row(), bottom.isValid() ? bottom.row() : model()->rowCount() - 1);
    if (first > last)
        return;
    QTreeView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last), roles);
}

} // namespace sorvane::ui
