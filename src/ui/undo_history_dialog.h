// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/undo_runs.h"

#include <QDialog>
#include <optional>
#include <vector>

class QTreeWidget;

namespace sorvane::ui {

// What a run did, as the undo commands name it: "rename of 12 files in Photos".
QString UndoRunWords(const UndoRunSummary& run);

// The runs of the undo history, newest first, with folder, time and count; the user picks
// one to undo (or, when it stands undone, to redo).
class UndoHistoryDialog : public QDialog {
public:
    UndoHistoryDialog(std::vector<UndoRunSummary> runs, QWidget* parent);

    QTreeWidget* Runs() const { return table_; }
    // The run picked; none when nothing is.
    std::optional<UndoRunSummary> Chosen() const;

private:
    void UpdateButton();

    std::vector<UndoRunSummary> runs_; // newest first, as listed
    QTreeWidget* table_ = nullptr;
    class QPushButton* act_ = nullptr;
};

} // namespace sorvane::ui
