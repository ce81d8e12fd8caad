// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_job.h"

#include "rename/rename_step.h"
#include "rename/undo_history.h"
#include "rename/undo_log.h"
#include "rename/undo_run.h"
#include "results/sort_rows.h"

namespace sorvane {
namespace {

// The log that a run records its moves to: the caller's, else for a real run a new journal in
// the user's undo history, written only once there is a move to record.
std::shared_ptr<UndoLog> JournalFor(const RenameParameters& rename, bool testRun) {
    if (testRun || rename.undoLog)
        return rename.undoLog;
    return UndoLog::Deferred(NewRunJournalPath(UndoHistoryFolder()));
}

} // namespace

void RunRenameJob(const JobContext& context, RenameParameters& parameters, bool testRun) {
    RenameJob rename{context.list,
                     parameters.search.folder,
                     parameters.search.includeSubfolders,
                     parameters.options,
                     parameters.rangeBegin,
                     testRun,
                     JournalFor(parameters, testRun)};
    const bool sorts = parameters.options.incremental == 1 && parameters.sortKey != 0;
    // The search looks at the files themselves only for a sort by anything but the name (a key
    // of 1); the pass fills the cells of the rest as it goes, with the look it takes for the
    // journal.
    SearchForJob(
        context, parameters.search, [&](int row) { RenameStep(rename, row, true); }, {},
        sorts && parameters.sortKey != 1);
    if (!context.running)
        return;
    context.enterPhase(JobState::Sorting);
    if (sorts)
        SortRows(context.list, parameters.sortKey + 5, true);
    if (!context.running)
        return;
    context.enterPhase(JobState::Renaming);
    RenameRows(rename, context.running);
    parameters.rangeBegin = rename.rangeBegin;
}

void RunUndoJob(const JobContext& context, const UndoParameters& undo) {
    context.enterPhase(JobState::Renaming);
    UndoRows(context.list, ReadUndoLog(undo.journalPath).entries, context.running);
}

} // namespace sorvane
