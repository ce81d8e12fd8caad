// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sorvane {

// What a BMP file's headers say; read here rather than by ImageMagick, so that a file is
// sized up before any decoder sees it.
struct BmpHeader {
    int width = 0;
    int height = 0;             // positive also for a bitmap stored top-down
    int32_t pixelsPerMetre = 0; // horizontal; 0 when the file states no resolution
};

// Absent unless head starts with a BMP file header and a known bitmap header with a positive
// width and a height other than 0.
std::optional<BmpHeader> ParseBmpHeader(std::span<const uint8_t> head);

// Writes the resolution into a BMP file's bitmap header, both axes; false when the header has
// no field for it.
bool SetBmpResolution(std::string& file, int dpi);

} // namespace sorvane
