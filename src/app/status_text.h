// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_state.h"

#include <optional>
#include <string>

namespace sorvane {

// The status line while a job runs; absent for a state that leaves the line as it is.
std::optional<std::string> ProgressText(JobState state, const ConversionTotals& totals,
                                        const DownloadProgress& download);

// The status line once no job runs: the summary of the last job, or empty before the first.
// shownMode is the mode the window shows now, which decides the Convert size appendix;
// failedCount rows that failed add " - N failed".
std::string FinalStatusText(JobState state, int rowCount, JobMode shownMode,
                            const ConversionTotals& totals, size_t failedCount = 0);

} // namespace sorvane
