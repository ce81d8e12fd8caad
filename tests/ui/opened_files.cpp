// SPDX-License-Identifier: GPL-3.0-or-later
#include "opened_files.h"

#include <QDesktopServices>

namespace sorvane::ui {

// Handles the desktop's file links for as long as it lives: QDesktopServices::openUrl then ends in
// Open, which collects local paths.
OpenedFiles::OpenedFiles() {
    QDesktopServices::setUrlHandler("file", this, "Open");
}

OpenedFiles::~OpenedFiles() {
    QDesktopServices::unsetUrlHandler("file");
}

void OpenedFiles::Open(const QUrl& url) {
    paths.push_back(url.toLocalFile().toStdString());
}

} // namespace sorvane::ui
