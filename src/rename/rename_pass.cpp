// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_text.h"
#include "rename/planned_file_looks.h"
#include "rename/rename_step.h"

#include <algorithm>

namespace sorvane {
namespace {

// How many rows are planned and journalled at once: one durable write of the journal per
// batch instead of one per file, while a stop still leaves at most a batch of lines for
// moves that never happened (which an undo passes over). Each sync also commits the file
// system's own record of the renames before it, so the batches grow: a small job starts
// moving at once, a large one syncs a few dozen times instead of hundreds.
constexpr size_t kFirstBatchRows = 64;
constexpr size_t kLargestBatchRows = 8192;

// Plans rows from index on, removing those whose name would not change; stops at the end of
// the list or after a batch. Then looks at the batch's files.
std::vector<PlannedRename> PlanBatch(RenameJob& job, int index, size_t rows,
                                     const std::atomic<bool>& running) {
    std::vector<PlannedRename> batch;
    while (running && batch.size() < rows && index < job.list.RowCount()) {
        if (auto plan = PlanRename(job, index)) {
            batch.push_back(std::move(*plan));
            ++index;
        }
    }
    LookAtPlannedFiles(job, batch, !job.testRun && job.undoLog);
    return batch;
}

// The journal lines of a batch: every move that is to be made, with the file's identity. A
// line whose move then fails (its new name taken) is harmless: an undo finds the file still
// under its old name and passes over it.
std::vector<UndoEntry> JournalEntries(const std::vector<PlannedRename>& batch) {
    std::vector<UndoEntry> entries;
    entries.reserve(batch.size());
    for (const PlannedRename& plan : batch) {
        if (plan.identity)
            entries.push_back(
                {plan.folder + plan.oldName, plan.folder + plan.newName, *plan.identity});
    }
    return entries;
}

void StopForJournal(RenameJob& job, const PlannedRename& plan, int error) {
    job.list.SetOutcome(plan.row, {StatusLight::Red, RowStatus::Failed,
                                   "Not renamed: the undo journal could not be written (" +
                                       ErrorText(error) + ")"});
}

} // namespace

void RenameRows(RenameJob& job, const std::atomic<bool>& running) {
    size_t rows = kFirstBatchRows;
    for (int index = 0; running; rows = std::min(rows * 2, kLargestBatchRows)) {
        const int numberBefore = job.rangeBegin;
        const std::vector<PlannedRename> batch = PlanBatch(job, index, rows, running);
        if (batch.empty())
            return;
        if (!job.testRun && job.undoLog) {
            if (const int error = job.undoLog->RecordAhead(JournalEntries(batch)); error != 0) {
                StopForJournal(job, batch.front(), error);
                job.rangeBegin = numberBefore;
                return;
            }
        }
        for (const PlannedRename& plan : batch) {
            if (!running) {
                job.rangeBegin = plan.number;
                return;
            }
            CarryOutRename(job, plan);
        }
        index = batch.back().row + 1;
    }
}

} // namespace sorvane
