// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// A size as the lists show it: whole kilobytes, rounded down, plus one (so 1024 bytes is 2).
int64_t KbNumber(uint64_t bytes);

// "1234567" becomes "1,234,567"; the separator is always ",".
std::string GroupThousands(std::string text);

// A file time as local time formatted by pattern in the "C" locale; empty when the time is
// absent or cannot be converted.
std::string DateCellText(std::optional<int64_t> time, const char* pattern);

constexpr const char* kDatePattern = "%x";
constexpr const char* kSortDatePattern = "%Y %m %d %H %M %S";

// The path as column 0 shows it: the job's folder text at its start removed, or replaced by
// "../" when subfolders are included; a path that does not start with it is shown whole.
std::string DisplayPath(std::string_view path, std::string_view folder, bool includeSubfolders);

} // namespace sorvane
