// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text.h"

#include <string_view>

namespace sorvane {

// text without the ASCII blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace sorvane
