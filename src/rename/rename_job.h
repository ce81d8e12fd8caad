#pragma once

#include "rename/new_name.h"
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

} // namespace sorvane
