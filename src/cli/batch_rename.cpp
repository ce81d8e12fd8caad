// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "numbering/range_pattern.h"
#include "platform/paths.h"
#include "rename/undo_log.h"

#include <array>

namespace sorvane {
namespace {

constexpr OptionSpec kRenameOptions[] = {
    {"--filter", true},  {"--subfolders", false}, {"--lower", false}, {"--upper", false},
    {"--replace", true}, {"--with", true},        {"--number", true}, {"--sort", true},
    {"--apply", false},  {"--json", false},       {"--log", true},    {"--undo-log", true}};

// The entries of the window's sort-key list, in its order.
constexpr std::array<const char*, 5> kSortKeys = {"none", "name", "size", "created", "modified"};

std::optional<int> SortKeyIndex(const std::string& key) {
    for (size_t index = 0; index < kSortKeys.size(); ++index) {
        if (key == kSortKeys[index])
            return static_cast<int>(index);
    }
    return std::nullopt;
}

// The undo log may not lie where the job lists files: it would be renamed with them.
bool InsideSearchedFolder(const std::string& logFile, const BatchOptions& options) {
    const std::string folder = AbsoluteFolderForm(options.folder);
    const std::string logFolder = AbsoluteFolderForm(logFile + "/..");
    return logFolder == folder || (options.subfolders && logFolder.starts_with(folder + "/"));
}

int RunRename(const CommandLine& line) {
    if (line.Has("--with") && !line.Has("--replace"))
        return UsageError("option --with needs --replace");
    if (line.Has("--sort") && !line.Has("--number"))
        return UsageError("option --sort needs --number");
    const std::optional<int> sortKey = line.Has("--sort") ? SortKeyIndex(line.Value("--sort")) : 0;
    if (!sortKey)
        return UsageError("unknown sort key " + line.Value("--sort") +
                          " (none, name, size, created or modified)");
    const BatchOptions options = CommonOptions(line);
    std::shared_ptr<UndoLog> undoLog;
    if (line.Has("--undo-log")) {
        const std::string file = line.Value("--undo-log");
        if (!options.apply)
            return UsageError("option --undo-log needs --apply");
        if (file.empty() || InsideSearchedFolder(file, options))
            return UsageError("the undo log must lie outside the folder that is renamed");
        undoLog = UndoLog::Open(file);
        if (!undoLog)
            return UsageError("cannot write the undo log " + file);
    }
    const RangePattern pattern = ParseRangePattern(line.Value("--number"));
    BatchJob job;
    job.mode = JobMode::Rename;
    job.post = [&](JobWorker& worker, const std::string& folder) {
        worker.StartRename(folder, options.filter, line.Has("--lower"), line.Has("--upper"),
                           line.Has("--replace"), line.Value("--with"), line.Value("--replace"),
                           line.Has("--number"), *sortKey, pattern.prefix, pattern.suffix,
                           pattern.rangeBegin, pattern.padWidth, undoLog);
    };
    return RunBatchJob(options, job);
}

} // namespace

const SubCommand& RenameCommand() {
    static const SubCommand command{"rename", kRenameOptions, "FOLDER", 1, RunRename};
    return command;
}

} // namespace sorvane
