// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_names.h"

#include <climits>

namespace sorvane {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string NameTakenReason(std::string_view name) {
    return "A file named " + std::string(name) + " is already there";
}

std::string NameClaimedReason(std::string_view name) {
    return "Another listed file takes the name " + std::string(name);
}

} // namespace sorvane
