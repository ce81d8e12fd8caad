// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_plan.h"

#include "platform/file_name_pieces.h"
#include "platform/folder_listing.h"
#include "platform/text.h"

#include <algorithm>
#include <unordered_map>

namespace sorvane {
namespace {

struct IdentityHash {
    size_t operator()(const FileIdentity& identity) const {
        size_t hash =
            std::hash<uint64_t>()(identity.inode) ^ (identity.device * 0x9E3779B97F4A7C15u);
        if (identity.born)
            hash ^= std::hash<int64_t>()(identity.born->first) + identity.born->second;
        return hash;
    }
};

// On a file system that folds case a lookup of "A.TXT" finds "a.txt": where a file's names
// differ only in letter case, the folder's listing tells which one it has.
bool StandsUnder(const UndoFile& file, const std::string& path) {
    if (IdentityOf(path) != file.identity)
        return false;
    const std::string_view name = LastPathName(path);
    const std::string lower = ToLowerUtf8(name);
    const bool twin = [&] {
        if (path != file.origin && ToLowerUtf8(LastPathName(file.origin)) == lower)
            return true;
        return std::any_of(file.places.begin(), file.places.end(), [&](const std::string& place) {
            return place != path && ToLowerUtf8(LastPathName(place)) == lower;
        });
    }();
    if (!twin)
        return true;
    const std::optional<FolderListing> listing = FolderListing::Open(FolderPart(path, name));
    return listing && listing->Holds(name);
}

void Locate(UndoFile& file) {
    for (auto place = file.places.rbegin(); place != file.places.rend(); ++place) {
        if (StandsUnder(file, *place)) {
            file.now = *place;
            return;
        }
    }
    if (StandsUnder(file, file.origin))
        file.now = file.origin;
}

} // namespace

std::vector<UndoFile> UndoFilesOf(const std::vector<UndoEntry>& entries) {
    std::vector<UndoFile> files;
    std::unordered_map<FileIdentity, size_t, IdentityHash> byIdentity;
    for (size_t index = 0; index < entries.size(); ++index) {
        const UndoEntry& entry = entries[index];
        const auto [known, added] = byIdentity.try_emplace(entry.identity, files.size());
        if (added)
            files.push_back({entry.identity, entry.from, {}, index, {}});
        UndoFile& file = files[known->second];
        // A rename the journal did not record (by hand, between two runs that share it)
        // leaves a gap: the file may stand under the name it was given there too.
        if (!added && file.places.back() != entry.from)
            file.places.push_back(entry.from);
        file.places.push_back(entry.to);
        file.newestEntry = index;
    }
    std::sort(files.begin(), files.end(),
              [](const UndoFile& a, const UndoFile& b) { return a.newestEntry > b.newestEntry; });
    for (UndoFile& file : files)
        Locate(file);
    return files;
}

} // namespace sorvane
