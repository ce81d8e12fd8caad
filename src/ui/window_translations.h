// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

namespace sorvane::ui {

// The folder of the window's compiled translations: translations/ beside the program in the
// build folder, share/sorvane/translations when installed.
QString WindowTranslationsFolder(const std::string& programFolder);

// Installs the window's translation for the user's languages from folder, and Qt's own for
// the texts that the toolkit draws (the standard buttons). Without a translation for the
// language nothing is installed and every caption stays its English source.
void InstallWindowTranslations(QCoreApplication& application, const QString& folder);

} // namespace sorvane::ui
