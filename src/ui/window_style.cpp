// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_style.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

namespace sorvane::ui {

// Chooses between the desktop's look and a built-in one. ApplyWindowLook collects the theme
// variable and the system fonts, and DesktopGivesLook decides from those values alone.
QFont OwnWindowFont() {
    QFont font("Nimbus Sans Narrow");
    font.setPixelSize(11);
    return font;
}

bool DesktopGivesLook(const QByteArray& themeVariable, const QFont& generalFont,
                      const QFont& fixedFont) {
    // A variable holding only spaces counts as unset.
    if (!themeVariable.trimmed().isEmpty())
        return true;
    if (generalFont == fixedFont)
        return false;
    // Family and size must both match: "Sans Serif" at 10 pt counts as the desktop's own choice.
    const bool genericStandIn =
        generalFont.family() == "Sans Serif" && generalFont.pointSizeF() == 9.0;
    return !genericStandIn;
}

void ApplyWindowLook(QApplication& application) {
    if (DesktopGivesLook(qgetenv("QT_QPA_PLATFORMTHEME"),
                         QFontDatabase::systemFont(QFontDatabase::GeneralFont),
                         QFontDatabase::systemFont(QFontDatabase::FixedFont)))
        return;
    application.setStyle(QStyleFactory::create("Fusion"));
    application.setFont(OwnWindowFont());
}

} // namespace sorvane::ui
