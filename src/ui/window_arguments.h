// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvane::ui {

// What the command line asks of the window, as the menu entry and the file managers' actions
// pass it (their %F): a mode, and the files or folders to work on.
struct WindowArguments {
    std::optional<JobMode> mode; // --find, --rename or --convert; the last one counts
    std::string folder;          // one folder named alone: it goes in the folder box
    // Anything else named (files, several entries, names that do not exist): exactly these
    // are the job's source, in their order, each in absolute form.
    std::vector<std::string> chosen;
};

// Reads the arguments after the program's name, byte for byte (a file name need not be
// UTF-8). Read before start-up changes the current folder: relative names are taken from
// the folder the program was started in. "--" ends the options; other options are left to
// the toolkit and ignored here.
WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments);

} // namespace sorvane::ui
