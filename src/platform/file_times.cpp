// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace sorvane {

// One timespec with zero nanoseconds serves as both access and modification time, so any fraction
// of a second is dropped.
bool SetFileTime(const std::string& path, int64_t seconds) {
    const timespec when{static_cast<time_t>(seconds), 0};
    const timespec times[2] = {when, when};
    return utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace sorvane
