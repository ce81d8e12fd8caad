// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/job_worker.h"
#include "cli/batch_options.h"

#include <functional>

namespace sorvane {

// A job as a sub-command posts it.
struct BatchJob {
    JobMode mode = JobMode::Find;
    // Sets what the job reads from the process-wide values (settings, testRun); may be empty.
    std::function<void(AppState&)> configure;
    // Posts the job through its starter; folder is the job's folder text.
    std::function<void(JobWorker&, const std::string& folder)> post;
    // The job makes a missing folder itself, so the folder need not be readable beforehand.
    bool makesFolder = false;
};

// Runs one job as the window would, with Ctrl-C as Stop: the activity log attached when
// asked, progress on a terminal, then the rows and the status text; a job that could not run
// at all prints only why. Returns the exit code: 130 when stopped, 1 when the folder could not
// be read, the job could not run or a row failed, 2 when the log file cannot be written,
// else 0.
int RunBatchJob(const BatchOptions& options, const BatchJob& job);

// Prints "sorvane-batch: message" and the hint to --help; returns the exit code 2.
int UsageError(const std::string& message);

} // namespace sorvane
