// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/find_job.h"

#include "results/find_row.h"

namespace sorvane {

// Runs the search with two ways to finish a row, by its index in the list or directly, both using
// the same folder settings.
void RunFindJob(const JobContext& context, const FindParameters& find) {
    const SearchScope& search = find.search;
    SearchForJob(
        context, search,
        [&](int row) {
            CompleteFindRow(context.list, row, search.folder, search.includeSubfolders);
        },
        [&](Row& row) { ShapeFindRow(row, search.folder, search.includeSubfolders); });
}

} // namespace sorvane
