#pragma once

#include "platform/move_file.h"
#include "rename/new_name.h"
#include "results/result_list.h"

#include <functional>
#include <string>

namespace sorvane {

// One Rename job's state over its rows.
struct RenameJob {
    ResultList& list;
    std::string folder; // the job's folder text, for the names as column 0 shows them
    bool includeSubfolders = false;
    RenameOptions options;
    int rangeBegin = 0; // the next number to give; the steps count it up and down
    bool testRun = true;
    // Called after each file that got its new name, with its old and new full paths.
    std::function<void(const std::string& from, const std::string& to)> renamed;
    FolderMoves moves;
};

// The step on one row. From the search (fromSearch): removes the row when the options would
// not change its name, else leaves it with column 1 empty and gives back the number it tried.
// In the pass: the same removal; otherwise column 1 shows the new name, and the file gets it
// unless this is a test run. A new name that would leave the folder, or that is taken by
// another file, turns the row red and leaves both files as they were. After a rename,
// columns 5 and 6 hold the new path and name. True when the row was removed.
bool RenameStep(RenameJob& job, int row, bool fromSearch);

} // namespace sorvane
