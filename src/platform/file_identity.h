// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace sorvane {

// The identity of a file: its inode, and its birth time where the file system records one,
// since a file made after another was deleted often gets the same inode number.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::optional<std::pair<int64_t, uint32_t>> born; // seconds, nanoseconds

    bool operator==(const FileIdentity&) const = default;
};

// The identity in what statx told with at least STATX_INO and STATX_BTIME asked.
FileIdentity IdentityFrom(const struct statx& info);

// The identity of the file at path (not following a link); absent when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

} // namespace sorvane
