// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/move_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Moves files by the strongest method the file system offers. MoveAt tries a no-replace rename and
// picks a fallback from errno: LinkThenUnlink where the flag is not supported, which drops to
// MoveOverPlaceholder where hard links are refused, and CopyAcross between file systems.
// FolderMoves gives MoveAt an open folder, while the fallbacks use full paths. FromErrno has to
// run before another call changes errno.
MoveResult FromErrno() {
    return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
}

// For file systems without hard links (FAT, some network shares): a placeholder made with
// O_EXCL reserves the name, and only that placeholder is ever replaced.
MoveResult MoveOverPlaceholder(const std::string& from, const std::string& to) {
    // O_EXCL fails with EEXIST when anything holds the name, even a broken link.
    const int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return FromErrno();
    close(fd);
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return MoveResult::Moved;
    // Takes the empty placeholder away again, so that the target name is free as before.
    unlink(to.c_str());
    return MoveResult::Failed;
}

MoveResult LinkThenUnlink(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno == EPERM || errno == EOPNOTSUPP)
            return MoveOverPlaceholder(from, to);
        return FromErrno();
    }
    if (unlink(from.c_str()) == 0)
        return MoveResult::Moved;
    // The source could not be removed, so the new name goes and the file keeps its old one.
    unlink(to.c_str());
    return MoveResult::Failed;
}

bool CopyContents(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0)
            return false;
        // A write may take fewer bytes than asked; the rest goes out in the next round.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put <= 0)
                return false;
            done += put;
        }
    }
}

// Across file systems: a hidden copy beside the target, linked to its name, then the source
// removed. The target name is taken only by the link, which never replaces.
MoveResult CopyAcross(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return MoveResult::Failed;
    struct stat info {};
    fstat(in, &info);
    const size_t slash = to.rfind('/');
    // Beside the target, so that the later link stays within one file system. Without a slash,
    // npos + 1 wraps to 0 and the prefix is empty, which means the current folder.
    std::string copy = to.substr(0, slash + 1) + ".sorvane-move-XXXXXX";
    // Writes the chosen name over the X's in copy, which the link and unlink below rely on.
    const int out = mkostemp(copy.data(), O_CLOEXEC);
    if (out < 0) {
        close(in);
        return MoveResult::Failed;
    }
    fchmod(out, info.st_mode & 07777);
    // The contents must reach the disk before the source is removed.
    const bool copied = CopyContents(in, out) && fsync(out) == 0;
    close(in);
    // Closed whether or not the copy succeeded, and a write error reported only now still stops
    // the move.
    const bool closed = close(out) == 0;
    MoveResult result = MoveResult::Failed;
    if (copied && closed)
        result = link(copy.c_str(), to.c_str()) == 0 ? MoveResult::Moved : FromErrno();
    // Done on success too: the contents then live on under the target's name.
    unlink(copy.c_str());
    if (result == MoveResult::Moved && unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        result = MoveResult::Failed;
    }
    return result;
}

// renameat2 when the file system has it, else the fallbacks over the full paths.
MoveResult MoveAt(int folderFd, const std::string& fromName, const std::string& toName,
                  const std::string& from, const std::string& to) {
    if (renameat2(folderFd, fromName.c_str(), folderFd, toName.c_str(), RENAME_NOREPLACE) == 0)
        return MoveResult::Moved;
    // The kernel lacks the call or the file system lacks the flag; nothing has been moved yet.
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return LinkThenUnlink(from, to);
    if (errno == EXDEV)
        return CopyAcross(from, to);
    return FromErrno();
}

} // namespace

MoveResult MoveNoReplace(const std::string& from, const std::string& to) {
    return MoveAt(AT_FDCWD, from, to, from, to);
}

FolderMoves::~FolderMoves() {
    if (fd_ >= 0)
        close(fd_);
}

// The descriptor stays owned by this object and is valid only until a call with another folder.
// After a failed open fd_ is -1, so the next call tries again even for the same folder.
int FolderMoves::Folder(const std::string& folder) {
    if (fd_ < 0 || folder != folder_) {
        if (fd_ >= 0)
            close(fd_);
        // O_PATH needs no read permission on the folder, and is enough for looking up names in it.
        fd_ = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        folder_ = folder;
    }
    return fd_;
}

MoveResult FolderMoves::Move(const std::string& folder, const std::string& fromName,
                             const std::string& toName) {
    const int fd = Folder(folder);
    if (fd < 0)
        return MoveNoReplace(folder + fromName, folder + toName);
    return MoveAt(fd, fromName, toName, folder + fromName, folder + toName);
}

} // namespace sorvane
