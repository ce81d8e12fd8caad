// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"
#include "results/result_list.h"

#include <QRect>
#include <functional>
#include <span>
#include <vector>

class QFont;
class QWidget;

namespace sorvane::ui {

// Puts the window's controls into rows of boxes, as the control table orders them. The
// controls of one row that the same modes show stand together, so that a hidden mode's
// controls take no room; the sizes come from the controls' own font and style.
void LayOutControls(QWidget& window, const std::function<QWidget*(int id)>& control);

// Gives a control whose caption changes (the action button, the folder label) the room of
// the widest of its captions at its present font, so that its row keeps still when the mode
// or a job changes the caption.
void MakeRoomForEveryCaption(const std::function<QWidget*(int id)>& control);

// How much wider than the list's own widths its columns are drawn at a font.
double ColumnScaleFor(const QFont& font);

// The widths of the first shown list columns: the list's own, scaled, with the room that is
// left shared out among the columns that hold names.
std::vector<int> ColumnWidths(const std::vector<Column>& columns, int shown, double scale,
                              std::span<const int> nameColumns, int room);

// A window's place: at least its smallest size, and within the room of its screen as far as
// that size allows.
QRect FittedInto(QRect place, QSize smallest, QRect room);

} // namespace sorvane::ui
