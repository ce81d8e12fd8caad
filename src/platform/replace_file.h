// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Writes contents to a new file beside path and renames it over path, so that a crash or a
// full disk leaves either the old file or the new one, never a truncated one. False when
// anything failed; path is then unchanged and no temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view contents);

} // namespace sorvane
