// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sorvane {

enum class CropFocus { Centre, Attention };
enum class Flip { None, Horizontal, Vertical };

// A part of the image in pixels, as it appears once the orientation is applied.
struct CropBox {
    int x = 0;
    int y = 0;
    int width = 0; // 0: no box
    int height = 0;

    bool operator==(const CropBox&) const = default;
};

// The nine places a watermark can stand, in reading order.
enum class Place { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// A text or an image laid over every image, last of all.
struct Watermark {
    std::string text{};               // drawn with the font in the colour; empty: no text
    std::string imagePath{};          // an image (a PNG with transparency, say); empty: no image
    Place place = Place::BottomRight; // a margin of 2% of the width from the edges it touches
    int opacity = 50;                 // percent
    int size = 20;                    // percent of the image's width that the mark's width takes
    std::string font = "sans";        // a font name such as "DejaVu Sans Bold"
    std::array<uint8_t, 3> colour{255, 255, 255};

    bool Present() const { return !text.empty() || !imagePath.empty(); }
    bool operator==(const Watermark&) const = default;
};

// What is done to every image besides scaling, in one fixed order after the orientation is
// applied: crop to an aspect ratio or a fixed box, scale, rotate, flip, sharpen, the background
// under the clear parts of an image written to a format without transparency, and last a
// watermark. None of it by default but the white background.
struct ImageActions {
    int cropWidth = 0; // with cropHeight, the aspect ratio W:H cut out before scaling; 0: none
    int cropHeight = 0;
    CropFocus cropFocus = CropFocus::Centre; // Attention: libvips's choice of the busiest part
    CropBox cropBox{}; // a fixed part cut out before scaling, instead of an aspect ratio
    int rotate = 0;    // clockwise: 0, 90, 180 or 270 degrees
    Flip flip = Flip::None;
    bool sharpen = false; // a mild unsharp mask on an image that was made smaller
    std::array<uint8_t, 3> background{255, 255, 255};
    Watermark watermark{};

    bool operator==(const ImageActions&) const = default;
};

} // namespace sorvane
