// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/undo_log.h"
#include "results/result_list.h"

#include <atomic>
#include <string>
#include <vector>

namespace sorvane {

// What an undo log holds, in the order it was written.
struct UndoLogContents {
    std::string problem; // why the log could not be read at all; empty when it was
    std::vector<UndoEntry> entries;
    std::vector<size_t> malformedLines; // 1-based numbers of lines that are no entry
};

// Reads the log at path. A line longer than any entry can be is malformed and never held in
// memory whole, so that no file, however large, makes the reader grow without bound.
UndoLogContents ReadUndoLog(const std::string& path);

// Why a file was not given its old name back, in plain words; empty for Restored.
std::string UndoReason(UndoOutcome outcome);

// Gives the files of entries their old names back, newest first, one row each as the Rename
// columns show it (column 0 the name now, column 1 the old one), while running stays true.
// A file that has its old name already (its move never happened, or was undone before)
// gets no row.
void UndoRows(ResultList& list, const std::vector<UndoEntry>& entries,
              const std::atomic<bool>& running);

} // namespace sorvane
