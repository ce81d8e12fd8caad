#pragma once

#include "app/app_state.h"
#include "imaging/convert_file.h"
#include "results/result_list.h"

#include <atomic>
#include <string>

namespace sorvane {

// One Convert job's state over its rows.
struct ConvertJob {
    ResultList& list;
    std::string folder; // the job's folder text, for the names as column 0 shows them
    bool includeSubfolders = false;
    ConvertSettings settings;
    ConversionTotals& totals;
};

// The step on one row. From the search (fromSearch): column 0 shows the name, columns 1 to 4
// are empty; a file left under a temporary name by an interrupted run is removed from the
// list instead (true). In the pass: the file is converted and the row shows the outcome,
// and the totals count a converted or skipped file.
bool ConvertStep(ConvertJob& job, int row, bool fromSearch);

// The pass: ConvertStep on every row in list order, while running stays true.
void ConvertRows(ConvertJob& job, const std::atomic<bool>& running);

} // namespace sorvane
