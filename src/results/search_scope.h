// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/search_filters.h"

#include <functional>
#include <string>
#include <vector>

namespace sorvane {

struct JobContext;
class Row;

// The files a job lists: those of folder, and of its subfolders when they are included, whose
// names the filter selects; or, when the user picked files and folders, those in their order
// (see SearchChosen).
struct SearchScope {
    std::string folder; // ends with "/"
    std::string filter;
    bool includeSubfolders = false;  // the setting when the job was posted
    bool skipHidden = false;         // names starting with "." and all below such folders
    std::vector<std::string> chosen; // files and folders the user picked; when not empty
                                     // they are the source and folder is not searched
    SearchFilters filters;           // Find's filters, in every folder searched
};

// Lists the files of scope into the job's list until the job is stopped, running rowStep on
// every row as it is added; shapeRow and statFiles as SearchJob has them.
void SearchForJob(const JobContext& context, const SearchScope& scope,
                  std::function<void(int row)> rowStep, std::function<void(Row& row)> shapeRow = {},
                  bool statFiles = true);

} // namespace sorvane
