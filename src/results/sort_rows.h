// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/result_list.h"

namespace sorvane {

// Quicksort of rows low to high (high -1: the last row) by the lowercased text of one column,
// middle row as pivot, Hoare partitioning; rows with equal keys are never swapped, but equal
// keys do not keep their order. False when the column does not exist or fewer than two rows
// are in the range.
bool SortRows(ResultList& list, int column, bool ascending, int low = 0, int high = -1);

// The same sort of the whole list by keys computed elsewhere, keys[i] for row i, compared as
// they are. False when the keys are not one per row or fewer than two.
bool SortRowsByKeys(ResultList& list, std::vector<std::string> keys, bool ascending);

} // namespace sorvane
