// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Everything after the last "." of text, letters as they are; empty when text holds no "."
// or ends with one. Given a path it looks at the whole text, folders included.
std::string FileExtension(std::string_view text);

// What follows the last "/" of a path: the name of the file it leads to; the whole text when
// it holds no "/".
std::string_view LastPathName(std::string_view path);

// The folder of a file, with its trailing "/": fullPath without its last name.size() bytes.
std::string FolderPart(std::string_view fullPath, std::string_view name);

// The name with " (number)" before its extension: "a (2).jpg" for "a.jpg" and 2, ".profile (2)"
// for ".profile".
std::string NumberedName(std::string_view name, int number);

} // namespace sorvane
