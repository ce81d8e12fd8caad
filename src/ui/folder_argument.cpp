// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folder_argument.h"

#include <QFileInfo>

namespace sorvane::ui {

// Asks the file system about each argument in turn, so names that do not exist are passed over and
// relative ones resolve against the current folder.
std::string FolderFromArguments(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QFileInfo named(arguments[i]);
        if (named.isDir())
            return named.absoluteFilePath().toStdString();
        if (named.exists())
            return named.absolutePath().toStdString();
    }
    return {};
}

} // namespace sorvane::ui
