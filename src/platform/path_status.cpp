// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_status.h"

#include <sys/stat.h>

namespace sorvane {

// Looks at the name itself first, so that a broken link counts as existing, then through a link at
// its target. Size and time stay 0 for anything but a regular file.
PathStatus StatusOf(const std::string& path) {
    PathStatus status;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return status;
    status.exists = true;
    if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0)
        return status;
    status.regularFile = S_ISREG(info.st_mode);
    status.size = status.regularFile ? static_cast<uint64_t>(info.st_size) : 0;
    status.modified = status.regularFile ? static_cast<int64_t>(info.st_mtime) : 0;
    return status;
}

} // namespace sorvane
