#pragma once

#include "platform/fd_io.h"

#include <optional>
#include <string>

namespace sorvane {

// A new file written in a folder without a name of its own, so that nothing is left behind
// when it is dropped, also not by a crash: it gets a name only when it takes another file's
// place. Where the file system cannot make unnamed files it is made under the staging name
// at once and removed when dropped.
class StagedFile {
public:
    // stagingName: the path in folder the file holds for the moment between being named and
    // taking its place. A file already under that name is replaced.
    static std::optional<StagedFile> Create(const std::string& folder,
                                            const std::string& stagingName);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    ~StagedFile(); // drops the file unless it has taken its place

    // Open for reading and writing.
    int Descriptor() const { return fd_; }
    std::optional<int64_t> Size() const;

    // Makes the written file durable, gives it like's permission bits (and its owner and
    // group as far as this process may), names it with the staging name and renames it over
    // target in one step, so that target holds the old file or the new one at every instant.
    // On false target is as it was and the staging name is free again.
    bool Replace(const std::string& target, const FileStatus& like);

private:
    StagedFile(int fd, std::string stagingName, bool named)
        : fd_(fd), stagingName_(std::move(stagingName)), named_(named) {}

    bool GiveName();

    int fd_;
    std::string stagingName_;
    bool named_;          // the file is reachable under stagingName_
    bool placed_ = false; // it has taken its target's place
};

} // namespace sorvane
