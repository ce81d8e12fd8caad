// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/convert_without_imaging.h"

#include "results/cell_text.h"
#include "results/column_sets.h"
#include "results/row_outcome.h"

namespace sorvane {
namespace {

// The row's name as column 0 shows it, the row failed with problem.
void ShowNoImaging(ResultList& list, int row, const SearchScope& search,
                   const std::string& problem) {
    list.Modify([&](ResultTable& table) {
        RefreshWidths(table, JobMode::Convert);
        // The widths are refreshed even when the row number lies outside the table; only the row's
        // own change is skipped.
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return;
        Row& target = table.rows[static_cast<size_t>(row)];
        // Column 0 is made from cell 5, so the search must have filled that cell before this runs.
        target.SetCell(0, DisplayPath(target.Cell(5), search.folder, search.includeSubfolders));
        ApplyOutcome(target, {StatusLight::Red, RowStatus::Failed, problem});
    });
}

} // namespace

void RunConvertWithoutImaging(const JobContext& context, const ConvertParameters& parameters,
                              const std::string& problem) {
    // The lambda captures by reference, so it may be called only while context, parameters and
    // problem are alive, as they are during this call.
    SearchForJob(context, parameters.search,
                 [&](int row) { ShowNoImaging(context.list, row, parameters.search, problem); });
}

} // namespace sorvane
