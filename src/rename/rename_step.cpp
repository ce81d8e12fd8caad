#include "rename/rename_step.h"

#include "platform/file_names.h"
#include "rename/file_name_pieces.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

namespace sorvane {
namespace {

struct Names {
    bool present = false;
    std::string path;
    std::string name;
};

// Widths, the row's path and name, and column 0, in one visit of the list.
Names TakeNames(RenameJob& job, int row) {
    return job.list.Modify([&](ResultTable& table) {
        RefreshWidths(table, JobMode::Rename);
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return Names{};
        Row& target = table.rows[static_cast<size_t>(row)];
        Names names{true, std::string(target.Cell(5)), std::string(target.Cell(6))};
        target.SetCell(0, DisplayPath(names.path, job.folder, job.includeSubfolders));
        return names;
    });
}

StatusLight GiveNewName(RenameJob& job, int row, const Names& old, const std::string& newName,
                        const std::string& newPath) {
    if (!IsPlainFileName(newName))
        return StatusLight::Red;
    if (job.testRun)
        return StatusLight::Yellow;
    if (job.moves.Move(FolderPart(old.path, old.name), old.name, newName) != MoveResult::Moved)
        return StatusLight::Red;
    job.list.Modify([&](ResultTable& table) {
        if (static_cast<size_t>(row) < table.rows.size()) {
            table.rows[static_cast<size_t>(row)].SetCell(5, newPath);
            table.rows[static_cast<size_t>(row)].SetCell(6, newName);
        }
    });
    if (job.renamed)
        job.renamed(old.path, newPath);
    return StatusLight::Green;
}

// The numbers wrap at the ends of the int range instead of overflowing.
int Stepped(int number, int step) {
    return static_cast<int>(static_cast<unsigned>(number) + static_cast<unsigned>(step));
}

} // namespace

bool RenameStep(RenameJob& job, int row, bool fromSearch) {
    const Names old = TakeNames(job, row);
    if (!old.present)
        return false;
    const std::string newName = NewFileName(job.options, old.name, job.rangeBegin);
    if (job.options.incremental == 1)
        job.rangeBegin = Stepped(job.rangeBegin, 1);
    // The folder part is the same on both sides, so equal names mean equal shown paths.
    if (newName == old.name) {
        job.list.RemoveRow(row);
        return true;
    }
    if (fromSearch) {
        if (job.options.incremental == 1)
            job.rangeBegin = Stepped(job.rangeBegin, -1);
        return false;
    }
    const std::string newPath = FolderPart(old.path, old.name) + newName;
    job.list.SetCell(row, 1, DisplayPath(newPath, job.folder, job.includeSubfolders));
    job.list.SetLight(row, GiveNewName(job, row, old, newName, newPath));
    return false;
}

} // namespace sorvane
