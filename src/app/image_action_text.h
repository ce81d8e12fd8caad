// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_actions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sorvane {

// The text forms of image actions, as the batch options and the window's boxes take them.

struct PlaceName {
    Place place;
    std::string_view name; // as --watermark-position takes it
};

// In reading order, the order of the window's list, whose index config.dat keeps.
inline constexpr std::array<PlaceName, 9> kPlaceNames = {{
    {Place::TopLeft, "top-left"},
    {Place::Top, "top"},
    {Place::TopRight, "top-right"},
    {Place::Left, "left"},
    {Place::Centre, "center"},
    {Place::Right, "right"},
    {Place::BottomLeft, "bottom-left"},
    {Place::Bottom, "bottom"},
    {Place::BottomRight, "bottom-right"},
}};

// "3:2" as {3, 2}; absent unless both are whole numbers from 1 to 10000.
std::optional<std::array<int, 2>> ParseAspect(std::string_view text);

// "200x100+10+20" as a box 200 wide and 100 high whose top left corner is at (10, 20); absent
// unless the sides are whole numbers from 1 to 10000000 and the corner's from 0 to that.
std::optional<CropBox> ParseCropBox(std::string_view text);

// Sets the crop of actions from an aspect ratio ("3:2") or a box ("200x100+10+20"); false,
// with actions as they were, for anything else. Empty text is no crop.
bool TakeCrop(std::string_view text, ImageActions& actions);

// "#rrggbb", "rrggbb" or one of the names white, black, grey (or gray), red, green, blue;
// absent for anything else.
std::optional<std::array<uint8_t, 3>> ParseColour(std::string_view text);

} // namespace sorvane
