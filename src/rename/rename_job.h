// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/new_name.h"
#include "results/job_context.h"
#include "results/search_scope.h"

#include <memory>
#include <string>

namespace sorvane {

class UndoLog;

// A Rename job as its starter posts it.
struct RenameParameters {
    SearchScope search;
    RenameOptions options;
    // With numbering, the rows are sorted by sort key sortKey (column sortKey + 5) before the
    // pass; 0 keeps the search's order.
    int sortKey = 0;
    // The first number; once the pass has run, the number a next row would get.
    int rangeBegin = 0;
    // Where each rename is recorded for an undo; a real run without one records to a new
    // journal in the user's undo history.
    std::shared_ptr<UndoLog> undoLog;
};

// An undo as its starter posts it: a Rename job that gives the files renamed in the run
// that the journal at journalPath records their old names back.
struct UndoParameters {
    std::string journalPath;
};

// Lists the files of the search, each with its new name, then sorts them for numbering and
// renames them in list order; a test run only shows what a real one would do. A real run
// without an undo log of its own keeps a new journal in the user's undo history.
void RunRenameJob(const JobContext& context, RenameParameters& parameters, bool testRun);

// Gives the files of the journal their old names back, one row each.
void RunUndoJob(const JobContext& context, const UndoParameters& undo);

} // namespace sorvane
