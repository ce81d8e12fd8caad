#pragma once

#include "log/activity_log.h"
#include "results/job_mode.h"
#include "settings/settings.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace sorvane {

// Sums in kilobytes of the sizes before and after conversion, for the status line.
struct ConversionTotals {
    std::atomic<float> oldKB{0};
    std::atomic<float> newKB{0};
};

// Bytes of the transfer in progress; expected is 0 when the server gave no length.
struct DownloadProgress {
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{0};
};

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
};

} // namespace sorvane
