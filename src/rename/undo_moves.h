// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/undo_log.h"
#include "rename/undo_plan.h"

#include <atomic>
#include <string>
#include <vector>

namespace sorvane {

// What the undo did with one file of a journal.
struct UndoResult {
    std::string from; // where the file stood: the newest name the journal gave it when none
    std::string to;   // its name before the journal's renames
    UndoOutcome outcome = UndoOutcome::Failed;
    std::string note; // more to say than the outcome does: where a file was left
};

// Gives the files of a journal their names from before it back, as one whole: a file whose
// old name another of them still has waits for it, and a ring of them goes through a hidden
// name (the one the journal parked the file under, where it has one), so that no file is left
// under a name the user never chose. Never replaces a file. Stops between files when running
// goes false. The results come newest file first; a file the stop left untouched has none.
std::vector<UndoResult> UndoJournal(const std::vector<UndoEntry>& entries,
                                    const std::atomic<bool>& running);

} // namespace sorvane
