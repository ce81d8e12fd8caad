// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/file_tokens.h"
#include "rename/new_name.h"
#include "results/job_context.h"
#include "results/search_scope.h"

#include <memory>
#include <string>

namespace sorvane {

class UndoLog;

// The sort key that orders photos by the date they were taken, after those of the columns.
inline constexpr int kSortByTaken = 5;

// What a Rename job may do beyond the window's boxes; none of it by default.
struct RenameChoices {
    bool regex = false;      // the text to find is a regular expression
    bool ignoreCase = false; // it is found in any letter case
    bool skipHidden = false; // names starting with "." and all below such folders stay out
    bool numberPerFolder = false;
    bool numberInName = true; // false: a pattern of tokens without a number field
    WordCase wordCase = WordCase::AsIs;
    ExtensionCase extensionCase = ExtensionCase::AsIs;
    bool suffixTakenNames = false; // a taken name becomes "name (2).ext", not a red row
};

// A Rename job as its starter posts it.
struct RenameParameters {
    SearchScope search;
    RenameOptions options;
    // With numbering, the rows are sorted by sort key sortKey (column sortKey + 5, or for
    // kSortByTaken the date each photo was taken) before the pass; 0 keeps the search's order.
    int sortKey = 0;
    // The numbers start again at the first one in every folder.
    bool numberPerFolder = false;
    // A name that another row or a file that keeps its name takes becomes "name (2).ext".
    bool suffixTakenNames = false;
    // Reads image sizes for "{width}" and "{height}"; empty: they stay empty.
    ImageSizeReader imageSize{};
    // The first number; once the pass has run, the number a next row would get.
    int64_t rangeBegin = 0;
    // Where each rename is recorded for an undo; a real run without one records to a new
    // journal in the user's undo history.
    std::shared_ptr<UndoLog> undoLog;
};

// An undo as its starter posts it: a Rename job that gives the files renamed in the run
// that the journal at journalPath records their old names back.
struct UndoParameters {
    std::string journalPath;
    // Where the undo writes its own moves, so that it can be undone in turn; empty for nowhere.
    std::string recordPath = {};
    // A redo follows an undo's record, which is spent then: the run stands as it was made.
    bool removeJournal = false;
};

// Lists the files of the search, each with its new name, then sorts them for numbering and
// renames them in list order; a test run only shows what a real one would do. A real run
// without an undo log of its own keeps a new journal in the user's undo history.
void RunRenameJob(const JobContext& context, RenameParameters& parameters, bool testRun);

// Gives the files of the journal their old names back, one row each.
void RunUndoJob(const JobContext& context, const UndoParameters& undo);

} // namespace sorvane
