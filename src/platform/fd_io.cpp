// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fd_io.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Reads count bytes at offset into buffer, or as many as the file has there.
size_t ReadAt(int fd, char* buffer, size_t count, off_t offset) {
    // pread may return fewer bytes than asked, hence the loop. It also leaves fd's offset alone,
    // so ReadHead and ReadAll do not disturb whoever reads or writes there next.
    size_t done = 0;
    while (done < count) {
        const ssize_t got =
            pread(fd, buffer + done, count - done, offset + static_cast<off_t>(done));
        // 0 is the end of the file and -1 an error; callers see either one only as a short count.
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

} // namespace

std::optional<FileStatus> StatusOf(int fd) {
    struct stat facts {};
    if (fstat(fd, &facts) != 0)
        return std::nullopt;
    // The mask drops the file type bits that st_mode also carries.
    return FileStatus{static_cast<int64_t>(facts.st_size), facts.st_mode & 07777u, facts.st_uid,
                      facts.st_gid};
}

std::string ReadHead(int fd, size_t count) {
    std::string head(count, '\0');
    head.resize(ReadAt(fd, head.data(), count, 0));
    return head;
}

std::optional<std::string> ReadAll(int fd, size_t limit) {
    const auto status = StatusOf(fd);
    // Checked before the buffer is made, so the limit bounds the memory too.
    if (!status || static_cast<uint64_t>(status->size) > limit)
        return std::nullopt;
    std::string contents(static_cast<size_t>(status->size), '\0');
    // A file that shrank after StatusOf gives a short count and is refused.
    if (ReadAt(fd, contents.data(), contents.size(), 0) != contents.size())
        return std::nullopt;
    return contents;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(fd, contents.data(), contents.size());
        if (written <= 0)
            return false;
        // write may take only a part; the next round goes on with the rest.
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool Rewind(int fd) {
    return lseek(fd, 0, SEEK_SET) == 0;
}

} // namespace sorvane
