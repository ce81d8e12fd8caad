// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sorvane {

// The text forms of image actions, as the batch options and the window's boxes take them.

// "3:2" as {3, 2}; absent unless both are whole numbers from 1 to 10000.
std::optional<std::array<int, 2>> ParseAspect(std::string_view text);

// "#rrggbb", "rrggbb" or one of the names white, black, grey (or gray), red, green, blue;
// absent for anything else.
std::optional<std::array<uint8_t, 3>> ParseColour(std::string_view text);

} // namespace sorvane
