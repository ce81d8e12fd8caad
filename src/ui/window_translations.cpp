// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_translations.h"

#include "app/startup.h"
#include "platform/paths.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sorvane::ui {

QString WindowTranslationsFolder(const std::string& programFolder) {
    const std::string beside = programFolder + "/translations";
    const std::string folder =
        IsReadableFolder(beside) ? beside : InstalledDataFolder(programFolder) + "/translations";
    return QString::fromStdString(folder);
}

void InstallWindowTranslations(QCoreApplication& application, const QString& folder) {
    // QLocale's languages are those of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as
    // gettext reads them for the core's texts.
    const QLocale locale;
    auto* own = new QTranslator(&application);
    if (own->load(locale, "sorvane", "_", folder))
        QCoreApplication::installTranslator(own);
    auto* toolkit = new QTranslator(&application);
    if (toolkit->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
}

} // namespace sorvane::ui
