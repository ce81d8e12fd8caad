#include "results/find_row.h"

#include "results/cell_text.h"
#include "results/column_sets.h"

namespace sorvane {

void CompleteFindRow(ResultList& list, int row, const std::string& folder, bool includeSubfolders) {
    list.Modify([&](ResultTable& table) {
        RefreshWidths(table, JobMode::Find);
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return;
        Row& target = table.rows[static_cast<size_t>(row)];
        // Rebuilt whole rather than cell by cell, so that the row's buffer keeps its exact size.
        Row completed =
            Row::FromCells({DisplayPath(target.Cell(5), folder, includeSubfolders), target.Cell(2),
                            target.Cell(3), target.Cell(4), "", target.Cell(5), target.Cell(6),
                            target.Cell(7), target.Cell(8), target.Cell(9)});
        ApplyOutcome(completed, {StatusLight::Green, RowStatus::Done, {}});
        completed.selected = target.selected;
        completed.bytes = target.bytes;
        target = std::move(completed);
    });
}

} // namespace sorvane
