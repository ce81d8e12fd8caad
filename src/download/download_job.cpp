// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_job.h"

#include "download/checksum_source.h"
#include "download/crawl.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/temp_file.h"

#include <algorithm>
#include <cerrno>

namespace sorvane {
namespace {

// Starts from a copy of job.http, so options not assigned below keep the values the job brought.
HttpOptions HttpOptionsOf(const DownloadJob& job) {
    HttpOptions options = job.http;
    const DownloadChoices& choices = job.choices;
    // A parallel of 0 or less becomes 1, so the session is never asked for no transfers at all.
    options.parallel = std::max(1, choices.parallel);
    options.limitRate = choices.limitRate;
    options.userAgent = choices.userAgent;
    options.headers = choices.headers;
    options.referer = choices.referer;
    options.cookieFile = choices.cookieFile;
    return options;
}

// The save folder as a message names it: without its trailing "/", unless it is the root.
std::string FolderName(const std::string& folder) {
    // "/srv/files/" becomes "/srv/files", while "/" is kept, since cutting it would leave an empty
    // name.
    return folder.size() > 1 && folder.ends_with('/') ? folder.substr(0, folder.size() - 1)
                                                      : folder;
}

} // namespace

std::string RunDownloadJob(const DownloadJob& job) {
    const std::string folder = FolderName(job.folder);
    if (!MakeFolders(folder)) {
        // errno is copied first because building the message allocates strings, which may change
        // it.
        const int error = errno;
        return "Cannot create the folder " + folder + ": " + ErrorText(error);
    }
    RemoveAbandonedTempFiles(job.folder, kPartFilePrefix);
    // A range such as 5 to 3 holds no address. That counts as a job that ran, so the result is
    // empty, though the folder has been made by then.
    if (job.rangeBegin > job.rangeEnd)
        return {};
    HttpSession session(job.running, job.progress, HttpOptionsOf(job));
    if (job.choices.checksumList.empty()) {
        Crawl(job, session).Run();
        return {};
    }
    std::string problem;
    // The list is loaded before the crawl starts, through the same session, so that the digests
    // are known before the first file is placed. Without the list nothing is fetched.
    const auto checksums = LoadChecksumList(job.choices.checksumList, session, problem);
    // A load that fails because the job was stopped is no problem to report, so the text is empty
    // then.
    if (!checksums)
        return job.running ? problem : std::string();
    // The job is const, so a copy carries the pointer to the list. The pointer aims into the local
    // checksums, which outlives the temporary Crawl below; the copy's references still reach the
    // same list, log and run flag.
    DownloadJob checked = job;
    checked.checksums = &*checksums;
    Crawl(checked, session).Run();
    return {};
}

std::string RunDownloadJob(const JobContext& context, const DownloadParameters& parameters,
                           DownloadProgress& progress, ActivityLog& log) {
    context.enterPhase(JobState::Downloading);
    // http and checksums are not named, so they take their defaults; the other overload sets
    // checksums when a list is chosen.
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
                           .overwrite = parameters.overwrite,
                           .choices = parameters.choices});
}

} // namespace sorvane
