// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_step.h"

#include "platform/error_text.h"
#include "platform/file_name_pieces.h"
#include "rename/rename_reasons.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

#include <cerrno>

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

// The numbers wrap at the ends of the int range instead of overflowing.
int Stepped(int number, int step) {
    return static_cast<int>(static_cast<unsigned>(number) + static_cast<unsigned>(step));
}

RowOutcome Failed(std::string reason) {
    return {StatusLight::Red, RowStatus::Failed, std::move(reason)};
}

RowOutcome MoveFailure(MoveResult result, int error, const PlannedRename& plan) {
    return Failed(result == MoveResult::TargetExists ? NameTakenReason(plan.newName)
                                                     : ErrorText(error));
}

RowOutcome Preview(RenameJob& job, const PlannedRename& plan) {
    std::string problem = job.ledger.Problem(plan.folder, plan.newName);
    if (!problem.empty())
        return Failed(std::move(problem));
    job.ledger.Move(plan.folder + plan.oldName, plan.folder + plan.newName);
    return {StatusLight::Yellow, RowStatus::Preview, {}};
}

RowOutcome Move(RenameJob& job, const PlannedRename& plan) {
    const MoveResult result = job.moves.Move(plan.folder, plan.oldName, plan.newName);
    if (result != MoveResult::Moved)
        return MoveFailure(result, errno, plan);
    job.list.Modify([&](ResultTable& table) {
        if (static_cast<size_t>(plan.row) < table.rows.size()) {
            table.rows[static_cast<size_t>(plan.row)].SetPathAndName(plan.folder + plan.newName,
                                                                     plan.newName);
        }
    });
    return {StatusLight::Green, RowStatus::Done, {}};
}

} // namespace

bool RenameStep(RenameJob& job, int row, bool fromSearch) {
    const int numberBefore = job.rangeBegin;
    if (!PlanRename(job, row))
        return true;
    if (fromSearch)
        job.rangeBegin = numberBefore;
    return false;
}

std::optional<PlannedRename> PlanRename(RenameJob& job, int row) {
    const Names old = TakeNames(job, row);
    if (!old.present)
        return std::nullopt;
    const int number = job.rangeBegin;
    const std::string newName = NewFileName(job.options, old.name, job.rangeBegin);
    if (job.options.incremental == 1)
        job.rangeBegin = Stepped(job.rangeBegin, 1);
    // The folder part is the same on both sides, so equal names mean equal shown paths.
    if (newName == old.name) {
        job.list.RemoveRow(row);
        return std::nullopt;
    }
    return PlannedRename{row, FolderPart(old.path, old.name), old.name, newName, number};
}

void CarryOutRename(RenameJob& job, const PlannedRename& plan) {
    job.list.SetCell(plan.row, 1,
                     DisplayPath(plan.folder + plan.newName, job.folder, job.includeSubfolders));
    if (std::string problem = NameProblem(plan.newName); !problem.empty())
        job.list.SetOutcome(plan.row, Failed(std::move(problem)));
    else
        job.list.SetOutcome(plan.row, job.testRun ? Preview(job, plan) : Move(job, plan));
}

} // namespace sorvane
