// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_layout.h"

#include "ui/controls.h"
#include "ui/window_style.h"

#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace sorvane::ui {
namespace {

// The average character width the layout's dialog units stand for (1.5 pixels a unit).
constexpr double kLayoutAverageCharWidth = 6.0;

// The average width of the letters, as dialog units are measured.
double AverageCharWidth(const QFont& font) {
    static const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

int Scaled(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

int Share(int extra, float part) {
    return static_cast<int>(std::lround(extra * part));
}

} // namespace

int CaptionWidth(const QString& caption, int kind, const QFont& font, const QStyle& style) {
    const int text = QFontMetrics(font).size(Qt::TextShowMnemonic, caption).width();
    switch (static_cast<ControlKind>(kind)) {
    case ControlKind::CheckBox:
        return text + style.pixelMetric(QStyle::PM_IndicatorWidth) +
               style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        return text + 2 * style.pixelMetric(QStyle::PM_ButtonMargin);
    default:
        return text;
    }
}

LayoutScale ScaleFor(const QFont& font, const QStyle& style) {
    LayoutScale scale;
    // A horizontal dialog unit is a quarter of the average character width: the layout's
    // 1.5 pixels stand for a 6-pixel average, wider than the window's own narrow font.
    scale.x = std::max(1.0, AverageCharWidth(font) / kLayoutAverageCharWidth);
    // Down, the window's own font fills its rows as they are; a taller font makes them taller.
    scale.y = std::max(1.0, QFontMetricsF(font).height() / QFontMetricsF(OwnWindowFont()).height());
    for (const ControlDefinition& definition : ControlDefinitions()) {
        for (const char* caption : CaptionsOf(definition)) {
            if (*caption == '\0')
                continue;
            const int needed = CaptionWidth(QString::fromUtf8(caption),
                                            static_cast<int>(definition.kind), font, style);
            // Both edges are rounded, which may take a pixel from a width that only just fits.
            const int width = BasePlace(definition.id, JobMode::Find).width;
            if (needed > width)
                scale.x = std::max(scale.x, (needed + 1.0) / width);
        }
    }
    return scale;
}

QSize WindowSizeAt(LayoutScale scale) {
    return {Scaled(kWindowWidth, scale.x), Scaled(kWindowHeight, scale.y)};
}

QRect ControlPlace(int id, JobMode mode, LayoutScale scale, QSize extra) {
    const PixelRect base = BasePlace(id, mode);
    // Edges are scaled, not sizes, so that controls that touch at one scale touch at all.
    int left = Scaled(base.x, scale.x);
    int right = Scaled(base.x + base.width, scale.x);
    int top = Scaled(base.y, scale.y);
    int bottom = Scaled(base.y + base.height, scale.y);
    for (const Anchor& anchor : AnchorsIn(mode)) {
        if (anchor.id != id)
            continue;
        left += Share(extra.width(), anchor.moveX);
        right += Share(extra.width(), anchor.moveX + anchor.growX);
        top += Share(extra.height(), anchor.moveY);
        bottom += Share(extra.height(), anchor.moveY + anchor.growY);
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace sorvane::ui
