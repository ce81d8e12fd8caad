// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/move_file.h"
#include "rename/file_tokens.h"
#include "rename/name_ledger.h"
#include "rename/new_name.h"
#include "rename/undo_log.h"
#include "results/result_list.h"
#include "results/search_row.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorvane {

// What the pass is to do with one row, decided before anything on disk changes.
struct PlannedRename {
    int row = 0;
    uint32_t folder = 0; // its number in the job's folders; the text ends with "/"
    std::string oldName;
    std::string newName;
    int64_t number = 0; // the number this row was given
    // For the journal: the file as the pass found it just before its batch was moved.
    std::optional<FileIdentity> identity{};
    bool unchanged = false; // the name already fits; the row stays with its number
    bool refused = false;   // the new name cannot be given at all: reason says why
    bool caseOnly = false;  // the file system takes the new name for the old one
    bool parkFailed = false;
    // Why the name cannot be given, or else what stood in for a value of the pattern's tokens.
    std::string reason{};
};

// One Rename job's state over its rows.
struct RenameJob {
    ResultList& list;
    std::string folder; // the job's folder text, for the names as column 0 shows them
    bool includeSubfolders = false;
    RenameOptions options;
    NewNameMaker names;
    // The next number to give; the steps count it up and down. 64 bits: numbering that
    // starts near the top of the pattern's range goes on past it.
    int64_t rangeBegin = 0;
    bool testRun = true;
    // A real run writes every move here before making it; none: no journal.
    std::shared_ptr<UndoLog> undoLog{};
    // Numbering after a sort: every row keeps its place and its number, also one whose name
    // already fits, so that the numbers follow the order the user chose.
    bool keepsFittingNames = false;
    // The numbers start again at the first one in every folder.
    bool numberPerFolder = false;
    // A name that another row or a staying file takes becomes "name (2).ext" and so on,
    // instead of a red row.
    bool suffixTakenNames = false;
    ImageSizeReader imageSize{};
    FolderMoves moves{};
    NameLedger ledger{}; // a test run's picture of the names its moves would leave
    DateCells dates{};   // for the rows whose size and dates the pass fills
    int64_t firstNumber = 0;
    std::unordered_map<uint32_t, int64_t> folderNumbers{}; // by the folder's number below
    // The folders of the planned rows, each kept once: a job may plan a few hundred thousand.
    std::vector<std::string> folders{};
    std::unordered_map<std::string, uint32_t> folderNumbersByName{};
    // The start of the names files are parked under, different in every job.
    std::string parkPrefix{};
    // The plans the search's steps made, in row order, for a job whose numbers do not depend
    // on the pass: the pass takes them instead of planning every row a second time.
    std::vector<PlannedRename> searchPlans{};
    // A test run's rows below this one show their new names as the search lists them: the
    // rows in view (and one cut at the bottom) while the rest is listed.
    int rowsNamedAtOnce = 0;
};

// Column 0 of a row the search added, for a job whose search drops nothing.
void ShowOldName(RenameJob& job, int row);

// The folder of a planned row, ending with "/".
inline const std::string& FolderOf(const RenameJob& job, const PlannedRename& plan) {
    return job.folders[plan.folder];
}

// The name a ring or a case change parks a file under: hidden, in its own folder, unlikely to be
// taken.
inline std::string ParkedName(const RenameJob& job, const PlannedRename& plan) {
    return job.parkPrefix + std::to_string(plan.row) + ".renaming";
}

// The step on one row from the search: removes the row when the options would not change
// its name (true), else leaves it with column 1 empty and gives back the number it tried, or
// without numbering keeps its plan in the job's searchPlans (a test run then shows the new
// names of the list's first page at once).
bool RenameStep(RenameJob& job, int row, bool fromSearch);

// The pass's plan for one row: absent, with the row removed, when the options would not
// change its name and the job does not keep such rows. Counts the number up as the step
// does.
std::optional<PlannedRename> PlanRename(RenameJob& job, int row);

// Shows a planned row that gets no move: one whose name fits already, or whose new name
// cannot be given (red, with the reason).
void ShowUnmoved(RenameJob& job, const PlannedRename& plan);

// Shows a row whose move cannot be made, with the reason, and leaves its file as it is.
void RefuseRename(RenameJob& job, const PlannedRename& plan, std::string reason);

// The pass over every row: plans them all, orders the moves so that no move waits on a name
// another file still has (chains from their free end, rings through a parked name), then
// makes them while running stays true. A real run with a journal writes the moves of the
// next steps ahead, durably, before making any of them; when the journal cannot be written,
// the row waiting for it turns red with the reason and no further file is renamed. A test
// run simulates the same steps on a ledger, so its lights are the real run's.
void RenameRows(RenameJob& job, const std::atomic<bool>& running);

} // namespace sorvane
