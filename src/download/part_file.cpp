// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/part_file.h"

#include "download/download_job.h"
#include "platform/fd_io.h"
#include "platform/file_writing.h"
#include "platform/plain_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// A side file holds an address and a validator: far less than this.
constexpr size_t kLongestSideFile = 64 * 1024;

std::string SideFileOf(const std::string& path) {
    return path + ".address";
}

} // namespace

std::string PartFile::NameFor(std::string_view address) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : address) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kPartFilePrefix) + hex;
}

std::optional<PartFile> PartFile::Open(const std::string& folder, const std::string& address) {
    const std::string path = folder + NameFor(address);
    const int fd = OpenPlainFile(path, true);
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
    if (ReadSideFile()) {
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
    return NoteWhenWorthKeeping();
}

// Whether the side file names this part's address on its first line and a validator, which
// it takes, on its second. One that cannot be opened as a plain file counts as none.
bool PartFile::ReadSideFile() {
    const int fd = OpenPlainFile(SideFileOf(path_), false);
    if (fd < 0)
        return false;
    const std::optional<std::string> text = ReadAll(fd, kLongestSideFile);
    close(fd);
    const std::string addressLine = address_ + '\n';
    if (!text || !text->starts_with(addressLine) || !text->ends_with('\n'))
        return false;
    validator_ = text->substr(addressLine.size(), text->size() - addressLine.size() - 1);
    return !validator_.empty() && validator_.find('\n') == std::string::npos;
}

// The side file is written once the part is large enough to be worth resuming, so that a
// series of small files costs no second file each. False, with error_ set, when something
// that is no plain file stands under its name: nothing is written through it.
bool PartFile::NoteWhenWorthKeeping() {
    if (sideWritten_ || validator_.empty() || size_ < kWorthResuming)
        return true;
    const int fd = OpenPlainFile(SideFileOf(path_), true);
    if (fd < 0) {
        if (errno == ELOOP)
            error_ = ELOOP;
        return error_ == 0; // else the part only cannot be resumed
    }
    sideWritten_ = ftruncate(fd, 0) == 0 && WriteAll(fd, address_ + '\n' + validator_ + '\n');
    close(fd);
    return true;
}

bool PartFile::Write(std::string_view data) {
    return WriteAll(fd_, data, size_, error_) && NoteWhenWorthKeeping();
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
