// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/checksums.h"
#include "download/download_choices.h"
#include "download/download_progress.h"
#include "download/http_session.h"
#include "log/activity_log.h"
#include "results/job_context.h"
#include "results/result_list.h"

#include <atomic>
#include <string>

namespace sorvane {

// A Download job as its starter posts it.
struct DownloadParameters {
    std::string folder; // the save folder, ending with "/"
    std::string filter; // chooses the links of a scanned page
    std::string addressPattern;
    std::string fileNamePattern;
    std::string rangeText;
    int rangeBegin = 0;
    int rangeEnd = 0;
    int padWidth = 0;
    bool recurse = false;   // "Recurse links", the setting when the job was posted
    bool overwrite = false; // "Overwrite existing files", likewise
    DownloadChoices choices{};
};

// What a Download job needs: where its rows, progress and log entries go, the run flag, and
// its parameters as the starter received them.
struct DownloadJob {
    ResultList& list;
    DownloadProgress& progress;
    ActivityLog& log;
    const std::atomic<bool>& running;
    std::string folder{}; // the save folder, ending with "/"
    std::string filter{}; // chooses the links of a scanned page
    std::string addressPattern{};
    std::string fileNamePattern{};
    std::string rangeText{};
    int rangeBegin = 0;
    int rangeEnd = 0;
    int padWidth = 0;
    bool recurse = false;   // "Recurse links"
    bool overwrite = false; // "Overwrite existing files"
    DownloadChoices choices{};
    HttpOptions http{};
    const ChecksumList* checksums = nullptr; // the list choices.checksumList names, once read
};

// The temporary files of transfers in the save folder begin with this.
inline constexpr const char* kPartFilePrefix = ".sorvane-part-";

// Makes the save folder with its parents when it is missing, then fetches every address of
// the number range, one after another in number order, each with its links when the job
// recurses; ends early when running turns false. Returns why the job could not run at all
// (empty when it ran): then no row is added.
std::string RunDownloadJob(const DownloadJob& job);

// The same for a job as its starter posted it, in the Downloading phase.
std::string RunDownloadJob(const JobContext& context, const DownloadParameters& parameters,
                           DownloadProgress& progress, ActivityLog& log);

} // namespace sorvane
