// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

// Gives the file at path (not a link's target) the access and modification time seconds
// since the epoch; false when it cannot.
bool SetFileTime(const std::string& path, int64_t seconds);

} // namespace sorvane
