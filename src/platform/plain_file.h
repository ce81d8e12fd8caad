// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// Opens path for reading and writing, made (mode 0644 less the umask) when missing and create
// is set, but only as a regular file that no other name shares: never through a symbolic
// link, and never a device, a pipe or a hard link. So whoever may write to the folder cannot
// have the program write to, truncate or wait on a file elsewhere. The descriptor, or -1 with
// errno; ELOOP when path is taken by anything but such a file.
int OpenPlainFile(const std::string& path, bool create);

} // namespace sorvane
