// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace sorvane {

struct JobContext;
class Row;

// The files a job lists: those of folder, and of its subfolders when they are included, whose
// names the filter selects.
struct SearchScope {
    std::string folder; // ends with "/"
    std::string filter;
    bool includeSubfolders = false; // the setting when the job was posted
    bool skipHidden = false;        // names starting with "." and all below such folders
};

// Lists the files of scope into the job's list until the job is stopped, running rowStep on
// every row as it is added; shapeRow and statFiles as SearchJob has them.
void SearchForJob(const JobContext& context, const SearchScope& scope,
                  std::function<void(int row)> rowStep, std::function<void(Row& row)> shapeRow = {},
                  bool statFiles = true);

} // namespace sorvane
