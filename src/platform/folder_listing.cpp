#include "platform/folder_listing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

bool StatEntry(int folderFd, const std::string& name, int flags, struct statx& out) {
    const unsigned mask = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
    return statx(folderFd, name.c_str(), flags, mask, &out) == 0;
}

EntryKind KindOf(const struct statx& info) {
    if (S_ISREG(info.stx_mode))
        return EntryKind::File;
    return S_ISDIR(info.stx_mode) ? EntryKind::Folder : EntryKind::Other;
}

FileFacts FactsOf(const struct statx& info) {
    FileFacts facts;
    facts.size = info.stx_size;
    if (info.stx_mask & STATX_MTIME)
        facts.modified = info.stx_mtime.tv_sec;
    if (info.stx_mask & STATX_BTIME)
        facts.created = info.stx_btime.tv_sec;
    return facts;
}

} // namespace

std::optional<FolderListing> FolderListing::Open(const std::string& folder) {
    const int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FolderListing listing(fd);
    DIR* stream = fdopendir(dup(fd));
    if (stream == nullptr)
        return std::nullopt;
    while (const dirent* entry = readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            listing.entries_.push_back({std::string(name), entry->d_type});
    }
    closedir(stream);
    std::sort(listing.entries_.begin(), listing.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return listing;
}

FolderListing::FolderListing(FolderListing&& other) noexcept
    : fd_(other.fd_), entries_(std::move(other.entries_)) {
    other.fd_ = -1;
}

FolderListing::~FolderListing() {
    if (fd_ >= 0)
        close(fd_);
}

EntryKind FolderListing::Kind(size_t index, FileFacts& facts) const {
    const Entry& entry = entries_[index];
    if (entry.type == DT_DIR)
        return EntryKind::Folder;
    if (entry.type != DT_REG && entry.type != DT_LNK && entry.type != DT_UNKNOWN)
        return EntryKind::Other;
    struct statx info {};
    if (!StatEntry(fd_, entry.name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, info))
        return EntryKind::Other;
    if (S_ISLNK(info.stx_mode)) {
        if (!StatEntry(fd_, entry.name, AT_STATX_DONT_SYNC, info))
            return EntryKind::Other;
        if (!S_ISREG(info.stx_mode))
            return EntryKind::Other;
    }
    const EntryKind kind = KindOf(info);
    if (kind == EntryKind::File)
        facts = FactsOf(info);
    return kind;
}

} // namespace sorvane
