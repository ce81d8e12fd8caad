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
        target.light = StatusLight::Green;
        target.SetCell(0, DisplayPath(target.Cell(5), folder, includeSubfolders));
        for (int column = 1; column <= 3; ++column)
            target.SetCell(column, target.Cell(column + 1));
        target.SetCell(4, "");
    });
}

} // namespace sorvane
