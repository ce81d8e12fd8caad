// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/conversion_totals.h"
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
// list instead (true). In the pass: the file is converted and the row shows the outcome.
bool ConvertStep(ConvertJob& job, int row, bool fromSearch);

// The pass: every row converted in list order while running stays true. The next images
// are drawn while the current one is put in place, but each row ends, in order, as
// ConvertStep would leave it; after a stop no further file is touched.
void ConvertRows(ConvertJob& job, const std::atomic<bool>& running);

// What a finished file leaves: its row's cells, light, status and reason, the totals (for a
// converted or skipped file), and the job's dpi when it was 0 (the first image's own).
void ShowConvertOutcome(ConvertJob& job, int row, const ConvertOutcome& outcome);

} // namespace sorvane
