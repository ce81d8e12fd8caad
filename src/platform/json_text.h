// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Appends text as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD, so
// that any file name gives valid JSON.
void AppendJsonText(std::string& out, std::string_view text);

// The same, as a string of its own.
std::string JsonText(std::string_view text);

// Whether text is well-formed UTF-8 throughout.
bool IsUtf8(std::string_view text);

} // namespace sorvane
