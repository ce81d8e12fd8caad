// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/undo_log.h"
#include "rename/undo_moves.h"
#include "results/result_list.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

// The most of a log that is read: far beyond the journal of a rename of a million files.
constexpr uint64_t kLargestUndoLog = uint64_t{512} << 20;
// How many of the lines refused in a log its contents name; the rest are only counted.
constexpr size_t kRefusedLinesKept = 100;

// A line of a log that is no entry to follow.
struct RefusedUndoLine {
    size_t number; // 1-based
    std::string reason;
    bool operator==(const RefusedUndoLine&) const = default;
};

// What an undo log holds, in the order it was written.
struct UndoLogContents {
    std::string problem; // why the log could not be read at all; empty when it was
    std::vector<UndoEntry> entries;
    std::vector<RefusedUndoLine> refusedLines; // the first kRefusedLinesKept of them
    size_t refusedCount = 0;
};

// Reads the log at path, a regular file of at most kLargestUndoLog bytes. A line longer than
// any entry can be is malformed and never held in memory whole, so that no file makes the
// reader grow beyond the entries it holds. A last line cut short by a kill is no entry and
// is not refused either.
UndoLogContents ReadUndoLog(const std::string& path);

// Why a file was not given its old name back, in plain words; empty for Restored.
std::string UndoReason(UndoOutcome outcome);

// The reason of a file the undo left alone, with its note.
std::string UndoResultReason(const UndoResult& file);

// Gives the files of entries their old names back (UndoJournal), newest first, one row each as the
// Rename columns show it (column 0 the name now, column 1 the old one), while running stays true.
// A file that has its old name already (its move never happened, or was undone before)
// gets no row. A log that cannot be read, and each refused line of one, is a red row first
// that names the log.
// Gives back what the undo did with each file.
std::vector<UndoResult> UndoRows(ResultList& list, const std::string& logPath,
                                 const UndoLogContents& log, const std::atomic<bool>& running);

} // namespace sorvane
