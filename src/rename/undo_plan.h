// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/undo_log.h"

#include <string>
#include <vector>

namespace sorvane {

// One file of a journal, with every name the journal gave it. A file that a ring parked, or
// whose line was written ahead of a move a kill prevented, may stand under any of them.
struct UndoFile {
    FileIdentity identity;
    std::string origin;              // its path before the journal's first rename of it
    std::vector<std::string> places; // the paths the journal gave it, oldest first
    size_t newestEntry = 0;          // the index of its newest entry, for the order of rows
    std::string now;                 // where it stands now; empty when under none of them
};

// The files of a journal's entries, newest first, each found where it stands now. A file
// under its own old name again is back there, whichever step of a ring left it there.
std::vector<UndoFile> UndoFilesOf(const std::vector<UndoEntry>& entries);

} // namespace sorvane
