// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

enum class MoveResult { Moved, TargetExists, Failed };

// Gives the file at from the path to, but never replaces a file that is already there, also
// one that another program creates a moment before: renameat2 with RENAME_NOREPLACE, else a
// hard link then unlink, else (across file systems) a copy that is linked into place. On
// anything but Moved both paths are as they were.
MoveResult MoveNoReplace(const std::string& from, const std::string& to);

// The same move between two names of one folder. The folder stays open from one move to the
// next while it is the same, so that each move looks up only the two names: a batch of
// renames in a folder then costs the kernel far less than with full paths.
class FolderMoves {
public:
    FolderMoves() = default;
    FolderMoves(const FolderMoves&) = delete;
    FolderMoves& operator=(const FolderMoves&) = delete;
    ~FolderMoves();

    // folder ends with "/"; the names hold no "/".
    MoveResult Move(const std::string& folder, const std::string& fromName,
                    const std::string& toName);

    // The open folder, for other lookups of names in it; -1 when it cannot be opened.
    int Folder(const std::string& folder);

private:
    std::string folder_;
    int fd_ = -1;
};

} // namespace sorvane
