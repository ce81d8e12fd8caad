// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_moves.h"

#include "platform/error_text.h"
#include "platform/file_names.h"
#include "platform/random_part.h"
#include "results/cell_text.h"

#include <cerrno>

namespace sorvane {
namespace {

using Kind = MoveStep::Kind;

RowOutcome Failed(std::string reason) {
    return {StatusLight::Red, RowStatus::Failed, std::move(reason)};
}

void Show(RenameJob& job, const PlannedRename& plan, RowOutcome outcome) {
    job.list.SetCell(plan.row, 1,
                     DisplayPath(FolderOf(job, plan) + plan.newName, job.folder, job.includeSubfolders));
    job.list.SetOutcome(plan.row, std::move(outcome));
}

RowOutcome Success(const RenameJob& job, const PlannedRename& plan) {
    return {job.testRun ? StatusLight::Yellow : StatusLight::Green,
            job.testRun ? RowStatus::Preview : RowStatus::Done, plan.notes};
}

// The test run: the ledger answers what the move would find.
void Simulate(RenameJob& job, PlannedRename& plan, Kind kind) {
    if (kind == Kind::Unpark && plan.parked.empty())
        return; // parking failed, and the row says why
    const std::string& from = kind == Kind::Unpark ? plan.parked : plan.oldName;
    const std::string& to = kind == Kind::Park ? plan.parked : plan.newName;
    std::string problem = job.ledger.Problem(FolderOf(job, plan), to);
    if (!problem.empty()) {
        if (kind == Kind::Unpark)
            job.ledger.Move(FolderOf(job, plan) + plan.parked, FolderOf(job, plan) + plan.oldName);
        Show(job, plan, Failed(std::move(problem)));
        plan.parked.clear();
        return;
    }
    job.ledger.Move(FolderOf(job, plan) + from, FolderOf(job, plan) + to);
    if (kind == Kind::Park && plan.caseOnly)
        job.ledger.Vacate(FolderOf(job, plan) + plan.newName);
    if (kind != Kind::Park)
        Show(job, plan, Success(job, plan));
}

std::string MoveFailure(MoveResult result, int error, const std::string& name) {
    return result == MoveResult::TargetExists ? NameTakenReason(name) : ErrorText(error);
}

void Moved(RenameJob& job, const PlannedRename& plan, const std::string& name) {
    job.list.Modify([&](ResultTable& table) {
        if (static_cast<size_t>(plan.row) < table.rows.size())
            table.rows[static_cast<size_t>(plan.row)].SetPathAndName(FolderOf(job, plan) + name, name);
    });
}

// A parked file that cannot take its new name goes back to its old one, which its ring has
// not given away yet only if the ring failed before; otherwise it stays parked, and says so.
void Unparked(RenameJob& job, PlannedRename& plan, std::string reason) {
    if (job.moves.Move(FolderOf(job, plan), plan.parked, plan.oldName) != MoveResult::Moved) {
        reason += "; the file is kept as \"" + plan.parked + "\"";
        Moved(job, plan, plan.parked);
    }
    Show(job, plan, Failed(std::move(reason)));
}

void Move(RenameJob& job, PlannedRename& plan, Kind kind) {
    if (kind == Kind::Unpark && plan.parked.empty())
        return; // parking failed, and the row says why
    const std::string& from = kind == Kind::Unpark ? plan.parked : plan.oldName;
    const std::string& to = kind == Kind::Park ? plan.parked : plan.newName;
    const MoveResult result = job.moves.Move(FolderOf(job, plan), from, to);
    if (result != MoveResult::Moved) {
        std::string reason = MoveFailure(result, errno, kind == Kind::Park ? to : plan.newName);
        if (kind == Kind::Unpark)
            return Unparked(job, plan, std::move(reason));
        plan.parked.clear();
        return Show(job, plan, Failed(std::move(reason)));
    }
    Moved(job, plan, to);
    if (kind != Kind::Park)
        Show(job, plan, Success(job, plan));
}

} // namespace

void CarryOutStep(RenameJob& job, PlannedRename& plan, MoveStep::Kind kind) {
    if (job.testRun)
        Simulate(job, plan, kind);
    else
        Move(job, plan, kind);
}

std::string ParkedName() {
    return ".sorvane-" + RandomPart(16) + ".renaming";
}

} // namespace sorvane
