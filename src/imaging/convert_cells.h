// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_file.h"
#include "results/row_outcome.h"

#include <array>
#include <string>

namespace sorvane {

// How a converted row looks: its light, status and reason, and columns 1 to 4.
struct ConvertCells {
    RowOutcome outcome;
    std::array<std::string, 4> cells;
};

ConvertCells CellsFor(const ConvertOutcome& outcome, bool testRun);

// A size in kilobytes as the cells show it, with one decimal.
std::string KbText(int64_t bytes);

} // namespace sorvane
