// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"
#include "rename/undo_history.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"
#include "ui/undo_history_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

namespace sorvane::ui {

// Offers undo and redo of past renames through shortcuts, the list's context menu and a history
// dialog. The shortcuts and the first two menu entries look for the newest fitting run in the
// folder on screen, while the history dialog lets the user choose among the recorded runs. These
// ways meet in OfferUndo, which asks for confirmation, brings the dialog into rename mode and
// starts the worker. Nothing is offered while the worker is busy, and the history is read afresh
// for each request.
void MainDialog::SetUpUndo() {
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &MainDialog::ShowListMenu);
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &MainDialog::UndoLastRename);
    // Ctrl+Shift+Z on every desktop, with whatever else the platform binds to redo.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    auto* redo = new QShortcut(this);
    redo->setKeys(redoKeys);
    connect(redo, &QShortcut::activated, this, &MainDialog::RedoLastUndo);
}

// The newest run made in the folder on screen that stands done (to undo) or undone (to
// redo). Runs made elsewhere are only in the history dialog: one key never renames files in
// a folder the user is not looking at.
std::optional<UndoRunSummary> MainDialog::NewestRunHere(const std::vector<UndoRunSummary>& runs,
                                                        bool undone) const {
    // Chosen files may lie in several folders below the one that holds them all.
    const bool chosen = ChosenIsSource();
    const std::string folder =
        AbsoluteFolderForm(chosen ? ChosenFolder() : TextBox(kFolder)->text().toStdString());
    const bool subfolders = chosen || static_cast<QCheckBox*>(Control(kSubfolders))->isChecked();
    // The search goes from the back, where the newest runs stand. With runs A done, B undone and C
    // done, all in this folder, undo finds C and redo finds B.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (run->undone == undone && RunIsIn(*run, folder, subfolders))
            return *run;
    }
    return std::nullopt;
}

void MainDialog::ShowListMenu(const QPoint& place) {
    QMenu menu(this);
    FillListMenu(menu);
    // The place is in the viewport's coordinates, as both the context menu signal and the menu
    // key's visualRect give it. The call returns once the menu has closed, so the local menu
    // outlives its use.
    menu.exec(view_->viewport()->mapToGlobal(place));
}

void MainDialog::FillListMenu(QMenu& menu) {
    AddSelectionEntries(menu);
    menu.addSeparator();
    AddUndoEntries(menu);
}

void MainDialog::AddUndoEntries(QMenu& menu) {
    // Busy also covers a cancelled run that is still ending.
    const bool idle = !worker_.Busy();
    // The history is read once for both entries: each journal is read whole.
    const std::vector<UndoRunSummary> runs = UndoRunSummaries(UndoHistoryFolder());
    const std::optional<UndoRunSummary> undo = NewestRunHere(runs, false);
    const std::optional<UndoRunSummary> redo = NewestRunHere(runs, true);
    // The run found here only words and enables the entry; the handler searches the history again
    // when the entry is chosen.
    QAction* undoAction = menu.addAction(undo ? "Undo " + UndoRunWords(*undo) : "Undo rename", this,
                                         &MainDialog::UndoLastRename);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(idle && undo.has_value());
    QAction* redoAction = menu.addAction(redo ? "Redo " + UndoRunWords(*redo) : "Redo rename", this,
                                         &MainDialog::RedoLastUndo);
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redoAction->setEnabled(idle && redo.has_value());
    menu.addAction("Undo history…", this, &MainDialog::ShowUndoHistory)->setEnabled(idle);
}

void MainDialog::UndoLastRename() {
    OfferNewestRunHere(false);
}

void MainDialog::RedoLastUndo() {
    OfferNewestRunHere(true);
}

// The redo flag doubles as the state to look for: a run to redo is one that stands undone.
void MainDialog::OfferNewestRunHere(bool redo) {
    if (worker_.Busy())
        return;
    if (const auto run = NewestRunHere(UndoRunSummaries(UndoHistoryFolder()), redo))
        OfferUndo(*run, redo);
    else
        Refuse(redo ? "No undone rename in this folder to redo"
                    : "No rename in this folder to undo");
}

void MainDialog::ShowUndoHistory() {
    if (worker_.Busy())
        return;
    UndoHistoryDialog history(UndoRunSummaries(UndoHistoryFolder()), this);
    const bool accepted =
        runUndoHistory ? runUndoHistory(history) : history.exec() == QDialog::Accepted;
    // The run's own state sets the direction: one that stands undone is redone, any other is
    // undone.
    if (const auto run = history.Chosen(); accepted && run)
        OfferUndo(*run, run->undone);
}

// Asks before any file moves; redo follows the record the undo kept.
void MainDialog::OfferUndo(const UndoRunSummary& run, bool redo) {
    const QString question = (redo ? "Redo " : "Undo ") + UndoRunWords(run) + "?";
    bool yes = false;
    if (confirmRun) {
        yes = confirmRun(question);
    } else {
        QMessageBox box(QMessageBox::Question, windowTitle(), question,
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.button(QMessageBox::Ok)->setText(redo ? "Redo" : "Undo");
        // Cancel is the default, so a stray Enter moves no files.
        box.setDefaultButton(QMessageBox::Cancel);
        yes = box.exec() == QMessageBox::Ok;
    }
    // Asked again because the message box runs its own event loop, in which the preview timer can
    // start a job after the caller's check.
    if (!yes || worker_.Busy())
        return;
    auto* modes = static_cast<QComboBox*>(Control(kModeList));
    // The index change runs SwitchMode at once, which clears the list, resets lastPosted_.undo and
    // sets the button's caption. It must therefore come before the lines below, which set the
    // latter two for this run.
    if (SelectedMode() != JobMode::Rename)
        modes->setCurrentIndex(static_cast<int>(JobMode::Rename));
    // No header section is -1, so the next header click sorts in ascending order.
    lastSortColumn_ = -1;
    refusal_.clear();
    ClearForJob();
    static_cast<QPushButton*>(Control(kAction))->setText(kStopCaption);
    lastPosted_ = {JobMode::Rename, QString(), false, redo ? UndoKind::Redo : UndoKind::Undo};
    // An empty stamp means there is no preview to compare with, so PreviewIsStale stays false for
    // this run's rows.
    previewStamp_.clear();
    NoteJobStarted();
    // The record's path follows from the run's journal, so undo and redo agree on it without
    // storing it. Undo passes the journal to work from and the record to keep; redo works from
    // that record and names no new one.
    const std::string record = RedoRecordPath(run.journal);
    if (redo)
        worker_.StartUndo(record, {}, true);
    else
        worker_.StartUndo(run.journal, record);
}

} // namespace sorvane::ui
