// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_history.h"

#include "platform/file_name_pieces.h"
#include "platform/folder_listing.h"
#include "platform/local_time.h"
#include "platform/paths.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace sorvane {
namespace {

// Keeps a limited number of rename journals in one folder, with no index beside the file names
// themselves. A journal's name is built from the prefix, a UTC stamp and the process number, so
// sorting by name sorts by age. Asking for a new path first lists the runs and deletes the oldest,
// each with its redo record.
constexpr std::string_view kPrefix = "rename-";
constexpr std::string_view kSuffix = ".jsonl";
// Put before the whole journal name, giving "redo-rename-...", which no longer starts with
// kPrefix, so a redo record is not listed as a run.
constexpr std::string_view kRedoPrefix = "redo-";

// UTC with microseconds, so that names sort in the order the runs began.
std::string RunStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char fraction[16];
    // Padded to six digits, or text order would differ from time order: 1234 becomes "001234".
    std::snprintf(fraction, sizeof fraction, "%06lld", static_cast<long long>(micros % 1000000));
    return FormatTimeC(utc, "%Y%m%d-%H%M%S-") + fraction;
}

} // namespace

std::string UndoHistoryFolder() {
    // A relative HOME would put the journals wherever the program happens to run.
    const std::string base = XdgBaseFolder("XDG_STATE_HOME", "/.local/state");
    return base.starts_with('/') ? base + "/sorvane/" : std::string();
}

std::string NewRunJournalPath(const std::string& historyFolder) {
    const std::vector<std::string> runs = UndoHistory(historyFolder);
    // Leaves room for the new run: with 20 journals one goes, with 22 three go. Adding on the left
    // keeps the unsigned size from wrapping when there are fewer than 20.
    for (size_t i = 0; i + kUndoHistoryRuns <= runs.size(); ++i) {
        unlink(runs[i].c_str());
        unlink(RedoRecordPath(runs[i]).c_str());
    }
    return historyFolder + std::string(kPrefix) + RunStamp() + "-" + std::to_string(getpid()) +
           std::string(kSuffix);
}

std::string RedoRecordPath(const std::string& journal) {
    const std::string_view name = LastPathName(journal);
    return FolderPart(journal, name) + std::string(kRedoPrefix) + std::string(name);
}

std::vector<std::string> UndoHistory(const std::string& historyFolder) {
    std::vector<std::string> runs;
    const auto listing = FolderListing::Open(historyFolder);
    if (!listing)
        return runs;
    for (size_t index = 0; index < listing->Size(); ++index) {
        const std::string_view name = listing->Name(index);
        if (name.starts_with(kPrefix) && name.ends_with(kSuffix))
            runs.push_back(historyFolder + std::string(name));
    }
    return runs; // the listing is sorted by name, and names sort by time
}

} // namespace sorvane
