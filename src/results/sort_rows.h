// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/result_list.h"

namespace sorvane {

// Sorts rows low to high (high -1: the last row) by the lowercased text of one column, in
// natural order (digit runs by their value); the "Sort Size" column goes by the bytes of each
// row. Rows whose keys are equal are ordered by name, then folder, both ascending in either
// direction, then keep the order they had. False when the column does not exist or fewer than
// two rows are in the range.
bool SortRows(ResultList& list, int column, bool ascending, int low = 0, int high = -1);

// The same sort of the whole list by keys computed elsewhere, keys[i] for row i, compared as
// they are (in natural order), with the same tie-break.
bool SortRowsByKeys(ResultList& list, std::vector<std::string> keys, bool ascending);

} // namespace sorvane
