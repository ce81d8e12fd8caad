// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/undo_moves.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

// A run of the undo history as a user picks it: where it renamed, when, how many files, and
// whether it stands undone.
struct UndoRunSummary {
    std::string journal;
    std::string folder;  // the folder of its first rename, without "/" at the end
    int64_t time = 0;    // when its journal was last written, in seconds since 1970
    size_t files = 0;    // the files it renamed
    bool undone = false; // its undo left a record, which a redo follows
};

// Writes the moves of an undo's restored files to record, each as a rename from where the
// file stood to where the undo put it. False when it could not be written whole.
bool WriteRedoRecord(const std::string& record, const std::vector<UndoResult>& results);

// The runs of the history at historyFolder, oldest first.
std::vector<UndoRunSummary> UndoRunSummaries(const std::string& historyFolder);

// Whether a run renamed files in folder (or, with subfolders, below it).
bool RunIsIn(const UndoRunSummary& run, std::string_view folder, bool subfolders);

} // namespace sorvane
