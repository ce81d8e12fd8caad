// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status_lights.h"

#include "ui/ui_resources.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace sorvane::ui {
namespace {

// Relative luminance as WCAG defines it, for choosing the colour that contrasts more.
double Luminance(const QColor& color) {
    // Turns one sRGB channel from 0 to 1 into linear light, since the weights below apply to
    // linear values: 0.5 becomes about 0.214.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QIcon RingedLight(const QString& resource, const QColor& outline) {
    QPixmap light(resource);
    QPainter painter(&light);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Qt::NoBrush);
    // The lights fill a circle one pixel inside their square; the ring takes that pixel.
    painter.drawEllipse(QRectF(light.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // Painting ends before the icon copies the pixmap, so no painter is still active on it.
    painter.end();
    return QIcon(light);
}

} // namespace

QColor LightOutlineFor(const QColor& background) {
    const QColor black(Qt::black), white(Qt::white);
    // A tie goes to black. Mid grey #808080 has a luminance of about 0.216: black scores 5.3 and
    // white 3.9, so its ring is black.
    return Contrast(background, black) >= Contrast(background, white) ? black : white;
}

std::array<QIcon, 4> StatusLights(const QColor& background) {
    // Must come first: the paths below open only once the resources are registered.
    InitUiResources();
    const QColor outline = LightOutlineFor(background);
    return {RingedLight(":/icons/light-empty.png", outline),
            RingedLight(":/icons/light-green.png", outline),
            RingedLight(":/icons/light-yellow.png", outline),
            RingedLight(":/icons/light-red.png", outline)};
}

} // namespace sorvane::ui
