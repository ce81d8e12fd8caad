// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_progress.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

ResultTable RowsWith(std::initializer_list<RowStatus> statuses) {
    ResultTable table;
    for (const RowStatus status : statuses) {
        Row row;
        row.status = status;
        table.rows.push_back(std::move(row));
    }
    return table;
}

// A rename or convert counts the rows it has decided; a download the files of its series; a
// search or sort has no known length.
TEST(JobProgress, KnownLengthsOnlyAndEachJobsOwnCount) {
    const ResultTable rows =
        RowsWith({RowStatus::Done, RowStatus::Failed, RowStatus::None, RowStatus::None});
    DownloadProgress download;
    download.filesDone = 3;
    download.filesKnown = 12;
    EXPECT_EQ(JobProgressOf(JobState::Renaming, rows, download), (JobFraction{2, 4}));
    EXPECT_EQ(JobProgressOf(JobState::Converting, rows, download), (JobFraction{2, 4}));
    EXPECT_EQ(JobProgressOf(JobState::Downloading, rows, download), (JobFraction{3, 12}));
    for (const JobState state : {JobState::Searching, JobState::Sorting, JobState::Completed})
        EXPECT_FALSE(JobProgressOf(state, rows, download).has_value());
    EXPECT_FALSE(JobProgressOf(JobState::Renaming, ResultTable{}, download).has_value());
    download.filesKnown = 0; // a crawl that has found nothing yet
    EXPECT_FALSE(JobProgressOf(JobState::Downloading, rows, download).has_value());
}

} // namespace
} // namespace sorvane
