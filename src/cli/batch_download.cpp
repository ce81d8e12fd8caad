// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "download/job_address.h"

namespace sorvane {
namespace {

constexpr OptionSpec kDownloadOptions[] = {{"--filter", true},
                                           {"--recurse", false},
                                           {"--overwrite", false},
                                           {"--json", false},
                                           {"--log", true}};

int RunDownload(const CommandLine& line) {
    const BatchOptions options = CommonOptions(line);
    const JobAddress address = NormaliseAddress(line.operands.front());
    BatchJob job;
    job.mode = JobMode::Download;
    job.makesFolder = true;
    // The two boxes as settings held in memory; no settings file is read or written.
    job.configure = [&](AppState& app) {
        app.settings.Download_Recurse = line.Has("--recurse") ? 1 : 0;
        app.settings.Download_Overwrite = line.Has("--overwrite") ? 1 : 0;
    };
    job.post = [&](JobWorker& worker, const std::string& folder) {
        worker.StartDownload(folder, address.fileNamePattern, options.filter,
                             address.addressPattern, address.range.rangeText,
                             address.range.rangeBegin, address.range.rangeEnd,
                             address.range.padWidth);
    };
    return RunBatchJob(options, job);
}

} // namespace

const SubCommand& DownloadCommand() {
    static const SubCommand command{"download", kDownloadOptions, "ADDRESS FOLDER", 2, RunDownload};
    return command;
}

} // namespace sorvane
