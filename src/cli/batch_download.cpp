// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "download/job_address.h"
#include "platform/paths.h"

namespace sorvane {
namespace {

constexpr OptionSpec kDownloadOptions[] = {
    {"--filter", true},     {"--recurse", false},   {"--overwrite", false},
    {"--json", false},      {"--log", true},        {"--retries", true},
    {"--parallel", true},   {"--same-host", false}, {"--no-same-host", false},
    {"--max-depth", true},  {"--no-parent", false}, {"--ignore-robots", false},
    {"--wait", true},       {"--limit-rate", true}, {"--mirror", false},
    {"--user-agent", true}, {"--header", true},     {"--referer", true},
    {"--cookies", true}};

// The choices the options give; the message of the first wrong value in error.
DownloadChoices ChoicesOf(const CommandLine& line, std::string& error) {
    DownloadChoices choices;
    TakeWholeNumber(line, {"--retries", 0, 100}, choices.retries, error);
    TakeWholeNumber(line, {"--parallel", 1, 64}, choices.parallel, error);
    TakeWholeNumber(line, {"--max-depth", 0, 1000000}, choices.maxDepth, error);
    if (line.Has("--wait") && error.empty()) {
        if (const auto wait = ParseWaitSeconds(line.Value("--wait")))
            choices.waitSeconds = *wait;
        else
            error = "option --wait takes a number of seconds";
    }
    if (line.Has("--limit-rate") && error.empty()) {
        if (const auto rate = ParseLimitRate(line.Value("--limit-rate")))
            choices.limitRate = *rate;
        else
            error = "option --limit-rate takes a rate such as 500K or 2M (bytes per second)";
    }
    for (const std::string& header : line.repeated.count("--header") != 0
                                         ? line.repeated.at("--header")
                                         : std::vector<std::string>{}) {
        if (!IsHeaderLine(header) && error.empty())
            error = "option --header takes \"Name: value\" on one line, not " + header;
        choices.headers.push_back(header);
    }
    const std::pair<const char*, const char*> oneLine[] = {{"--user-agent", "a name"},
                                                           {"--referer", "an address"}};
    for (const auto& [option, what] : oneLine) {
        if (!IsOneLine(line.Value(option)) && error.empty())
            error = std::string("option ") + option + " takes " + what + " on one line, not " +
                    line.Value(option);
    }
    if (line.Has("--cookies") && error.empty() && !IsReadable(line.Value("--cookies")))
        error = "cannot read the cookie file " + line.Value("--cookies");
    choices.sameHost = !line.Has("--no-same-host");
    choices.noParent = line.Has("--no-parent");
    choices.obeyRobots = !line.Has("--ignore-robots");
    choices.mirror = line.Has("--mirror");
    choices.userAgent = line.Value("--user-agent");
    choices.referer = line.Value("--referer");
    choices.cookieFile = line.Value("--cookies");
    return choices;
}

int RunDownload(const CommandLine& line) {
    std::string error;
    DownloadChoices choices = ChoicesOf(line, error);
    if (!error.empty())
        return UsageError(error);
    const BatchOptions options = CommonOptions(line);
    const JobAddress address = NormaliseAddress(line.operands.front());
    if (!address.problem.empty())
        return UsageError(address.problem);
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
                             address.range.padWidth, choices);
    };
    return RunBatchJob(options, job);
}

} // namespace

const SubCommand& DownloadCommand() {
    static const SubCommand command{"download", kDownloadOptions, "ADDRESS FOLDER", 2, RunDownload};
    return command;
}

} // namespace sorvane
