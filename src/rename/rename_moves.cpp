// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_moves.h"

#include "platform/error_text.h"
#include "platform/file_names.h"
#include "results/cell_text.h"

#include <cerrno>

namespace sorvane {
namespace {

using Kind = MoveStep::Kind;

RowOutcome Failed(std::string reason) {
    return {StatusLight::Red, RowStatus::Failed, std::move(reason)};
}

// Column 1 shows the new name and the row its outcome; with movedTo, columns 5 and 6 lead to
// the file under that name. One visit of the list for all of it.
void Show(RenameJob& job, const PlannedRename& plan, const RowOutcome& outcome,
          const std::string* movedTo = nullptr) {
    const std::string& folder = FolderOf(job, plan);
    const std::string shown = DisplayPath(folder + plan.newName, job.folder, job.includeSubfolders);
    job.list.Modify([&](ResultTable& table) {
        if (static_cast<size_t>(plan.row) >= table.rows.size())
            return;
        Row& row = table.rows[static_cast<size_t>(plan.row)];
        if (movedTo)
            row.SetPathAndName(folder + *movedTo, *movedTo);
        row.SetCell(1, shown);
        ApplyOutcome(row, outcome);
    });
}

RowOutcome Success(const RenameJob& job, const PlannedRename& plan) {
    return {job.testRun ? StatusLight::Yellow : StatusLight::Green,
            job.testRun ? RowStatus::Preview : RowStatus::Done, plan.reason};
}

// The test run: the ledger answers what the move would find.
void Simulate(RenameJob& job, PlannedRename& plan, Kind kind) {
    if (kind == Kind::Unpark && plan.parkFailed)
        return; // parking failed, and the row says why
    const std::string& folder = FolderOf(job, plan);
    const auto [from, to] = NamesOf(job, plan, kind);
    std::string problem = job.ledger.Problem(folder, to);
    if (!problem.empty()) {
        if (kind == Kind::Unpark)
            job.ledger.Move(folder + from, folder + plan.oldName);
        plan.parkFailed = kind == Kind::Park;
        Show(job, plan, Failed(std::move(problem)));
        return;
    }
    job.ledger.Move(folder + from, folder + to);
    if (kind == Kind::Park && plan.caseOnly)
        job.ledger.Vacate(folder + plan.newName);
    if (kind != Kind::Park)
        Show(job, plan, Success(job, plan));
}

std::string MoveFailure(MoveResult result, int error, const std::string& name) {
    return result == MoveResult::TargetExists ? NameTakenReason(name) : ErrorText(error);
}

void Moved(RenameJob& job, const PlannedRename& plan, const std::string& name) {
    job.list.Modify([&](ResultTable& table) {
        if (static_cast<size_t>(plan.row) < table.rows.size())
            table.rows[static_cast<size_t>(plan.row)].SetPathAndName(FolderOf(job, plan) + name,
                                                                     name);
    });
}

// A parked file that cannot take its new name goes back to its old one, which its ring has
// not given away yet only if the ring failed before; otherwise it stays parked, and says so.
void Unparked(RenameJob& job, PlannedRename& plan, std::string reason) {
    const std::string parked = ParkedName(job, plan);
    if (job.moves.Move(FolderOf(job, plan), parked, plan.oldName) != MoveResult::Moved) {
        reason += "; the file is kept as \"" + parked + "\"";
        Moved(job, plan, parked);
    }
    Show(job, plan, Failed(std::move(reason)));
}

void Move(RenameJob& job, PlannedRename& plan, Kind kind) {
    if (kind == Kind::Unpark && plan.parkFailed)
        return; // parking failed, and the row says why
    const auto [from, to] = NamesOf(job, plan, kind);
    const MoveResult result = job.moves.Move(FolderOf(job, plan), from, to);
    if (result != MoveResult::Moved) {
        std::string reason = MoveFailure(result, errno, kind == Kind::Park ? to : plan.newName);
        if (kind == Kind::Unpark)
            return Unparked(job, plan, std::move(reason));
        plan.parkFailed = kind == Kind::Park;
        return Show(job, plan, Failed(std::move(reason)));
    }
    if (kind == Kind::Park)
        Moved(job, plan, to);
    else
        Show(job, plan, Success(job, plan), &to);
}

} // namespace

void CarryOutStep(RenameJob& job, PlannedRename& plan, MoveStep::Kind kind) {
    if (job.testRun)
        Simulate(job, plan, kind);
    else
        Move(job, plan, kind);
}

StepNames NamesOf(const RenameJob& job, const PlannedRename& plan, MoveStep::Kind kind) {
    switch (kind) {
    case Kind::Park:
        return {plan.oldName, ParkedName(job, plan)};
    case Kind::Unpark:
        return {ParkedName(job, plan), plan.newName};
    case Kind::Direct:
        break;
    }
    return {plan.oldName, plan.newName};
}

} // namespace sorvane
