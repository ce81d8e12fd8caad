// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"

namespace sorvane {
namespace {

// Defines the find sub-command: RunFind refuses clashing output options, then has RunBatchJob
// start the search through a callback. The other filters travel in the settings that CommonOptions
// fills.
constexpr OptionSpec kFindOptions[] = {
    {"--filter", true}, {"--subfolders", false}, {"--skip-hidden", false},
    {"--json", false},  {"--log", true},         {"--files-from", true},
    {"-0", false},      {"--paths", false},      {"--print0", false},
    {"--regex", true}};

int RunFind(const CommandLine& line) {
    // Both forms go to standard output, and PrintResults prefers JSON, so the paths asked for
    // would be dropped without a word.
    if ((line.Has("--paths") || line.Has("--print0")) && line.Has("--json"))
        return UsageError("options --paths and --print0 exclude --json");
    BatchJob job;
    job.mode = JobMode::Find;
    job.post = [&](JobWorker& worker, const std::string& folder) {
        worker.StartFind(folder, line.Value("--filter"), line.Has("--skip-hidden"));
    };
    return RunBatchJob(CommonOptions(line), job);
}

} // namespace

const SubCommand& FindCommand() {
    static const SubCommand command{"find", kFindOptions, "FOLDER", 1, RunFind, SIZE_MAX, true};
    return command;
}

} // namespace sorvane
