// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"
#include "results/result_list.h"

#include <vector>

namespace sorvane {

// The ten columns a mode installs: five visible ones, then the hidden full path, name and
// sort keys.
const std::vector<Column>& ColumnSetFor(JobMode mode);

// Sets the visible widths for the table's current row count, then hides the rest.
void RefreshWidths(ResultTable& table, JobMode mode);

} // namespace sorvane
