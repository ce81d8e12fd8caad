// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

namespace sorvane::ui {

// The result list's view. A job changes rows all over a list of a hundred thousand rows, and
// the model says so for all of them at once; the tree view would measure every one of those
// rows to find what to repaint. Only the rows in view are passed on.
class ResultView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
};

} // namespace sorvane::ui
