// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace sorvane {

// Where the journals of real renames are kept for the user: $XDG_STATE_HOME/sorvane/, else
// ~/.local/state/sorvane/ (with "/" at the end); empty when neither can be told.
std::string UndoHistoryFolder();

// How many runs the history keeps.
inline constexpr size_t kUndoHistoryRuns = 20;

// A new, unused journal path for a run starting now; its name sorts after every earlier
// run's. Removes the oldest journals beyond the history's size, counting the new one.
std::string NewRunJournalPath(const std::string& historyFolder);

// The record an undo of journal keeps of its own moves, so that the undo can be undone. It
// lies beside the journal and goes with it.
std::string RedoRecordPath(const std::string& journal);

// The journals in the history, oldest first.
std::vector<std::string> UndoHistory(const std::string& historyFolder);

} // namespace sorvane
