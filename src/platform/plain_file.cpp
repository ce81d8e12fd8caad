// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plain_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {

int OpenPlainFile(const std::string& path, bool create) {
    // A pipe put there must not keep the open waiting for a writer, nor a terminal become
    // the program's.
    const int flags =
        O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = open(path.c_str(), flags, 0644);
    if (fd < 0)
        return -1;
    struct stat facts {};
    int error = 0;
    if (fstat(fd, &facts) != 0)
        error = errno;
    else if (!S_ISREG(facts.st_mode) || facts.st_nlink != 1)
        error = ELOOP;
    if (error == 0)
        return fd;
    close(fd);
    errno = error;
    return -1;
}

} // namespace sorvane
