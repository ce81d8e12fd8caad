// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/fd_io.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// A new file written in a folder without a name of its own, so that nothing is left behind
// when it is dropped, also not by a crash: it gets a name only when it takes another file's
// place. Where the file system cannot make unnamed files it is made under the staging name
// at once and removed when dropped. A file that is already under a staging name is never
// touched: it may be the user's own.
class StagedFile {
public:
    // The path in the folder the file holds for the moment between being named and taking its
    // place. Asked first with an empty random part; when a file has that name, with random
    // parts until one is free.
    using StagingNames = std::function<std::string(std::string_view randomPart)>;

    // Absent, with errno telling why, when the file cannot be made.
    static std::optional<StagedFile> Create(const std::string& folder, StagingNames names);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    ~StagedFile(); // drops the file unless it has taken its place

    // Open for reading and writing.
    int Descriptor() const { return fd_; }
    std::optional<int64_t> Size() const;

    // Makes the written file durable, gives it like's permission bits (and its owner and
    // group as far as this process may), names it with the staging name and renames it over
    // target in one step, so that target holds the old file or the new one at every instant.
    // On false target is as it was, the staging name is free again and errno tells why.
    bool Replace(const std::string& target, const FileStatus& like);

    // Makes the written file durable, gives it like's permission bits, and names it target,
    // which must be free: a file already there, also one made a moment before, stays as it is
    // and the call fails with errno EEXIST.
    bool Place(const std::string& target, const FileStatus& like);

private:
    StagedFile(int fd, StagingNames names, std::string stagingName)
        : fd_(fd), names_(std::move(names)), stagingName_(std::move(stagingName)) {}

    bool GiveName();
    // Makes the written file durable with like's owner and mode, before it takes a name.
    bool Settle(const FileStatus& like);

    int fd_;
    StagingNames names_;
    std::string stagingName_; // where this object made the file reachable; empty while it is not
    bool placed_ = false;     // it has taken its target's place
};

} // namespace sorvane
