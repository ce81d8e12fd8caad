// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/move_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// A file that is written under a hidden, unique name in a folder and takes its real name only
// once it is complete. Whatever happens, the temporary name does not outlive the object: it is
// removed unless the file was given its real name.
class TempFile {
public:
    // A new, empty file in folder (which ends with "/") named prefix, the process id, "-" and
    // a random part; absent when it cannot be created, with errno saying why.
    static std::optional<TempFile> Create(const std::string& folder, const std::string& prefix);

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&&) = delete;
    ~TempFile();

    bool Write(std::string_view data);
    // True when every byte written so far reached the file; writing ends here.
    bool Close();
    // Why a write or the close failed, as an errno value; 0 while none did.
    int Error() const { return error_; }

    // Gives the file its real name, never replacing a file there.
    MoveResult MoveTo(const std::string& target);
    // Gives the file its real name in one atomic step, replacing the file there; on false
    // errno says why.
    bool ReplaceTo(const std::string& target);

    const std::string& Path() const { return path_; }
    uint64_t Size() const { return size_; }

private:
    TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_; // empty once the file has its real name
    int fd_ = -1;
    uint64_t size_ = 0;
    int error_ = 0; // the errno of the first failed write or close
};

// Removes the files in folder that TempFile made with prefix for a process that has ended,
// as a crash leaves them. Files of running processes, this one included, are left alone.
void RemoveAbandonedTempFiles(const std::string& folder, const std::string& prefix);

} // namespace sorvane
