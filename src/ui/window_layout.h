// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"

#include <QRect>
#include <QString>

class QFont;
class QStyle;
class QWidget;

namespace sorvane::ui {

// How much larger than at its own font the window's dialog units are drawn, across and down.
// Never below 1: the window keeps at least its own size.
struct LayoutScale {
    double x = 1.0;
    double y = 1.0;
    bool operator==(const LayoutScale&) const = default;
};

// The scale for a font: its average character width and its height against the window's own
// font, raised where a caption would not fit its control otherwise.
LayoutScale ScaleFor(const QFont& font, const QStyle& style);

// The width a caption needs in a control of the given kind ("&" marks a mnemonic).
int CaptionWidth(const QString& caption, int kind, const QFont& font, const QStyle& style);

// The window's size at a scale, with no extra room.
QSize WindowSizeAt(LayoutScale scale);

// Where a control stands in a mode at a scale, in a window larger than its size at that scale
// by extra.
QRect ControlPlace(int id, JobMode mode, LayoutScale scale, QSize extra);

} // namespace sorvane::ui
