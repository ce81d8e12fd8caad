// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/move_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// The hidden file a transfer writes to before the file takes its name. Its name comes from
// the address, and a side file keeps the address and the validator of the server's file (its
// ETag or Last-Modified date), so that a later job for the same address in the same folder
// can ask for the rest of a transfer that was cut short. Both stay when the object goes
// without having given the file its name or been discarded.
class PartFile {
public:
    // The part of address in folder (which ends with "/"): holding the bytes of an earlier
    // transfer of the same address, or empty. Absent when it cannot be opened, or when
    // another transfer writes it now (errno EWOULDBLOCK).
    // Absent, with errno ELOOP, when a link or anything but a plain file of its own stands
    // under the part's name: nothing is written through it.
    static std::optional<PartFile> Open(const std::string& folder, const std::string& address);
    // The part's name in its folder: from a hash of the address, so that the next job finds it.
    static std::string NameFor(std::string_view address);

    PartFile(PartFile&& other) noexcept;
    PartFile& operator=(PartFile&&) = delete;
    ~PartFile();

    // Parts smaller than this are not kept for a later job.
    static constexpr uint64_t kWorthResuming = 128 * 1024;

    uint64_t Size() const { return size_; }
    // The validator the bytes so far were fetched under; empty when they cannot be resumed.
    const std::string& Validator() const { return validator_; }
    // The side file names the bytes' address and validator: a later job can resume them.
    bool Resumable() const { return sideWritten_; }

    // An answer begins: the bytes before offset stay, later ones go, and validator is noted
    // for a later resume (none without a validator) once the part is worth resuming. The side
    // file is written only as a plain file of its own, never through a link: false, with
    // Error() ELOOP, when something else stands under its name.
    bool Begin(uint64_t offset, const std::string& validator);
    bool Write(std::string_view data);
    // True when every byte written so far reached the file; writing ends here.
    bool Close();
    // Why a write or the close failed, as an errno value; 0 while none did.
    int Error() const { return error_; }

    // Gives the file its real name, never replacing a file there.
    MoveResult MoveTo(const std::string& target);
    // Gives the file its real name in one atomic step, replacing the file there.
    bool ReplaceTo(const std::string& target);
    // Removes the part and its side file: their bytes are of no further use.
    void Discard();

    const std::string& Path() const { return path_; }

private:
    PartFile(std::string path, std::string address, int fd)
        : path_(std::move(path)), address_(std::move(address)), fd_(fd) {}
    bool Load();
    bool ReadSideFile();
    bool NoteWhenWorthKeeping();
    void RemoveSideFile();

    std::string path_; // empty once the file has its name or was discarded
    std::string address_;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string validator_;
    bool sideWritten_ = false; // a side file may stand beside the part
    int error_ = 0;
};

} // namespace sorvane
