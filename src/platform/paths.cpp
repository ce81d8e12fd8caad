// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sorvane {

// Finds, checks and creates folders. AbsoluteFolderForm and ProgramFolderOf write the root as an
// empty string, which is why the access checks put "/" in its place and MakeFolders takes it as
// present. MakePrivateFolder builds on MakeFolders, and XdgBaseFolder falls back on HomeFolder.
// CurrentFolder doubles its buffer while getcwd reports ERANGE and gives an empty string on any
// other error.
std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Works on the text alone, so links are not resolved. "/a/./b//../c/" keeps a, drops ".", adds b,
// drops the empty part, removes b for ".." and adds c, giving "/a/c"; "/" gives an empty string.
std::string AbsoluteFolderForm(std::string_view folder) {
    std::string path =
        folder.starts_with('/') ? std::string(folder) : CurrentFolder() + "/" + std::string(folder);
    std::vector<std::string_view> parts;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // A ".." at the root stays at the root.
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (const auto part : parts) {
        result += '/';
        result += part;
    }
    return result;
}

std::string ProgramFolderOf(std::string_view executablePath) {
    const size_t slash = executablePath.rfind('/');
    return slash == std::string_view::npos ? std::string{}
                                           : std::string(executablePath.substr(0, slash));
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path without saying so; a completely filled buffer may hold a cut one
    // and counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<size_t>(length));
}

bool IsWritableFolder(const std::string& folder) {
    // Creating an entry in a folder takes both write and search permission.
    return access(folder.empty() ? "/" : folder.c_str(), W_OK | X_OK) == 0;
}

bool IsReadableFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool IsReadable(const std::string& path) {
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

namespace {

// False with errno set as MakeFolders reports it: ENOTDIR when something else stands there.
bool IsFolderElseNotDir(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return true;
    errno = ENOTDIR;
    return false;
}

} // namespace

bool MakeFolders(const std::string& folder, mode_t mode) {
    if (folder.empty() || IsFolderElseNotDir(folder))
        return true;
    // errno comes from IsFolderElseNotDir; only a missing folder can be made, not one hidden by a
    // file or by permissions.
    if (errno != ENOENT)
        return false;
    const size_t slash = folder.rfind('/');
    // Parents come first: for "/a/b/c" with only "/a" present, the inner call makes "/a/b". With
    // slash at 0 the parent is the root, and the recursion ends.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode))
        return false;
    if (mkdir(folder.c_str(), mode) == 0)
        return true;
    // Another program may have made it a moment before.
    return errno == EEXIST && IsFolderElseNotDir(folder);
}

bool MakePrivateFolder(const std::string& folder) {
    if (!MakeFolders(folder, 0700))
        return false;
    struct stat info {};
    // Narrows only a folder this user owns: 0755 & 077 is 055, so it becomes 0700.
    if (stat(folder.c_str(), &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 077) != 0)
        chmod(folder.c_str(), 0700);
    return true;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // A relative HOME is passed over, since its meaning would change with the current folder.
    if (home != nullptr && home[0] == '/')
        return home;
    // A service or a cron job may run without HOME: the account still has its home folder.
    std::vector<char> buffer(16384);
    passwd account{};
    passwd* found = nullptr;
    // The call also returns 0 when no account matches, with found left null. pw_dir points into
    // buffer, so the return copies it out.
    if (getpwuid_r(geteuid(), &account, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string XdgBaseFolder(const char* variable, std::string_view underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const std::string home = HomeFolder();
    // Without a home, underHome alone would name a folder in the wrong place, so the result stays
    // empty.
    return home.empty() ? std::string() : home + std::string(underHome);
}

} // namespace sorvane
