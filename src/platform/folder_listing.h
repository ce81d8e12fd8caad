// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_identity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

enum class EntryKind { File, Folder, Other };

struct FileFacts {
    uint64_t size = 0;
    std::optional<int64_t> created; // absent where the file system keeps no birth time
    std::optional<int64_t> modified;
};

// What name in the open folder (AT_FDCWD: name is a path) is, by the listing's rule below,
// with its facts when it is a file and, when asked, the identity of the entry itself (the
// link, for a link).
EntryKind InspectEntry(int folderFd, const char* name, FileFacts& facts,
                       std::optional<FileIdentity>* identity = nullptr);

// What stands at path, a link taken for what it points to (a folder too: the user named it),
// with its facts when it is a file. error: the reason when nothing can be looked at there,
// 0 when something is there that is neither a file nor a folder.
EntryKind InspectPath(const std::string& path, FileFacts& facts, int& error);

// What the kernel's listing tells of an entry without a stat; Unknown where the file system
// does not say.
enum class ListedType : uint8_t { File, Folder, Link, Unknown, Other };

// The entries of one folder, read at once and sorted by name in byte order; "." and ".." are
// left out. The folder stays open so that each entry can be inspected relative to it, from
// any thread.
class FolderListing {
public:
    // Absent when the folder cannot be opened or read. buffer: where the kernel writes the
    // entries, reused from folder to folder by a caller that lists many.
    static std::optional<FolderListing> Open(const std::string& folder);
    static std::optional<FolderListing> Open(const std::string& folder, std::vector<char>& buffer);

    FolderListing(FolderListing&& other) noexcept;
    FolderListing& operator=(FolderListing&&) = delete;
    ~FolderListing();

    size_t Size() const { return entries_.size(); }
    std::string_view Name(size_t index) const {
        const Entry& entry = entries_[index];
        return std::string_view(names_).substr(entry.offset, entry.length);
    }
    ListedType Type(size_t index) const { return entries_[index].type; }
    // Whether an entry is spelled exactly name: on a file system that folds case, a lookup
    // of a name finds a file under other letters too, the listing does not.
    bool Holds(std::string_view name) const;

    // A link counts as what it points to, except that a link to a folder is Other, so that
    // the search never follows one. A file's facts are those of the link's target.
    EntryKind Kind(size_t index, FileFacts& facts) const;
    // What the entry itself is, a link taken as a link, with its own facts; Other also when
    // it cannot be looked at.
    ListedType OwnType(size_t index, FileFacts& facts) const;

private:
    struct Entry {
        uint32_t offset; // in names_
        uint16_t length;
        ListedType type;
    };
    explicit FolderListing(int fd) : fd_(fd) {}
    bool Read(std::vector<char>& buffer);

    int fd_;
    std::string names_; // every name, each followed by a NUL for the stat calls
    std::vector<Entry> entries_;
};

} // namespace sorvane
