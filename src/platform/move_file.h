#pragma once

#include <string>

namespace sorvane {

enum class MoveResult { Moved, TargetExists, Failed };

// Gives the file at from the path to, but never replaces a file that is already there, also
// one that another program creates a moment before: renameat2 with RENAME_NOREPLACE, else a
// hard link then unlink, else (across file systems) a copy that is linked into place. On
// anything but Moved both paths are as they were.
MoveResult MoveNoReplace(const std::string& from, const std::string& to);

} // namespace sorvane
