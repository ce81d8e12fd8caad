// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// What a Rename job does to every name. Only the value 1 switches a change on.
struct RenameOptions {
    int lowerCase = 0;
    int upperCase = 0;
    int findReplace = 0;
    std::string findText;
    std::string replaceText;
    int incremental = 0; // the whole name becomes prefix, number, suffix, ".", extension
    std::string prefix;
    std::string suffix;
    int padWidth = 0;
};

// name after the options, in their order: lower case, upper case (which wins over lower),
// find and replace, then numbering with number, which keeps only the lower-cased extension.
std::string NewFileName(const RenameOptions& options, std::string_view name, int number);

} // namespace sorvane
