// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_names.h"

#include "platform/translation.h"

#include <climits>

namespace sorvane {

// Tests whether a name can be a single folder entry, and words the refusals for names already in
// use.
bool IsPlainFileName(std::string_view name) {
    // The explicit length of 2 keeps the NUL among the characters searched for.
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string NameTakenReason(std::string_view name) {
    return FilledIn(Translated("A file named %1 is already there"), {name});
}

std::string NameClaimedReason(std::string_view name) {
    return FilledIn(Translated("Another listed file takes the name %1"), {name});
}

} // namespace sorvane
