// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_job.h"

#include "platform/random_part.h"
#include "rename/rename_step.h"
#include "rename/undo_history.h"
#include "rename/undo_log.h"
#include "rename/undo_run.h"
#include "rename/undo_runs.h"
#include "results/cell_text.h"
#include "results/sort_rows.h"

#include <unistd.h>

namespace sorvane {
namespace {

// The log that a run records its moves to: the caller's, else for a real run a new journal in
// the user's undo history, written only once there is a move to record.
std::shared_ptr<UndoLog> JournalFor(const RenameParameters& rename, bool testRun) {
    if (testRun || rename.undoLog)
        return rename.undoLog;
    const std::string history = UndoHistoryFolder();
    // Without a folder for it, the journal's empty path refuses the first move.
    return UndoLog::Deferred(history.empty() ? std::string() : NewRunJournalPath(history));
}

// The sort key of a photo's date taken, as the date columns' keys are written; a file with
// no date at all sorts first.
std::string TakenKey(const std::string& path) {
    const std::optional<TakenTime> taken = TakenTimeOf(path);
    return DateCellText(taken ? std::optional<int64_t>(taken->instant) : std::nullopt,
                        kSortDatePattern);
}

void SortByTaken(ResultList& list) {
    const std::vector<std::string> paths = list.Read([](const ResultTable& table) {
        std::vector<std::string> cells;
        cells.reserve(table.rows.size());
        for (const Row& row : table.rows)
            cells.emplace_back(row.Cell(5));
        return cells;
    });
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const std::string& path : paths)
        keys.push_back(TakenKey(path));
    SortRowsByKeys(list, std::move(keys), true);
}

void Sort(ResultList& list, int sortKey) {
    if (sortKey == kSortByTaken)
        SortByTaken(list);
    else
        SortRows(list, sortKey + 5, true);
}

} // namespace

void RunRenameJob(const JobContext& context, RenameParameters& parameters, bool testRun) {
    std::string problem;
    const std::optional<NameReplacer> replacer = ReplacerFor(parameters.options, problem);
    if (!replacer)
        return; // the starters check the expression; a job never runs with a bad one
    const bool sorts = parameters.options.incremental == 1 && parameters.sortKey != 0;
    RenameJob rename{.list = context.list,
                     .folder = parameters.search.folder,
                     .includeSubfolders = parameters.search.includeSubfolders,
                     .options = parameters.options,
                     .names = NewNameMaker(parameters.options, *replacer),
                     .rangeBegin = parameters.rangeBegin,
                     .testRun = testRun,
                     .undoLog = JournalFor(parameters, testRun),
                     .keepsFittingNames = sorts,
                     .numberPerFolder = parameters.numberPerFolder,
                     .suffixTakenNames = parameters.suffixTakenNames,
                     .imageSize = parameters.imageSize,
                     .firstNumber = parameters.rangeBegin,
                     .parkPrefix = ".sorvane-" + RandomPart(12) + "-",
                     .rowsNamedAtOnce = testRun ? 2 * context.list.RowsPerPage() : 0};
    // The search looks at the files themselves only for a sort by anything but the name (a key
    // of 1); the pass fills the cells of the rest as it goes, with the look it takes for the
    // journal. Numbering after a sort keeps every row, so the search has nothing to drop.
    SearchForJob(
        context, parameters.search,
        [&](int row) {
            if (sorts)
                ShowOldName(rename, row);
            else
                RenameStep(rename, row, true);
        },
        {}, sorts && parameters.sortKey != 1);
    if (!context.running)
        return;
    context.enterPhase(JobState::Sorting);
    if (sorts)
        Sort(context.list, parameters.sortKey);
    if (!context.running)
        return;
    context.enterPhase(JobState::Renaming);
    RenameRows(rename, context.running);
    parameters.rangeBegin = rename.rangeBegin;
}

void RunUndoJob(const JobContext& context, const UndoParameters& undo) {
    context.enterPhase(JobState::Renaming);
    const std::vector<UndoResult> results =
        UndoRows(context.list, undo.journalPath, ReadUndoLog(undo.journalPath), context.running);
    if (!undo.recordPath.empty())
        WriteRedoRecord(undo.recordPath, results);
    if (undo.removeJournal)
        unlink(undo.journalPath.c_str());
}

} // namespace sorvane
