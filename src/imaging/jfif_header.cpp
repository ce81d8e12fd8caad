// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/jfif_header.h"

#include <string_view>

namespace sorvane {

bool AddJfifResolution(std::string& jpeg, int dpi) {
    using namespace std::string_view_literals;
    const std::string_view start = "\xFF\xD8"sv;
    if (!jpeg.starts_with(start) || jpeg.compare(2, 2, "\xFF\xE0"sv) == 0 || dpi < 1 || dpi > 65535)
        return false;
    const char high = static_cast<char>(dpi >> 8);
    const char low = static_cast<char>(dpi & 0xFF);
    // APP0, length 16, "JFIF", version 1.01, units: dots per inch, X and Y density, no
    // thumbnail.
    const std::string segment = std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x01"sv) + high + low +
                                high + low + std::string("\x00\x00"sv);
    jpeg.insert(start.size(), segment);
    return true;
}

} // namespace sorvane
