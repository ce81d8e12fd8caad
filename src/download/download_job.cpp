// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_job.h"

#include "download/crawl.h"
#include "numbering/range_pattern.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "platform/text.h"

#include <cerrno>

namespace sorvane {
namespace {

std::string Expand(const std::string& pattern, const std::string& rangeText,
                   const std::string& number) {
    return rangeText.empty() ? pattern : ReplaceAll(pattern, rangeText, number);
}

// The save folder as a message names it: without its trailing "/", unless it is the root.
std::string FolderName(const std::string& folder) {
    return folder.size() > 1 && folder.ends_with('/') ? folder.substr(0, folder.size() - 1)
                                                      : folder;
}

} // namespace

std::string RunDownloadJob(const DownloadJob& job) {
    const std::string folder = FolderName(job.folder);
    if (!MakeFolders(folder)) {
        const int error = errno;
        return "Cannot create the folder " + folder + ": " + ErrorText(error);
    }
    RemoveAbandonedTempFiles(job.folder, kPartFilePrefix);
    if (job.rangeBegin > job.rangeEnd)
        return {};
    HttpSession session(job.running, job.progress, job.http);
    Crawl crawl(job, session);
    // 64 bits, so that a range ending at the largest int still ends.
    for (int64_t n = job.rangeBegin; n <= job.rangeEnd && job.running; ++n) {
        const std::string number = FormatRangeNumber(static_cast<int>(n), job.padWidth);
        crawl.Run(Expand(job.addressPattern, job.rangeText, number),
                  Expand(job.fileNamePattern, job.rangeText, number));
    }
    return {};
}

std::string RunDownloadJob(const JobContext& context, const DownloadParameters& parameters,
                           DownloadProgress& progress, ActivityLog& log) {
    context.enterPhase(JobState::Downloading);
    return RunDownloadJob({.list = context.list,
                           .progress = progress,
                           .log = log,
                           .running = context.running,
                           .folder = parameters.folder,
                           .filter = parameters.filter,
                           .addressPattern = parameters.addressPattern,
                           .fileNamePattern = parameters.fileNamePattern,
                           .rangeText = parameters.rangeText,
                           .rangeBegin = parameters.rangeBegin,
                           .rangeEnd = parameters.rangeEnd,
                           .padWidth = parameters.padWidth,
                           .recurse = parameters.recurse,
                           .overwrite = parameters.overwrite});
}

} // namespace sorvane
