// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_listing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Large enough for a few thousand entries a call: a big folder is read in a few calls.
constexpr size_t kListingBuffer = 256 * 1024;

// The record getdents64 writes for each entry.
struct KernelEntry {
    // Order and sizes must match the kernel's record: the name starts at byte 19, right after
    // type, although padding makes this struct 24 bytes long.
    uint64_t inode;
    int64_t next;
    // Length of the whole record with its padding, the step to the next record; the name's own
    // length comes from its NUL.
    uint16_t length;
    uint8_t type;
    char name[1];
};

ListedType TypeOf(unsigned char type) {
    switch (type) {
    case DT_REG:
        return ListedType::File;
    case DT_DIR:
        return ListedType::Folder;
    case DT_LNK:
        return ListedType::Link;
    case DT_UNKNOWN:
        return ListedType::Unknown;
    default:
        return ListedType::Other;
    }
}

// The fields of a file's cells; the identity adds the inode number.
constexpr unsigned kFactsMask = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
constexpr unsigned kIdentityMask = kFactsMask | STATX_INO;

bool StatEntry(int folderFd, const char* name, int flags, unsigned mask, struct statx& out) {
    return statx(folderFd, name, flags, mask, &out) == 0;
}

EntryKind KindOf(const struct statx& info) {
    if (S_ISREG(info.stx_mode))
        return EntryKind::File;
    return S_ISDIR(info.stx_mode) ? EntryKind::Folder : EntryKind::Other;
}

FileFacts FactsOf(const struct statx& info) {
    FileFacts facts;
    facts.size = info.stx_size;
    // The kernel sets a bit only for a field it filled in; without this check a missing time would
    // show as 1970 instead of being absent.
    if (info.stx_mask & STATX_MTIME)
        facts.modified = info.stx_mtime.tv_sec;
    if (info.stx_mask & STATX_BTIME)
        facts.created = info.stx_btime.tv_sec;
    return facts;
}

} // namespace

std::optional<FolderListing> FolderListing::Open(const std::string& folder) {
    std::vector<char> buffer;
    return Open(folder, buffer);
}

std::optional<FolderListing> FolderListing::Open(const std::string& folder,
                                                 std::vector<char>& buffer) {
    // An empty folder stands for the root. O_DIRECTORY makes the call fail on anything that is not
    // a folder.
    const int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // The listing owns fd from here on, so the failing return below closes it through the
    // destructor.
    FolderListing listing(fd);
    if (!listing.Read(buffer))
        return std::nullopt;
    // Taken only after Read, since appending to names_ may move its bytes.
    const std::string_view names = listing.names_;
    std::sort(listing.entries_.begin(), listing.entries_.end(),
              [names](const Entry& a, const Entry& b) {
                  return names.substr(a.offset, a.length) < names.substr(b.offset, b.length);
              });
    return listing;
}

bool FolderListing::Read(std::vector<char>& buffer) {
    if (buffer.size() < kListingBuffer)
        buffer.resize(kListingBuffer);
    for (;;) {
        // Each call goes on from where the descriptor stands and fills the buffer with whole
        // records; 0 means the end of the folder.
        const long filled = syscall(SYS_getdents64, fd_, buffer.data(), buffer.size());
        if (filled < 0)
            return false;
        if (filled == 0)
            return true;
        for (long at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const KernelEntry*>(buffer.data() + at);
            // Moved on before the name is looked at, so that the continue below cannot stay on the
            // same record.
            at += entry->length;
            const std::string_view name(entry->name);
            if (name == "." || name == "..")
                continue;
            // An offset stays right when names_ reallocates while growing or moves with the
            // listing; a pointer would not.
            entries_.push_back({static_cast<uint32_t>(names_.size()),
                                static_cast<uint16_t>(name.size()), TypeOf(entry->type)});
            names_.append(name);
            names_.push_back('\0');
        }
    }
}

FolderListing::FolderListing(FolderListing&& other) noexcept
    : fd_(other.fd_), names_(std::move(other.names_)), entries_(std::move(other.entries_)) {
    // The moved-from object must not close the descriptor that now belongs to this one.
    other.fd_ = -1;
}

FolderListing::~FolderListing() {
    if (fd_ >= 0)
        close(fd_);
}

// A Folder or Other from the listing is settled without a system call and leaves facts untouched.
// A File still needs its size and times, and a Link or Unknown its kind, so these go on to
// InspectEntry.
EntryKind FolderListing::Kind(size_t index, FileFacts& facts) const {
    const Entry& entry = entries_[index];
    if (entry.type == ListedType::Folder)
        return EntryKind::Folder;
    if (entry.type == ListedType::Other)
        return EntryKind::Other;
    return InspectEntry(fd_, names_.c_str() + entry.offset, facts);
}

EntryKind InspectEntry(int folderFd, const char* name, FileFacts& facts,
                       std::optional<FileIdentity>* identity) {
    struct statx info {};
    const unsigned mask = identity != nullptr ? kIdentityMask : kFactsMask;
    // AT_STATX_DONT_SYNC accepts attributes the system has cached, which spares a network file
    // system a round trip but may give slightly old values.
    if (!StatEntry(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, mask, info))
        return EntryKind::Other;
    // Must come before the second stat, which overwrites info with the link's target.
    if (identity != nullptr)
        *identity = IdentityFrom(info);
    if (S_ISLNK(info.stx_mode)) {
        // Without AT_SYMLINK_NOFOLLOW this looks at the target, and fails for a broken link.
        if (!StatEntry(folderFd, name, AT_STATX_DONT_SYNC, kFactsMask, info))
            return EntryKind::Other;
        if (!S_ISREG(info.stx_mode))
            return EntryKind::Other;
    }
    const EntryKind kind = KindOf(info);
    if (kind == EntryKind::File)
        facts = FactsOf(info);
    return kind;
}

ListedType FolderListing::OwnType(size_t index, FileFacts& facts) const {
    struct statx info {};
    if (!StatEntry(fd_, names_.c_str() + entries_[index].offset,
                   AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, kFactsMask, info))
        return ListedType::Other;
    // Filled in for every type here, unlike in InspectEntry, where only a file sets facts.
    facts = FactsOf(info);
    if (S_ISLNK(info.stx_mode))
        return ListedType::Link;
    const EntryKind kind = KindOf(info);
    return kind == EntryKind::File     ? ListedType::File
           : kind == EntryKind::Folder ? ListedType::Folder
                                       : ListedType::Other;
}

EntryKind InspectPath(const std::string& path, FileFacts& facts, int& error) {
    struct statx info {};
    error = 0;
    if (!StatEntry(AT_FDCWD, path.c_str(), AT_STATX_DONT_SYNC, kFactsMask, info)) {
        error = errno;
        return EntryKind::Other;
    }
    const EntryKind kind = KindOf(info);
    if (kind == EntryKind::File)
        facts = FactsOf(info);
    return kind;
}

// The entries are sorted by name in byte order.
bool FolderListing::Holds(std::string_view name) const {
    // Binary search for the first name not below the one sought. With "a", "b", "d" and "c"
    // sought: middle 1 is "b", so low becomes 2; middle 2 is "d", so high becomes 2; "d" is not
    // "c", so the answer is false.
    size_t low = 0, high = Size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (Name(middle) < name)
            low = middle + 1;
        else
            high = middle;
    }
    // low equals Size() when every name sorts before the one sought, and also in an empty listing.
    return low < Size() && Name(low) == name;
}

} // namespace sorvane
