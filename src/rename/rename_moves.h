// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/move_order.h"
#include "rename/rename_step.h"

namespace sorvane {

// Makes one step of the order for plan, on disk or, in a test run, on the job's ledger, and
// shows the row's outcome once its file has its new name or cannot get it. A ring's parked
// file that cannot take its new name goes back to its old one.
void CarryOutStep(RenameJob& job, PlannedRename& plan, MoveStep::Kind kind);

// The names a step of plan moves its file from and to, in the plan's folder: the parked name
// stands in for the old one of an Unpark and the new one of a Park.
struct StepNames {
    std::string from;
    std::string to;
};
StepNames NamesOf(const RenameJob& job, const PlannedRename& plan, MoveStep::Kind kind);

} // namespace sorvane
