// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

struct PathStatus {
    bool exists = false;      // anything at all stands under the name, a broken link too
    bool regularFile = false; // a file, or a link to one
    uint64_t size = 0;        // of the file, when it is one
    int64_t modified = 0;     // the file's modification time, seconds since the epoch
};

PathStatus StatusOf(const std::string& path);

} // namespace sorvane
