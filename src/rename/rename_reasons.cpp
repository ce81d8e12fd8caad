// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_reasons.h"

#include "platform/file_names.h"

#include <climits>

namespace sorvane {

// Returns an empty string for a name IsPlainFileName accepts, otherwise a sentence saying what is
// wrong with it, testing for the simplest faults first.
std::string NameProblem(std::string_view name) {
    if (IsPlainFileName(name))
        return {};
    if (name.empty())
        return "The new name is empty";
    if (name == "." || name == "..")
        return "\"" + std::string(name) + "\" cannot be a file's name";
    // Bytes count here, not letters: with a NAME_MAX of 255, 130 two-byte letters are already too
    // long.
    if (name.size() > NAME_MAX)
        return "The new name is " + std::to_string(name.size()) + " bytes long; at most " +
               std::to_string(NAME_MAX) + " fit";
    return name.find('/') != std::string_view::npos ? "A file's name cannot contain \"/\""
                                                    : "A file's name cannot contain a NUL byte";
}

} // namespace sorvane
