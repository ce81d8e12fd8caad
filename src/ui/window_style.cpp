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

void ApplyWindowLook(QApplication& application) {
    application.setStyle(new WindowStyle);
    QFont font("Nimbus Sans Narrow");
    font.setPixelSize(11);
    application.setFont(font);
}

} // namespace sorvane::ui
