// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_runs.h"

#include "platform/file_name_pieces.h"
#include "platform/path_status.h"
#include "rename/undo_history.h"
#include "rename/undo_log.h"
#include "rename/undo_run.h"

#include <set>
#include <sys/stat.h>

namespace sorvane {
namespace {

// A journal whose time cannot be read gets 0 and its run stays in the list.
int64_t ModifiedTime(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<int64_t>(status.st_mtime) : 0;
}

// A ring of renames gives one file several entries; it counts once.
size_t FilesOf(const std::vector<UndoEntry>& entries) {
    // A file that was parked and then given its new name has two entries with one device and
    // inode, so it adds one.
    std::set<std::pair<uint64_t, uint64_t>> files;
    for (const UndoEntry& entry : entries)
        files.emplace(entry.identity.device, entry.identity.inode);
    return files.size();
}

// "/a/b/c.jpg" gives "/a/b", while "/c.jpg" keeps "/", which would otherwise become empty.
std::string FolderOf(const std::string& path) {
    std::string folder(FolderPart(path, LastPathName(path)));
    if (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    return folder;
}

} // namespace

// The identity is read anew at the restored path, and a file no longer found there is left out.
bool WriteRedoRecord(const std::string& record, const std::vector<UndoResult>& results) {
    std::vector<UndoEntry> moves;
    for (const UndoResult& result : results) {
        if (result.outcome != UndoOutcome::Restored)
            continue;
        if (const auto identity = IdentityOf(result.to))
            moves.push_back({result.from, result.to, *identity});
    }
    // Opening the log would create it, and UndoRunSummaries takes the mere existence of a record
    // as a sign that the run was undone.
    if (moves.empty())
        return true;
    const auto log = UndoLog::Open(record);
    return log && log->RecordAhead(moves) == 0;
}

std::vector<UndoRunSummary> UndoRunSummaries(const std::string& historyFolder) {
    std::vector<UndoRunSummary> runs;
    for (std::string& journal : UndoHistory(historyFolder)) {
        const UndoLogContents contents = ReadUndoLog(journal);
        // Also guards the front() below, which needs at least one entry. Refused lines alone do
        // not drop a run that has entries.
        if (!contents.problem.empty() || contents.entries.empty())
            continue;
        UndoRunSummary run;
        run.folder = FolderOf(contents.entries.front().from);
        run.time = ModifiedTime(journal);
        run.files = FilesOf(contents.entries);
        run.undone = StatusOf(RedoRecordPath(journal)).exists;
        // Moved last, since the time and the record's path are read from journal above.
        run.journal = std::move(journal);
        runs.push_back(std::move(run));
    }
    return runs;
}

bool RunIsIn(const UndoRunSummary& run, std::string_view folder, bool subfolders) {
    // run.folder has no "/" at its end, so "/photos/" must become "/photos" to compare equal.
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.remove_suffix(1);
    if (run.folder == folder)
        return true;
    // The "/" after the prefix keeps a mere likeness of names out: "/photos" takes in
    // "/photos/2024" but not "/photosets". The size test comes first so that the index stays
    // within the text.
    return subfolders && run.folder.starts_with(folder) && run.folder.size() > folder.size() &&
           run.folder[folder.size()] == '/';
}

} // namespace sorvane
