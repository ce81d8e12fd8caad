// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_history.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

namespace sorvane::ui {
namespace {

std::string NewestRun() {
    const std::vector<std::string> runs = UndoHistory(UndoHistoryFolder());
    return runs.empty() ? std::string() : runs.back();
}

} // namespace

void MainDialog::SetUpUndo() {
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &MainDialog::ShowListMenu);
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &MainDialog::UndoLastRename);
}

void MainDialog::ShowListMenu(const QPoint& place) {
    QMenu menu(this);
    QAction* undo = menu.addAction("Undo rename", this, &MainDialog::UndoLastRename);
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(!worker_.Busy() && !NewestRun().empty());
    menu.exec(view_->viewport()->mapToGlobal(place));
}

void MainDialog::UndoLastRename() {
    const std::string run = NewestRun();
    if (worker_.Busy() || run.empty())
        return;
    auto* modes = static_cast<QComboBox*>(Control(kModeList));
    if (SelectedMode() != JobMode::Rename)
        modes->setCurrentIndex(static_cast<int>(JobMode::Rename));
    lastSortColumn_ = -1;
    ClearForJob();
    static_cast<QPushButton*>(Control(kAction))->setText(kStopCaption);
    lastPosted_ = {JobMode::Rename, QString(), false};
    worker_.StartUndo(run);
}

} // namespace sorvane::ui
