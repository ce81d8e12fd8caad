// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_identity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorvane {

// One rename as the undo log keeps it: the paths before and after, and the identity of the
// file that took the new path, so that a file replaced since is never moved back.
struct UndoEntry {
    std::string from;
    std::string to;
    FileIdentity identity;
};

// A file of JSON lines, one per rename, each written and made durable before its move, so
// that a job killed at any instant leaves every renamed file findable. A line whose move
// never happened is harmless: an undo finds the file still under its old name.
class UndoLog {
public:
    // Opens path for appending, creating it; null when it cannot be written.
    static std::unique_ptr<UndoLog> Open(const std::string& path);
    // A log that is created at path (and its folder with it) only at the first record, so
    // that a run which renames nothing leaves no file.
    static std::unique_ptr<UndoLog> Deferred(const std::string& path);
    UndoLog(const UndoLog&) = delete;
    UndoLog& operator=(const UndoLog&) = delete;
    ~UndoLog();

    // Appends the lines of moves that are about to happen and waits until they are on the
    // disk. 0, or the error number when they could not all be written.
    int RecordAhead(const std::vector<UndoEntry>& entries);

    const std::string& Path() const { return path_; }

private:
    UndoLog(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_; // -1 until a deferred log is created
    std::string path_;
};

std::string UndoLine(const UndoEntry& entry); // without the line end

// Why ParseUndoLine refused a line, in words for a row's reason.
inline constexpr std::string_view kNotAnUndoEntry = "Not an undo entry: left alone";
inline constexpr std::string_view kUndoLeavesTheFolder =
    "Its old and new names are not full paths in one folder: a rename never moves a file out "
    "of its folder, so nothing is moved";
// The entry of a line; absent when it is none, with refusal (when given) set to one of the
// texts above; the second names the file that keeps its name. A rename never leaves its folder, so
// an entry whose paths are relative or name two folders is refused: a journal written by another
// hand is never followed out of the folder.
std::optional<UndoEntry> ParseUndoLine(std::string_view line, std::string* refusal = nullptr);

enum class UndoOutcome {
    Restored,      // the file has its old name again
    AlreadyBack,   // the file has its old name: restored before, or never moved
    Gone,          // nothing is at the new path any more
    Replaced,      // another file stands at the new path
    OriginalTaken, // a file has the old name now
    Failed,        // the move back failed for another reason
};

} // namespace sorvane
