// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/image_size.h"

#include "imaging/image_facts.h"
#include "imaging/imaging_runtime.h"

#include <fcntl.h>
#include <unistd.h>

namespace sorvane {

bool ReadImageSize(const char* path, int* width, int* height) {
    if (!StartImaging())
        return false;
    // Non-blocking, so that a named pipe listed among the files cannot hold the job.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const std::optional<ImageFacts> facts = ReadImageFacts(fd);
    close(fd);
    if (!facts)
        return false;
    *width = facts->width;
    *height = facts->height;
    return true;
}

} // namespace sorvane
