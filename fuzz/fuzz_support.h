// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a way to state a promise of the code under test, and a file
// in memory for readers that take a path or a descriptor.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::fuzz {

// A broken promise is a finding like a crash: libFuzzer keeps the input that broke it.
[[noreturn]] inline void BrokenPromise(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: promise broken: %s\n", file, line, promise);
    std::abort();
}

#define FUZZ_PROMISE(condition)                                                                    \
    ((condition) ? void() : ::sorvane::fuzz::BrokenPromise(#condition, __FILE__, __LINE__))

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The bytes as a file that lives in memory only, with a path the readers can open.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
        if (fd_ < 0 || write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            BrokenPromise("the input fits in a memory file", __FILE__, __LINE__);
        // A memory file is made open to all; readers that follow only the user's own files
        // must see one that only the user can write, as a file the user saved is.
        fchmod(fd_, 0600);
        lseek(fd_, 0, SEEK_SET);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(fd_); }

    int Descriptor() const { return fd_; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

} // namespace sorvane::fuzz
