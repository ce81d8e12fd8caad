// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/rename_step.h"

#include <vector>

namespace sorvane {

// Gives every planned move whose new name an earlier row takes, or a file that keeps its name
// takes (one not listed, or listed and not renamed), the first free "name (2).ext", "name
// (3).ext"... instead: free of every new name the job gives and of every file that stays.
// The row's reason names the name it wanted. A file whose own name comes up first keeps it and
// is unchanged. Plans that are unchanged or refused already stay as they are.
void SuffixTakenNames(const RenameJob& job, std::vector<PlannedRename>& plans);

} // namespace sorvane
