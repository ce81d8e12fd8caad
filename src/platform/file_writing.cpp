// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_writing.h"

#include <cerrno>
#include <unistd.h>

namespace sorvane {

// Both functions share one error that the caller holds and that keeps the first errno, so a run of
// writes and the final close can be checked once, at the end.
bool WriteAll(int fd, std::string_view data, uint64_t& size, int& error) {
    while (!data.empty() && error == 0) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        size += static_cast<uint64_t>(written);
        data.remove_prefix(static_cast<size_t>(written));
    }
    return error == 0;
}

bool CloseKeepingError(int& fd, int& error) {
    if (fd < 0)
        return error == 0;
    if (close(fd) != 0 && error == 0)
        error = errno;
    // Cleared even after a failed close, so a second call cannot close a number reused elsewhere.
    fd = -1;
    return error == 0;
}

} // namespace sorvane
