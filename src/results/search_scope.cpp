// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/search_scope.h"

#include "results/job_context.h"
#include "results/search_folder.h"

namespace sorvane {

// Turns a scope into a search job and runs it to its end: over the chosen entries if there are
// any, otherwise over the folder.
void SearchForJob(const JobContext& context, const SearchScope& scope,
                  std::function<void(int row)> rowStep, std::function<void(Row& row)> shapeRow,
                  bool statFiles) {
    // The search refers to this local job; its threads are joined before either call returns.
    const SearchJob job{context.list,        scope.filter,    scope.includeSubfolders,
                        scope.skipHidden,    context.running, std::move(rowStep),
                        std::move(shapeRow), statFiles,       scope.filters};
    if (scope.chosen.empty())
        SearchFolder(job, scope.folder);
    else
        SearchChosen(job, scope.chosen);
}

} // namespace sorvane
