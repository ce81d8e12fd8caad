// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// What a file's status says about it.
struct FileStatus {
    int64_t size = 0;
    uint32_t mode = 0; // permission bits, with set-user-ID, set-group-ID and sticky
    uint32_t owner = 0;
    uint32_t group = 0;
};

// Up to count bytes from the start of the file open as fd; fewer when the file is shorter or
// cannot be read.
std::string ReadHead(int fd, size_t count);
// The whole file open as fd; absent when it is larger than limit bytes or cannot be read.
std::optional<std::string> ReadAll(int fd, size_t limit);
std::optional<FileStatus> StatusOf(int fd);
// Writes all of contents at fd's offset; false when any of it could not be written.
bool WriteAll(int fd, std::string_view contents);
// Puts fd's offset back at the start, for a reader that goes on from where it stands.
bool Rewind(int fd);

} // namespace sorvane
