// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_step.h"

#include "imaging/convert_cells.h"
#include "imaging/temporary_name.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

namespace sorvane {
namespace {

// Fills a Convert row in two stages: the search gives it a display name and empty result cells,
// and the pass later prepares, finishes and reports its file. ConvertStep and the pass that draws
// ahead both report through ShowConvertOutcome, so cells, totals and the job's dpi change in one
// place. A dpi of 0 is settled there by the first outcome that is an image, so outcomes must be
// shown in row order.
bool PrepareRow(ConvertJob& job, int row) {
    const bool stale = job.list.Modify([&](ResultTable& table) {
        RefreshWidths(table, JobMode::Convert);
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return false;
        Row& target = table.rows[static_cast<size_t>(row)];
        if (IsTemporaryName(target.Cell(6)))
            return true;
        target.SetCell(0, DisplayPath(target.Cell(5), job.folder, job.includeSubfolders));
        for (int column = 1; column <= 4; ++column)
            target.SetCell(column, "");
        return false;
    });
    // Removal waits until Modify has returned, so no row goes while the lambda still holds a
    // reference into the table.
    if (stale)
        job.list.RemoveRow(row);
    return stale;
}

void AddToTotals(ConversionTotals& totals, const ConvertOutcome& outcome) {
    // The factor is 1/1024, so 1536 bytes count as 1.5.
    const auto kb = [](int64_t bytes) { return static_cast<float>(bytes * 0.0009765625); };
    switch (outcome.result) {
    // The file stays as it was, so its old size goes into both sums and their difference does not
    // move.
    case ConvertResult::NoEncoder:
    case ConvertResult::Skipped:
        totals.oldKB = totals.oldKB + kb(outcome.sizeBefore);
        totals.newKB = totals.newKB + kb(outcome.sizeBefore);
        break;
    case ConvertResult::Converted:
    case ConvertResult::ReplaceFailed:
        totals.oldKB = totals.oldKB + kb(outcome.sizeBefore);
        totals.newKB = totals.newKB + kb(outcome.sizeAfter);
        break;
    default:
        break;
    }
}

} // namespace

void ShowConvertOutcome(ConvertJob& job, int row, const ConvertOutcome& outcome) {
    const ConvertCells cells = CellsFor(outcome, job.settings.testRun);
    job.list.Modify([&](ResultTable& table) {
        // A row outside the table changes no cell, but the totals and the dpi below are still
        // updated.
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return;
        Row& target = table.rows[static_cast<size_t>(row)];
        for (int column = 1; column <= 4; ++column)
            target.SetCell(column, cells.cells[static_cast<size_t>(column - 1)]);
        ApplyOutcome(target, cells.outcome);
    });
    AddToTotals(job.totals, outcome);
    // With a text file, a 300 dpi image and a 72 dpi image in that order, the first leaves the dpi
    // at 0, the second sets 300 and the third finds it settled.
    if (job.settings.encode.dpi == 0 && outcome.result != ConvertResult::NotAnImage)
        job.settings.encode.dpi = outcome.before.dpi;
}

bool ConvertStep(ConvertJob& job, int row, bool fromSearch) {
    if (fromSearch)
        return PrepareRow(job, row);
    const std::string path = job.list.Cell(row, 5);
    // Without a path there is nothing to convert, and the totals and the dpi stay as they are.
    if (path.empty())
        return false;
    PreparedConversion prepared = PrepareConversion(path, job.settings);
    ShowConvertOutcome(job, row, FinishConversion(prepared, job.settings));
    return false;
}

} // namespace sorvane
