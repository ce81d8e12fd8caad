// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace sorvane {

// A file opened for reading, by descriptor, so that every look at it sees the same file
// even when its path is replaced meanwhile. Closed when the object goes.
class ReadOnlyFile {
public:
    // Absent when path cannot be opened or is not a regular file (a link counts as its target).
    static std::optional<ReadOnlyFile> Open(const std::string& path);
    // Takes over a descriptor open for reading.
    explicit ReadOnlyFile(int fd) : fd_(fd) {}
    ReadOnlyFile(ReadOnlyFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ~ReadOnlyFile();

    int Descriptor() const { return fd_; }

private:
    int fd_;
};

} // namespace sorvane
