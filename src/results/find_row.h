#pragma once

#include "results/result_list.h"

#include <string>

namespace sorvane {

// Find's step on a row the search has just added: green light, the path as shown in column 0
// and the size and dates moved one column to the left.
void CompleteFindRow(ResultList& list, int row, const std::string& folder, bool includeSubfolders);

} // namespace sorvane
