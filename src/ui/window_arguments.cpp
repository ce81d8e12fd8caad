// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_arguments.h"

#include "platform/paths.h"

#include <filesystem>

namespace sorvane::ui {
namespace {

// Sorts the command line in one pass into options and names, making each name absolute as it is
// met. Only after the pass is it known whether a single name was given, so the choice between
// folder and chosen comes last, and at most one of the two is filled.
std::optional<JobMode> ModeOption(const std::string& argument) {
    if (argument == "--find")
        return JobMode::Find;
    if (argument == "--rename")
        return JobMode::Rename;
    if (argument == "--convert")
        return JobMode::Convert;
    return std::nullopt;
}

// Lexically absolute, as the search reports paths; the root keeps its "/".
std::string AbsolutePath(const std::string& named) {
    const std::string absolute = AbsoluteFolderForm(named);
    return absolute.empty() ? "/" : absolute;
}

} // namespace

WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments) {
    WindowArguments parsed;
    std::vector<std::string> named;
    bool options = true;
    for (const std::string& argument : arguments) {
        // Only the first "--" is dropped: "--rename -- -a.jpg" sets the mode and keeps "-a.jpg" as
        // a name. A lone "-" is a name too.
        if (options && argument == "--") {
            options = false;
        } else if (options && argument.starts_with('-') && argument.size() > 1) {
            if (const auto mode = ModeOption(argument))
                parsed.mode = mode;
        } else if (!argument.empty()) {
            named.push_back(AbsolutePath(argument));
        }
    }
    // With an error code the test does not throw; a name that cannot be examined counts as no
    // directory and goes to chosen.
    std::error_code error;
    if (named.size() == 1 && std::filesystem::is_directory(named.front(), error))
        parsed.folder = named.front();
    else
        parsed.chosen = std::move(named);
    return parsed;
}

} // namespace sorvane::ui
