// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace sorvane {

enum class CropFocus { Centre, Attention };
enum class Flip { None, Horizontal, Vertical };

// What is done to every image besides scaling, in one fixed order after the orientation is
// applied: crop to an aspect ratio, scale, rotate, flip, sharpen, and last the background
// under the clear parts of an image written to a format without transparency. None of it by
// default but the white background.
struct ImageActions {
    int cropWidth = 0; // with cropHeight, the aspect ratio W:H cut out before scaling; 0: none
    int cropHeight = 0;
    CropFocus cropFocus = CropFocus::Centre; // Attention: libvips's choice of the busiest part
    int rotate = 0;                          // clockwise: 0, 90, 180 or 270 degrees
    Flip flip = Flip::None;
    bool sharpen = false; // a mild unsharp mask on an image that was made smaller
    std::array<uint8_t, 3> background{255, 255, 255};

    bool operator==(const ImageActions&) const = default;
};

} // namespace sorvane
