// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/result_list.h"

#include <string>

namespace sorvane {

// Find's row made of a row as the search found it: green light, the path as shown in column 0
// and the size and dates moved one column to the left.
void ShapeFindRow(Row& row, const std::string& folder, bool includeSubfolders);

// Find's step on a row the search has just added: the column widths as the rows so far need
// them, and the row shaped unless the search shaped it already.
void CompleteFindRow(ResultList& list, int row, const std::string& folder, bool includeSubfolders);

} // namespace sorvane
