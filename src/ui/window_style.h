// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace sorvane::ui {

// Fusion with the tighter check box spacing of a classic dialog, so that the captions fit the
// fixed control widths of the window's layout.
class WindowStyle : public QProxyStyle {
public:
    WindowStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// The window's own font, Nimbus Sans Narrow at 11 pixels: the one its layout is drawn for.
class QFont OwnWindowFont();

// The style and font of the window. The font stays the desktop's when a platform theme sets
// one later; the layout then follows it.
void ApplyWindowLook(class QApplication& application);

} // namespace sorvane::ui
