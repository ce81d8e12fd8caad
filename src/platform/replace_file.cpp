// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replace_file.h"

#include "platform/fd_io.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sorvane {

// Writes under a name made of path and the process id, and renames only after the write, sync and
// close have all succeeded.
bool ReplaceFile(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".new-" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // Synced before the rename, so that a crash cannot leave path naming unwritten data.
    const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

} // namespace sorvane
