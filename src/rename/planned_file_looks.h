// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/rename_step.h"

#include <vector>

namespace sorvane {

// Looks at the files of a batch of planned rows before any of them moves, on every core (at
// most threads of them, when given): a row the search listed by name alone gets its size and
// date cells, and when the batch is journalled (journalled) each plan gets the file's
// identity.
void LookAtPlannedFiles(RenameJob& job, const std::vector<PlannedRename*>& batch, bool journalled,
                        size_t threads = 0);

} // namespace sorvane
