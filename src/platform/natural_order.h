// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace sorvane {

// Compares two texts byte by byte, except that runs of ASCII digits compare by their value
// ("track2" before "track10"), as file managers order names. Runs of equal value that differ
// only in leading zeros are equal there; the first such difference decides only when the texts
// are otherwise equal (fewer zeros first). Negative, zero or positive, as memcmp.
int CompareNatural(std::string_view a, std::string_view b);

} // namespace sorvane
