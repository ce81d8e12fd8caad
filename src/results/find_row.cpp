// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/find_row.h"

#include "results/cell_text.h"
#include "results/column_sets.h"

namespace sorvane {

// Turns a search row into Find's layout: cell 5 becomes the displayed path in column 0, cells 2 to
// 4 move to 1 to 3, and 4 is emptied. The cells are views into the old row, so it is replaced
// last. A second pass would shift the cells again, which is why CompleteFindRow shapes only rows
// whose status is None.
void ShapeFindRow(Row& row, const std::string& folder, bool includeSubfolders) {
    // Rebuilt whole rather than cell by cell, so that the row's buffer keeps its exact size.
    Row shaped = Row::FromCells({DisplayPath(row.Cell(5), folder, includeSubfolders), row.Cell(2),
                                 row.Cell(3), row.Cell(4), "", row.Cell(5), row.Cell(6),
                                 row.Cell(7), row.Cell(8), row.Cell(9)});
    ApplyOutcome(shaped, {StatusLight::Green, RowStatus::Done, {}});
    shaped.selected = row.selected;
    shaped.bytes = row.bytes;
    row = std::move(shaped);
}

void CompleteFindRow(ResultList& list, int row, const std::string& folder, bool includeSubfolders) {
    list.Modify([&](ResultTable& table) {
        // Done before the index check, so the widths are refreshed even when the row is gone.
        RefreshWidths(table, JobMode::Find);
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return;
        Row& target = table.rows[static_cast<size_t>(row)];
        if (target.status == RowStatus::None)
            ShapeFindRow(target, folder, includeSubfolders);
    });
}

} // namespace sorvane
