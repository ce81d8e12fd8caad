// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/temp_file.h"

#include "platform/file_writing.h"
#include "platform/folder_listing.h"
#include "platform/random_part.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sorvane {
namespace {

// The process id in a name prefix + pid + "-" + random; 0 when the name is not of that form.
pid_t OwnerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix))
        return 0;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // With prefix "tmp-", "tmp-4711-ab" gives 4711 and stops at "-", while "tmp-4711" reaches the
    // end, which must be ruled out before *end is read.
    if (error != std::errc() || end == name.data() || end == name.data() + name.size() ||
        *end != '-')
        return 0;
    return pid;
}

// Signal 0 only probes and delivers nothing. A process of another user fails with EPERM instead of
// ESRCH and so counts as running.
bool ProcessHasEnded(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::optional<TempFile> TempFile::Create(const std::string& folder, const std::string& prefix) {
    const std::string stem = folder + prefix + std::to_string(getpid()) + "-";
    // A clash with another file of the same random name is possible, so try a few names.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = stem + RandomPart(16);
        // O_EXCL turns a name in use into EEXIST, so another file is never opened and the loop
        // draws a new name.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return TempFile(std::move(path), fd);
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), size_(other.size_), error_(other.error_) {
    // Emptied explicitly, as a moved-from string may keep its text and the other object's
    // destructor would then unlink the file this one now owns.
    other.path_.clear();
    other.fd_ = -1;
}

TempFile::~TempFile() {
    if (fd_ >= 0)
        close(fd_);
    if (!path_.empty())
        unlink(path_.c_str());
}

bool TempFile::Write(std::string_view data) {
    return WriteAll(fd_, data, size_, error_);
}

bool TempFile::Close() {
    return CloseKeepingError(fd_, error_);
}

// A failed write or close does not stop the move, so callers check Close or Error first. Unless
// the result is Moved, path_ stays set and the destructor removes the temporary file.
MoveResult TempFile::MoveTo(const std::string& target) {
    Close();
    const MoveResult result = MoveNoReplace(path_, target);
    if (result == MoveResult::Moved)
        path_.clear();
    return result;
}

bool TempFile::ReplaceTo(const std::string& target) {
    Close();
    if (std::rename(path_.c_str(), target.c_str()) != 0)
        return false;
    // The old name is gone; clearing it leaves the destructor nothing to unlink.
    path_.clear();
    return true;
}

void RemoveAbandonedTempFiles(const std::string& folder, const std::string& prefix) {
    const auto listing = FolderListing::Open(folder);
    if (!listing)
        return;
    for (size_t index = 0; index < listing->Size(); ++index) {
        const std::string_view name = listing->Name(index);
        const pid_t owner = OwnerOf(name, prefix);
        // The test for a positive id comes first because kill takes 0 and negative numbers as
        // process groups, and "-5-" after the prefix parses as -5.
        if (owner > 0 && owner != getpid() && ProcessHasEnded(owner))
            unlink((folder + std::string(name)).c_str());
    }
}

} // namespace sorvane
