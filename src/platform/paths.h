// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace sorvane {

// The folder in absolute form as the search reports it in full paths: made absolute against
// the current folder, "." and ".." resolved and doubled separators folded, all lexically,
// without a trailing "/" (the root is the empty text, so that root + "/" + name is a path).
std::string AbsoluteFolderForm(std::string_view folder);

std::string CurrentFolder();

// The text up to the last "/" of an executable's path, without that "/".
std::string ProgramFolderOf(std::string_view executablePath);

// The running executable's full path (from /proc/self/exe); empty when unknown.
std::string ExecutablePath();

bool IsWritableFolder(const std::string& folder);

// True when folder can be opened for listing its entries.
bool IsReadableFolder(const std::string& folder);

// True when the process may read what stands at path.
bool IsReadable(const std::string& path);

// The user's home folder: $HOME when it is an absolute path, else the account's; empty when
// neither is known.
std::string HomeFolder();
// An XDG base folder: the variable's value when it is an absolute path, else underHome
// below the home folder; empty when no home folder is known either.
std::string XdgBaseFolder(const char* variable, std::string_view underHome);
// Creates a folder and its missing parents, like mkdir -p, with mode less the umask; true
// when it is a folder afterwards. On false errno says why: ENOTDIR when a file stands where
// a folder is needed.
bool MakeFolders(const std::string& folder, mode_t mode = 0777);
// The same for a folder of the user's own that nobody else may look into (0700, also the
// parents it makes, as the XDG base directories ask); one of the user's that others could
// enter or write is made 0700 too.
bool MakePrivateFolder(const std::string& folder);

} // namespace sorvane
