// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/result_list.h"
#include "results/search_filters.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace sorvane {

// What a folder search needs from its job.
struct SearchJob {
    ResultList& list;
    std::string filter;
    bool includeSubfolders = false;
    // Passes over names that start with "." and everything below such a folder (".git").
    bool skipHidden = false;
    const std::atomic<bool>& running;     // checked before every entry; false stops the search
    std::function<void(int row)> rowStep; // the mode's step, run on every row as it is added
    // Runs on each new row before it is added, on any of the search's threads: it may only
    // change the row. Empty: the row is added as found.
    std::function<void(Row& row)> shapeRow{};
    // False: a file that the listing shows to be a plain file is added by name alone, with
    // empty size and date cells for the job to fill (FillFacts) if it needs them.
    bool statFiles = true;
    // What narrows the listing beyond the filter words, in every folder searched (not the
    // files chosen by hand). An expression that does not compile lists nothing: the starters
    // refuse one first.
    SearchFilters filters{};
};

// Lists the files of folderText (and of its subfolders, depth first, when the job includes
// them) whose names the filter selects, one row each, entries in name order. A folder that
// cannot be read adds nothing. The files are inspected on every core; the rows are added
// in order, on the calling thread.
void SearchFolder(const SearchJob& job, const std::string& folderText);

// Lists the entries the user chose, in their order: a file as one row, whatever the filter
// says (it was picked by hand); a folder as SearchFolder lists it; an entry that is missing or
// cannot be read as a red row with the reason. Paths are made absolute as folders are.
void SearchChosen(const SearchJob& job, const std::vector<std::string>& chosen);

} // namespace sorvane
