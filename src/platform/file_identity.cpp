// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace sorvane {

// Builds an identity that can be compared with ==, either from statx results a caller already
// holds or by asking for them by path.
FileIdentity IdentityFrom(const struct statx& info) {
    FileIdentity identity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino, {}};
    // Without this bit the birth time was not supplied, so born stays absent.
    if (info.stx_mask & STATX_BTIME)
        identity.born = {info.stx_btime.tv_sec, info.stx_btime.tv_nsec};
    return identity;
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}

} // namespace sorvane
