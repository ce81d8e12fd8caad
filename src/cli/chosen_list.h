// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The entries of a list of files, one a line or each ended by separator ('\0' for what
// find -print0 writes); the last need not be ended. Empty entries are left out; every other
// byte is part of a name, a carriage return or a blank too.
std::vector<std::string> SplitChosenList(std::string_view text, char separator);

// The list read whole from path, or from standard input for "-"; absent, with errno, when it
// cannot be read.
std::optional<std::vector<std::string>> ReadChosenList(const std::string& path, char separator);

} // namespace sorvane
