#pragma once

#include "app/job_mode.h"
#include "results/result_list.h"

#include <array>
#include <vector>

namespace sorvane {

// The ten columns a mode installs: five visible ones, then the hidden full path, name and
// sort keys.
const std::vector<Column>& ColumnSetFor(JobMode mode);

// How a mode's per-row step resets the column widths: column 0 narrows while the rows do not
// fit on one page (a scroll bar is shown); columns from zeroFrom on are hidden.
struct WidthRefresh {
    int narrow0;
    int wide0;
    std::array<int, 4> narrow; // columns 1 to 4; -1 leaves a column alone
    std::array<int, 4> wide;
    int zeroFrom; // kColumnCount: hide nothing
};

const WidthRefresh& WidthRefreshFor(JobMode mode);

// Sets the visible widths for the table's current row count, then hides the rest.
void RefreshWidths(ResultTable& table, JobMode mode);

} // namespace sorvane
