#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorvane {

enum class EntryKind { File, Folder, Other };

struct FileFacts {
    uint64_t size = 0;
    std::optional<int64_t> created; // absent where the file system keeps no birth time
    std::optional<int64_t> modified;
};

// The entries of one folder, read at once and sorted by name in byte order; "." and ".." are
// left out. The folder stays open so that each entry can be inspected relative to it.
class FolderListing {
public:
    // Absent when the folder cannot be opened or read.
    static std::optional<FolderListing> Open(const std::string& folder);

    FolderListing(FolderListing&& other) noexcept;
    FolderListing& operator=(FolderListing&&) = delete;
    ~FolderListing();

    size_t Size() const { return entries_.size(); }
    const std::string& Name(size_t index) const { return entries_[index].name; }

    // A link counts as what it points to, except that a link to a folder is Other, so that
    // the search never follows one. A file's facts are those of the link's target.
    EntryKind Kind(size_t index, FileFacts& facts) const;

private:
    struct Entry {
        std::string name;
        unsigned char type;
    };
    explicit FolderListing(int fd) : fd_(fd) {}

    int fd_;
    std::vector<Entry> entries_;
};

} // namespace sorvane
