// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QApplication;
class QFont;

namespace sorvane::ui {

// The window's own font, Nimbus Sans Narrow at 11 pixels, for a desktop that gives none.
QFont OwnWindowFont();

// Whether the desktop gives the window its font and style: a platform theme was named
// (QT_QPA_PLATFORMTHEME), or the theme that Qt loaded hands out fonts of its own. Without a
// theme's fonts Qt gives every kind of system font the same stand-in from its font database,
// and Qt's generic theme hands out only its "Sans Serif" 9 pt stand-in.
bool DesktopGivesLook(const QByteArray& themeVariable, const QFont& generalFont,
                      const QFont& fixedFont);

// Fusion and the window's own font where the desktop gives no look; otherwise the font and
// style that the platform theme gave the application stay.
void ApplyWindowLook(QApplication& application);

} // namespace sorvane::ui
