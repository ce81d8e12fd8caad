// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorvane {

// An amount of bytes with an optional unit of 1024, in either letter case: "100K", "1.5M",
// "2G" or a plain number; absent for anything else, a negative amount or one past 10^15.
std::optional<int64_t> ParseByteAmount(std::string_view text);

} // namespace sorvane
