// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_step.h"

#include "platform/file_name_pieces.h"
#include "rename/rename_reasons.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

namespace sorvane {
namespace {

struct Names {
    bool present = false;
    std::string path;
    std::string name;
    std::string problem; // why a chosen file could not be listed; it is then left alone
};

// Widths, the row's path and name, and column 0, in one visit of the list.
Names TakeNames(RenameJob& job, int row) {
    return job.list.Modify([&](ResultTable& table) {
        RefreshWidths(table, JobMode::Rename);
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return Names{};
        Row& target = table.rows[static_cast<size_t>(row)];
        Names names{true, std::string(target.Cell(5)), std::string(target.Cell(6)), {}};
        if (target.status == RowStatus::Failed)
            names.problem = target.Reason();
        target.SetCell(0, DisplayPath(names.path, job.folder, job.includeSubfolders));
        return names;
    });
}

// The counter the row's number comes from: the job's, or its folder's own.
int64_t& NumberFor(RenameJob& job, uint32_t folder) {
    if (!job.numberPerFolder)
        return job.rangeBegin;
    return job.folderNumbers.try_emplace(folder, job.firstNumber).first->second;
}

uint32_t FolderNumber(RenameJob& job, std::string folder) {
    const auto [entry, added] = job.folderNumbersByName.try_emplace(
        std::move(folder), static_cast<uint32_t>(job.folders.size()));
    if (added)
        job.folders.push_back(entry->first);
    return entry->second;
}

void ShowNewName(RenameJob& job, const PlannedRename& plan) {
    if (plan.newName.empty()) // a file that was never there to be named
        return;
    job.list.SetCell(
        plan.row, 1,
        DisplayPath(FolderOf(job, plan) + plan.newName, job.folder, job.includeSubfolders));
}

} // namespace

void ShowOldName(RenameJob& job, int row) {
    TakeNames(job, row);
}

bool RenameStep(RenameJob& job, int row, bool fromSearch) {
    std::optional<PlannedRename> plan = PlanRename(job, row);
    if (!plan)
        return true;
    if (fromSearch && job.options.incremental == 1)
        NumberFor(job, plan->folder) = plan->number; // given back
    else if (fromSearch) {
        // The pass adds the outcome of the rows named at once.
        if (row < job.rowsNamedAtOnce)
            ShowNewName(job, *plan);
        job.searchPlans.push_back(std::move(*plan));
    }
    return false;
}

std::optional<PlannedRename> PlanRename(RenameJob& job, int row) {
    const Names old = TakeNames(job, row);
    if (!old.present)
        return std::nullopt;
    PlannedRename plan{row, FolderNumber(job, FolderPart(old.path, old.name)), old.name, {}, 0};
    int64_t& counter = NumberFor(job, plan.folder);
    plan.number = counter;
    if (!old.problem.empty()) {
        plan.refused = true;
        plan.reason = old.problem;
        return plan;
    }
    if (job.names.UsesFileFacts()) {
        FileTokens tokens(old.path, job.imageSize);
        plan.newName =
            job.names.Make(old.name, plan.number, [&](NameToken token, const std::string& format) {
                return tokens.Value(token, format);
            });
        plan.reason = tokens.Notes();
    } else {
        plan.newName = job.names.Make(old.name, plan.number, {});
    }
    if (job.options.incremental == 1)
        ++counter;
    // The folder part is the same on both sides, so equal names mean equal shown paths.
    if (plan.newName == old.name) {
        if (!job.keepsFittingNames) {
            job.list.RemoveRow(row);
            return std::nullopt;
        }
        plan.unchanged = true;
    }
    if (std::string problem = NameProblem(plan.newName); !problem.empty()) {
        plan.refused = true;
        plan.reason = std::move(problem);
    }
    return plan;
}

void ShowUnmoved(RenameJob& job, const PlannedRename& plan) {
    ShowNewName(job, plan);
    if (plan.refused)
        job.list.SetOutcome(plan.row, {StatusLight::Red, RowStatus::Failed, plan.reason});
    else
        job.list.SetOutcome(plan.row,
                            {StatusLight::Green, RowStatus::Unchanged,
                             plan.reason.empty() ? "The name fits already" : plan.reason});
}

void RefuseRename(RenameJob& job, const PlannedRename& plan, std::string reason) {
    ShowNewName(job, plan);
    job.list.SetOutcome(plan.row, {StatusLight::Red, RowStatus::Failed, std::move(reason)});
}

} // namespace sorvane
