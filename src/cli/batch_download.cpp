// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "download/checksums.h"
#include "download/job_address.h"
#include "platform/paths.h"

#include <fstream>
#include <iostream>

namespace sorvane {
namespace {

// Turns a parsed download command line into one posted job. ChoicesOf gathers the option values
// and RunDownload splits the address operand with NormaliseAddress. RunBatchJob is then handed two
// callbacks, one for the recurse and overwrite settings, one that starts the download. A single
// error string runs through the checks, each of which does nothing to it once it is set, so the
// first message stands and RunDownload stops on it before a job exists. In the table, true marks
// an option that takes a value.
constexpr OptionSpec kDownloadOptions[] = {
    {"--filter", true},        {"--recurse", false},
    {"--overwrite", false},    {"--json", false},
    {"--log", true},           {"--retries", true},
    {"--parallel", true},      {"--same-host", false},
    {"--no-same-host", false}, {"--max-depth", true},
    {"--no-parent", false},    {"--ignore-robots", false},
    {"--wait", true},          {"--limit-rate", true},
    {"--mirror", false},       {"--user-agent", true},
    {"--header", true},        {"--referer", true},
    {"--cookies", true},       {"--name", true},
    {"--list", true},          {"--accept", true},
    {"--reject", true},        {"--keep-pages", false},
    {"--follow-pages", false}, {"--content-disposition", false},
    {"--newer-only", false},   {"--remote-time", false},
    {"--checksum", true},      {"--checksums", true}};

// The addresses of a list, one a line; blank lines and lines that begin with "#" are passed
// over. Each must be an address a job can walk: the first that is not leaves its line's
// number and reason in error.
std::vector<std::string> ListedAddresses(std::istream& in, const std::string& listName,
                                         std::string& error) {
    std::vector<std::string> addresses;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the list itself.
        ++number;
        // A list with CRLF line ends leaves a carriage return here, which the trimming of spaces
        // and tabs below would keep as part of the address.
        if (line.ends_with('\r'))
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        // The npos test has to come first, as it keeps a blank line from being indexed out of
        // range.
        if (start == std::string::npos || line[start] == '#')
            continue;
        // Cuts from the first to the last character that is no space or tab: for "  ab " start is
        // 2 and the last is at 3, so 3 + 1 - 2 = 2 characters are kept.
        line = line.substr(start, line.find_last_not_of(" \t") + 1 - start);
        // Only the problem is used here; the list keeps the trimmed text, not the normalised
        // parts. One wrong line drops the whole list, addresses already accepted included.
        if (const std::string problem = NormaliseAddress(line).problem; !problem.empty()) {
            error = listName + ", line " + std::to_string(number) + ": " + problem;
            return {};
        }
        addresses.push_back(std::move(line));
    }
    return addresses;
}

// The list --list names ("-": standard input).
std::vector<std::string> ReadList(const std::string& file, std::string& error) {
    if (file == "-")
        return ListedAddresses(std::cin, "standard input", error);
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the list of addresses " + file;
        return {};
    }
    return ListedAddresses(in, file, error);
}

// The choices the options give; the message of the first wrong value in error.
DownloadChoices ChoicesOf(const CommandLine& line, std::string& error) {
    DownloadChoices choices;
    // An absent option leaves the default of DownloadChoices in place. A value outside the bounds
    // sets error instead: --parallel 65 is refused because the highest is 64.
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
    // Value would give only the last --header, so the full list is taken from repeated. The lookup
    // is guarded by count because at throws for a missing name.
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
    // On unless --no-same-host is given. --same-host only spells out the default, so with both on
    // the line --no-same-host wins in either order.
    choices.sameHost = !line.Has("--no-same-host");
    choices.noParent = line.Has("--no-parent");
    choices.obeyRobots = !line.Has("--ignore-robots");
    choices.mirror = line.Has("--mirror");
    choices.userAgent = line.Value("--user-agent");
    choices.referer = line.Value("--referer");
    choices.cookieFile = line.Value("--cookies");
    choices.namePattern = line.Value("--name");
    // Pairing each option with a pointer to its list lets one loop body fill both. Value returns
    // the last of a repeated option, so a second --accept replaces the first rather than adding to
    // it.
    for (const auto& [option, list] : {std::pair{"--accept", &choices.keep.accept},
                                       std::pair{"--reject", &choices.keep.reject}}) {
        if (!line.Has(option) || !error.empty())
            continue;
        if (auto extensions = ParseExtensionList(line.Value(option)))
            *list = std::move(*extensions);
        else
            error = std::string("option ") + option + " takes extensions such as jpg,png, not " +
                    line.Value(option);
    }
    choices.keep.keepPages = line.Has("--keep-pages");
    choices.keep.followPages = line.Has("--follow-pages");
    choices.contentDisposition = line.Has("--content-disposition");
    choices.newerOnly = line.Has("--newer-only");
    choices.remoteTime = line.Has("--remote-time");
    if (line.Has("--checksum") && error.empty()) {
        if (auto digest = ParseSha256Choice(line.Value("--checksum")))
            choices.sha256 = std::move(*digest);
        else
            error = "option --checksum takes sha256= and 64 hexadecimal digits, not " +
                    line.Value("--checksum");
    }
    choices.checksumList = line.Value("--checksums");
    // A value with "://" in it is taken for an address and passed on unchecked; anything else is a
    // local file, which must be readable now so that a wrong path ends as a usage error before the
    // job starts.
    if (line.Has("--checksums") && error.empty() &&
        choices.checksumList.find("://") == std::string::npos && !IsReadable(choices.checksumList))
        error = "cannot read the checksum list " + choices.checksumList;
    // Read after the other options are checked, so standard input is not consumed when one of them
    // is already wrong.
    if (line.Has("--list") && error.empty())
        choices.listedAddresses = ReadList(line.Value("--list"), error);
    return choices;
}

int RunDownload(const CommandLine& line) {
    std::string error;
    DownloadChoices choices = ChoicesOf(line, error);
    if (!error.empty())
        return UsageError(error);
    // With a list, the address before the folder may be left out.
    if (line.operands.size() < 2 && !line.Has("--list"))
        return UsageError("download needs ADDRESS FOLDER, or --list FILE and FOLDER");
    const BatchOptions options = CommonOptions(line);
    // With two operands the first is the address and the last the folder. A lone operand is the
    // folder, as CommonOptions takes the last one, so it must not be read as an address too.
    const JobAddress address =
        NormaliseAddress(line.operands.size() == 2 ? line.operands.front() : "");
    if (!address.problem.empty())
        return UsageError(address.problem);
    // One digest can match only one file, so an address that stands for several, say a glob that
    // counts 10, is refused. --list is refused as well, even if it names a single address.
    if (!choices.sha256.empty() && (address.glob.Count() != 1 || line.Has("--list")))
        return UsageError("option --checksum is for a single address; --checksums names the "
                          "digests of a series");
    BatchJob job;
    job.mode = JobMode::Download;
    job.makesFolder = true;
    // The two boxes as settings held in memory; no settings file is read or written.
    job.configure = [&](AppState& app) {
        // RunBatchJob calls this after it has copied options.settings into app; set any earlier,
        // these two values would be overwritten by that copy.
        app.settings.Download_Recurse = line.Has("--recurse") ? 1 : 0;
        app.settings.Download_Overwrite = line.Has("--overwrite") ? 1 : 0;
    };
    // Captures the locals by reference, which holds because RunBatchJob calls the starter itself
    // and does not return before the job has ended or failed.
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
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const SubCommand command{"download", kDownloadOptions, "ADDRESS FOLDER",
                                    2,          RunDownload,      1};
    return command;
}

} // namespace sorvane
