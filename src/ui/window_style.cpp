// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace sorvane::ui {

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
        return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QFont OwnWindowFont() {
    QFont font("Nimbus Sans Narrow");
    font.setPixelSize(11);
    return font;
}

void ApplyWindowLook(QApplication& application) {
    application.setStyle(new WindowStyle);
    application.setFont(OwnWindowFont());
}

} // namespace sorvane::ui
