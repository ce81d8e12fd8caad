// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <array>

namespace sorvane::ui {

// The colour of the ring drawn around each light: black on a light background, white on a
// dark one, so that even the empty light stands out in a dark theme.
QColor LightOutlineFor(const QColor& background);

// The four lights (empty, green, yellow, red) in their own colours, each ringed for a list
// with the given background.
std::array<QIcon, 4> StatusLights(const QColor& background);

} // namespace sorvane::ui
