// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_progress.h"
#include "imaging/conversion_totals.h"
#include "log/activity_log.h"
#include "results/job_mode.h"
#include "settings/settings.h"

#include <atomic>
#include <string>
#include <vector>

namespace sorvane {

// The process-wide values that the window, the jobs and start-up share. Only the settings are
// written to config.dat.
struct AppState {
    Settings settings;
    ActivityLog activityLog;
    std::string ProgramFolder; // the executable's folder
    std::string ConfigPath;    // config.dat in the program folder, or in the user's
                               // configuration folder when the program folder is read-only
    std::atomic<JobState> jobState{JobState::Idle};
    ConversionTotals conversionTotals;
    DownloadProgress downloadProgress;
    std::atomic<int> testRun{1}; // the "Test run" box; not a setting
    // The files and folders the user picked as the source of Find, Rename and Convert jobs,
    // in the user's order; empty: the job searches its folder. Not a setting.
    std::vector<std::string> chosenFiles;
};

} // namespace sorvane
