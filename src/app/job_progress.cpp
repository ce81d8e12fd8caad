// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_progress.h"

#include "results/row_outcome.h"

#include <algorithm>

namespace sorvane {

// Turns the job state and the job's counters into a done-of-total pair. Rows count as done once
// their status is no longer None: 10 rows with 4 still None give 6 of 10. An empty total gives no
// fraction, so callers can divide by total.
std::optional<JobFraction> JobProgressOf(JobState state, const ResultTable& table,
                                         const DownloadProgress& download) {
    if (state == JobState::Renaming || state == JobState::Converting) {
        const auto rows = static_cast<int64_t>(table.rows.size());
        if (rows == 0)
            return std::nullopt;
        const StatusCounts counts = CountStatuses(table.rows);
        return JobFraction{
            rows - static_cast<int64_t>(counts[static_cast<size_t>(RowStatus::None)]), rows};
    }
    if (state == JobState::Downloading) {
        const int known = download.filesKnown.load();
        if (known <= 0)
            return std::nullopt;
        // The two counters are loaded separately and may disagree for a moment; the cap turns 6
        // done of 5 known into 5 of 5.
        return JobFraction{std::min(download.filesDone.load(), known), known};
    }
    return std::nullopt;
}

} // namespace sorvane
