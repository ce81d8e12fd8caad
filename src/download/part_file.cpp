// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/part_file.h"

#include "download/download_job.h"
#include "platform/file_writing.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// The part's name in the folder: a hash of the address, so that the next job finds it.
std::string PartName(std::string_view address) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : address) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kPartFilePrefix) + hex;
}

std::string SideFileOf(const std::string& path) {
    return path + ".address";
}

} // namespace

std::optional<PartFile> PartFile::Open(const std::string& folder, const std::string& address) {
    const std::string path = folder + PartName(address);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return std::nullopt;
    }
    PartFile part(path, address, fd);
    if (!part.Load())
        return std::nullopt;
    return part;
}

// The bytes count only when the side file names the same address and a validator. A new,
// empty part has nothing to resume and needs no look at a side file.
bool PartFile::Load() {
    struct stat facts {};
    if (fstat(fd_, &facts) != 0)
        return false;
    if (facts.st_size == 0)
        return true;
    std::ifstream side(SideFileOf(path_));
    std::string address;
    if (side && std::getline(side, address) && address == address_ &&
        std::getline(side, validator_) && !validator_.empty()) {
        size_ = static_cast<uint64_t>(facts.st_size);
        sideWritten_ = true;
        return lseek(fd_, 0, SEEK_END) >= 0;
    }
    validator_.clear();
    size_ = static_cast<uint64_t>(facts.st_size);
    unlink(SideFileOf(path_).c_str()); // whatever stands there went with the bytes
    return Begin(0, {});
}

PartFile::PartFile(PartFile&& other) noexcept
    : path_(std::move(other.path_)), address_(std::move(other.address_)), fd_(other.fd_),
      size_(other.size_), validator_(std::move(other.validator_)), sideWritten_(other.sideWritten_),
      error_(other.error_) {
    other.path_.clear();
    other.fd_ = -1;
}

PartFile::~PartFile() {
    if (fd_ >= 0)
        close(fd_);
}

bool PartFile::Begin(uint64_t offset, const std::string& validator) {
    if (offset < size_) {
        if (ftruncate(fd_, static_cast<off_t>(offset)) != 0 ||
            lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
            error_ = errno;
            return false;
        }
        size_ = offset;
    }
    if (sideWritten_ && validator != validator_)
        RemoveSideFile();
    validator_ = validator;
    NoteWhenWorthKeeping();
    return true;
}

// The side file is written once the part is large enough to be worth resuming, so that a
// series of small files costs no second file each.
void PartFile::NoteWhenWorthKeeping() {
    if (sideWritten_ || validator_.empty() || size_ < kWorthResuming)
        return;
    std::ofstream side(SideFileOf(path_), std::ios::trunc);
    side << address_ << '\n' << validator_ << '\n';
    side.flush();
    sideWritten_ = static_cast<bool>(side);
}

bool PartFile::Write(std::string_view data) {
    if (!WriteAll(fd_, data, size_, error_))
        return false;
    NoteWhenWorthKeeping();
    return true;
}

bool PartFile::Close() {
    return CloseKeepingError(fd_, error_);
}

MoveResult PartFile::MoveTo(const std::string& target) {
    Close();
    const MoveResult result = MoveNoReplace(path_, target);
    if (result == MoveResult::Moved) {
        RemoveSideFile();
        path_.clear();
    }
    return result;
}

bool PartFile::ReplaceTo(const std::string& target) {
    Close();
    if (std::rename(path_.c_str(), target.c_str()) != 0)
        return false;
    RemoveSideFile();
    path_.clear();
    return true;
}

void PartFile::Discard() {
    Close();
    if (path_.empty())
        return;
    RemoveSideFile();
    unlink(path_.c_str());
    path_.clear();
}

void PartFile::RemoveSideFile() {
    if (sideWritten_)
        unlink(SideFileOf(path_).c_str());
    sideWritten_ = false;
}

} // namespace sorvane
