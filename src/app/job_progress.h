// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_progress.h"
#include "results/job_mode.h"
#include "results/result_list.h"

#include <cstdint>
#include <optional>

namespace sorvane {

// How far a job has come, in rows or files.
struct JobFraction {
    int64_t done = 0;
    int64_t total = 0;
    bool operator==(const JobFraction&) const = default;
};

// The share of its work a job has done, while its length is known: the rows a rename or a
// convert has decided of those listed, the files of a download series finished of those
// known. Absent while it searches or sorts, whose length nobody knows beforehand.
std::optional<JobFraction> JobProgressOf(JobState state, const ResultTable& table,
                                         const DownloadProgress& download);

} // namespace sorvane
