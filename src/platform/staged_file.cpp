#include "platform/staged_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sorvane {
namespace {

int OpenNamed(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && unlink(path.c_str()) == 0)
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd;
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

std::optional<StagedFile> StagedFile::Create(const std::string& folder,
                                             const std::string& stagingName) {
    const int fd = open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0)
        return StagedFile(fd, stagingName, false);
    const int named = OpenNamed(stagingName);
    if (named < 0)
        return std::nullopt;
    return StagedFile(named, stagingName, true);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fd_(other.fd_), stagingName_(std::move(other.stagingName_)), named_(other.named_),
      placed_(other.placed_) {
    other.fd_ = -1;
    other.named_ = false;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(stagingName_, other.stagingName_);
    std::swap(named_, other.named_);
    std::swap(placed_, other.placed_);
    return *this;
}

StagedFile::~StagedFile() {
    if (named_ && !placed_)
        unlink(stagingName_.c_str());
    if (fd_ >= 0)
        close(fd_);
}

std::optional<int64_t> StagedFile::Size() const {
    const auto status = StatusOf(fd_);
    return status ? std::optional(status->size) : std::nullopt;
}

bool StagedFile::GiveName() {
    if (named_)
        return true;
    if (!LinkUnnamed(fd_, stagingName_)) {
        // A name left by a crash of an earlier run: this file is what belongs there now.
        if (errno != EEXIST || unlink(stagingName_.c_str()) != 0 || !LinkUnnamed(fd_, stagingName_))
            return false;
    }
    named_ = true;
    return true;
}

bool StagedFile::Replace(const std::string& target, const FileStatus& like) {
    if (placed_ || fsync(fd_) != 0)
        return false;
    TakeOwnership(fd_, like);
    if (!GiveName())
        return false;
    if (std::rename(stagingName_.c_str(), target.c_str()) != 0) {
        unlink(stagingName_.c_str());
        named_ = false;
        return false;
    }
    placed_ = true;
    return true;
}

} // namespace sorvane
