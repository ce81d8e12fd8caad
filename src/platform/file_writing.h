// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace sorvane {

// Writes all of data to fd, through short writes and interruptions, adding what was written
// to size. Once error holds an errno nothing more is written; a write that takes no byte
// would be tried forever and counts as a disk error.
bool WriteAll(int fd, std::string_view data, uint64_t& size, int& error);

// Closes fd and sets it to -1, keeping the first error: some file systems report a full disk
// or a lost server only here.
bool CloseKeepingError(int& fd, int& error);

} // namespace sorvane
