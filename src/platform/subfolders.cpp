// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/subfolders.h"

#include "platform/error_text.h"
#include "platform/translation.h"

#include <cerrno>
#include <sys/stat.h>

namespace sorvane {
namespace {

// Walks the folders of path under folder, looking at each with lstat so that a link is seen
// as one, and makes those missing when asked to; otherwise a missing one ends the walk, as
// nothing can stand below it.
std::optional<std::string> WalkSubfolders(const std::string& folder, std::string_view path,
                                          bool makeMissing) {
    std::string made = folder;
    for (size_t slash; (slash = path.find('/')) != std::string_view::npos;) {
        made.append(path.substr(0, slash)); // without a "/" that would follow a link
        path.remove_prefix(slash + 1);
        struct stat facts {};
        if (lstat(made.c_str(), &facts) == 0) {
            if (!S_ISDIR(facts.st_mode))
                return FilledIn(Translated("Not a folder: %1"), {made});
        } else if (errno == ENOENT && !makeMissing) {
            return std::nullopt;
        } else if (errno != ENOENT || (mkdir(made.c_str(), 0755) != 0 && errno != EEXIST)) {
            return FilledIn(Translated("Cannot create the folder %1: %2"),
                            {made, ErrorText(errno)});
        }
        made += '/';
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> MakeSubfolders(const std::string& folder, std::string_view path) {
    return WalkSubfolders(folder, path, true);
}

std::optional<std::string> SubfoldersProblem(const std::string& folder, std::string_view path) {
    return WalkSubfolders(folder, path, false);
}

} // namespace sorvane
