// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/staged_file.h"

#include "platform/move_file.h"
#include "platform/random_part.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sorvane {
namespace {

// Enough random names that only a folder under attack runs out of them.
constexpr int kNameAttempts = 16;
constexpr int kRandomDigits = 8;

// The first staging name that claim takes, tried in the order names gives them; absent, with
// errno telling why, when none could be taken. claim must fail with EEXIST for a name in use,
// so that the file under it stays as it is.
template <typename Claim>
std::optional<std::string> ClaimFreeName(const StagedFile::StagingNames& names, Claim claim) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = names(attempt == 0 ? std::string() : RandomPart(kRandomDigits));
        if (claim(name))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// Links an unnamed file to path: directly where the kernel lets the opener do that, else
// through its /proc entry.
bool LinkUnnamed(int fd, const std::string& path) {
    if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    const std::string procEntry = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, procEntry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void TakeOwnership(int fd, const FileStatus& like) {
    // Changing the owner clears set-user-ID bits, so the mode follows it. Either may be
    // refused to a process that is not privileged; the group alone is often still allowed.
    const bool owned = fchown(fd, like.owner, like.group) == 0 ||
                       fchown(fd, static_cast<uid_t>(-1), like.group) == 0;
    const bool moded = fchmod(fd, static_cast<mode_t>(like.mode)) == 0;
    (void)owned, (void)moded; // the new file is still sound with this process's defaults
}

} // namespace

std::optional<StagedFile> StagedFile::Create(const std::string& folder, StagingNames names) {
    const int fd = open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0)
        return StagedFile(fd, std::move(names), {});
    int named = -1;
    auto name = ClaimFreeName(names, [&](const std::string& path) {
        named = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return named >= 0;
    });
    if (!name)
        return std::nullopt;
    return StagedFile(named, std::move(names), std::move(*name));
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fd_(other.fd_), names_(std::move(other.names_)),
      stagingName_(std::exchange(other.stagingName_, {})), placed_(other.placed_) {
    other.fd_ = -1;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(names_, other.names_);
    std::swap(stagingName_, other.stagingName_);
    std::swap(placed_, other.placed_);
    return *this;
}

StagedFile::~StagedFile() {
    if (!stagingName_.empty() && !placed_)
        unlink(stagingName_.c_str());
    if (fd_ >= 0)
        close(fd_);
}

std::optional<int64_t> StagedFile::Size() const {
    const auto status = StatusOf(fd_);
    return status ? std::optional(status->size) : std::nullopt;
}

bool StagedFile::GiveName() {
    if (!stagingName_.empty())
        return true;
    auto name =
        ClaimFreeName(names_, [&](const std::string& path) { return LinkUnnamed(fd_, path); });
    if (!name)
        return false;
    stagingName_ = std::move(*name);
    return true;
}

bool StagedFile::Settle(const FileStatus& like) {
    if (placed_ || fsync(fd_) != 0)
        return false;
    TakeOwnership(fd_, like);
    return true;
}

bool StagedFile::Replace(const std::string& target, const FileStatus& like) {
    if (!Settle(like) || !GiveName())
        return false;
    if (std::rename(stagingName_.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(stagingName_.c_str());
        stagingName_.clear();
        errno = error;
        return false;
    }
    placed_ = true;
    return true;
}

bool StagedFile::Place(const std::string& target, const FileStatus& like) {
    if (!Settle(like))
        return false;
    if (stagingName_.empty()) {
        // An unnamed file is linked straight to its name, which fails on a name in use.
        placed_ = LinkUnnamed(fd_, target);
        return placed_;
    }
    switch (MoveNoReplace(stagingName_, target)) {
    case MoveResult::Moved:
        placed_ = true;
        return true;
    case MoveResult::TargetExists:
        errno = EEXIST;
        return false;
    case MoveResult::Failed:
        return false;
    }
    return false;
}

} // namespace sorvane
