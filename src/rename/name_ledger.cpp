// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/name_ledger.h"

#include "platform/error_text.h"
#include "platform/file_names.h"
#include "rename/rename_reasons.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Anything under the name counts, a broken link too: the no-replace move refuses them all.
bool OnDisk(const std::string& path) {
    struct stat info {};
    return fstatat(AT_FDCWD, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

std::string NameLedger::Problem(const std::string& folder, const std::string& name) {
    // folder must end with "/", since the two are joined as they are, giving the full path that
    // Move and Vacate record.
    const std::string path = folder + name;
    if (given_.contains(path))
        return NameClaimedReason(name);
    // A vacated name skips the disk, where the file that left it in the simulation may still lie.
    if (!vacated_.contains(path) && OnDisk(path))
        return NameTakenReason(name);
    auto [entry, added] = folderErrors_.try_emplace(folder, 0);
    // Only the first query for a folder asks the system; its errno, or 0, answers later ones.
    if (added && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        entry->second = errno;
    return entry->second == 0 ? std::string() : ErrorText(entry->second);
}

void NameLedger::Move(const std::string& from, const std::string& to) {
    // Keeps each path in one set at most: after a to b, then b to c, given_ holds c and vacated_
    // holds a and b.
    given_.erase(from);
    vacated_.insert(from);
    vacated_.erase(to);
    given_.insert(to);
}

void NameLedger::Vacate(const std::string& path) {
    given_.erase(path);
    vacated_.insert(path);
}

} // namespace sorvane
