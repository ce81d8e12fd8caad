// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// A key for sorting text as file managers do: letter case ignored (whole UTF-8 characters
// lowercased) and runs of ASCII digits ordered by their value ("track2" before "track10").
// Two keys compare by their bytes, as std::string does. A digit run stands in the key as "0",
// its count of significant digits, then those digits: the "0" keeps a run where a digit stands
// among other characters, and the count puts longer numbers after shorter ones. Runs that
// differ only in leading zeros ("7", "007") give equal keys.
std::string NaturalSortKey(std::string_view text);
// The same key appended to key, for callers that keep many keys in one buffer.
void AppendNaturalSortKey(std::string& key, std::string_view text);

} // namespace sorvane
