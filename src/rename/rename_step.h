// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/move_file.h"
#include "rename/name_ledger.h"
#include "rename/new_name.h"
#include "rename/undo_log.h"
#include "results/result_list.h"
#include "results/search_row.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace sorvane {

// One Rename job's state over its rows.
struct RenameJob {
    ResultList& list;
    std::string folder; // the job's folder text, for the names as column 0 shows them
    bool includeSubfolders = false;
    RenameOptions options;
    int rangeBegin = 0; // the next number to give; the steps count it up and down
    bool testRun = true;
    // A real run writes every move here before making it; none: no journal.
    std::shared_ptr<UndoLog> undoLog{};
    FolderMoves moves{};
    NameLedger ledger{}; // a test run's picture of the names its moves would leave
    DateCells dates{};   // for the rows whose size and dates the pass fills
};

// What the pass is to do with one row, decided before anything on disk changes.
struct PlannedRename {
    int row = 0;
    std::string folder; // ends with "/"
    std::string oldName;
    std::string newName;
    int number = 0; // the job's next number when this row was planned
    // For the journal: the file as the pass found it just before its batch was moved.
    std::optional<FileIdentity> identity{};
};

// The step on one row from the search: removes the row when the options would not change
// its name (true), else leaves it with column 1 empty and gives back the number it tried.
bool RenameStep(RenameJob& job, int row, bool fromSearch);

// The pass's plan for one row: absent, with the row removed, when the options would not
// change its name. Counts the number up as the step does.
std::optional<PlannedRename> PlanRename(RenameJob& job, int row);

// Carries out a planned row: column 1 shows the new name, and the file gets it unless this
// is a test run, in which case the ledger decides what the real move would do. A new name
// that would leave the folder, or that is taken by another file, turns the row red with the
// reason and leaves both files as they were. After a rename, columns 5 and 6 hold the new
// path and name.
void CarryOutRename(RenameJob& job, const PlannedRename& plan);

// The pass over every row in list order while running stays true. A real run with a journal
// writes the moves of the next rows ahead, durably, before making any of them; when the
// journal cannot be written, the row waiting for it turns red with the reason and no further
// file is renamed.
void RenameRows(RenameJob& job, const std::atomic<bool>& running);

} // namespace sorvane
