#include "platform/error_text.h"
#include "rename/rename_step.h"

namespace sorvane {
namespace {

// How many rows are planned and journalled at once: one durable write of the journal per
// batch instead of one per file, while a stop still leaves at most a batch of lines for
// moves that never happened (which an undo passes over).
constexpr size_t kBatchRows = 256;

// Plans rows from index on, removing those whose name would not change; stops at the end of
// the list or after a batch.
std::vector<PlannedRename> PlanBatch(RenameJob& job, int index, const std::atomic<bool>& running) {
    std::vector<PlannedRename> batch;
    while (running && batch.size() < kBatchRows && index < job.list.RowCount()) {
        if (auto plan = PlanRename(job, index)) {
            batch.push_back(std::move(*plan));
            ++index;
        }
    }
    return batch;
}

// The journal lines of a batch: every move that may happen, with the file's identity. A
// move whose new name another file has now cannot happen, so it gets no line; the same file
// under the new name (a file system that ignores case) still gets one.
std::vector<UndoEntry> JournalEntries(const std::vector<PlannedRename>& batch) {
    std::vector<UndoEntry> entries;
    entries.reserve(batch.size());
    for (const PlannedRename& plan : batch) {
        const std::string from = plan.folder + plan.oldName;
        const std::string to = plan.folder + plan.newName;
        const auto identity = IdentityOf(from);
        const auto taken = IdentityOf(to);
        if (identity && (!taken || *taken == *identity))
            entries.push_back({from, to, *identity});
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
    for (int index = 0; running;) {
        const int numberBefore = job.rangeBegin;
        const std::vector<PlannedRename> batch = PlanBatch(job, index, running);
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
