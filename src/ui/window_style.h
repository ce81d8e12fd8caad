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

// The style and font of the window: Nimbus Sans Narrow at 11 pixels.
void ApplyWindowLook(class QApplication& application);

} // namespace sorvane::ui
