// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <string>

namespace sorvane::ui {

// The folder that the command line names for the folder box, as the file manager passes it
// (the menu entry's %F): the first argument after the program that exists, in absolute
// form; a file names its folder. Empty when there is none. Read before start-up changes
// the current folder.
std::string FolderFromArguments(const QStringList& arguments);

} // namespace sorvane::ui
