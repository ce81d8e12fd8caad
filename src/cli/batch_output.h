// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"
#include "results/result_list.h"
#include "results/row_outcome.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace sorvane {

// The rows as a table with a heading line: each row's status word, the visible columns
// (width above 0), then its reason; each column padded to its widest cell and aligned like
// the list shows it. Control characters print as "?" so that a name cannot break the table.
void PrintTable(std::FILE* out, const std::vector<Column>& columns, const std::deque<Row>& rows);

// The full path of every row that lists a file, each followed by separator, for xargs and
// --files-from; a row that failed goes to errors instead, with its reason.
void PrintPaths(std::FILE* out, std::FILE* errors, const std::deque<Row>& rows, char separator);

// One JSON object per row: the light and the ten cells as the list holds them, the status
// and reason, and named fields for scripts (path, name, new_name for Rename, and the bytes,
// created and modified time of the file as it was listed). Always valid UTF-8 JSON.
//
// The rows stream while the job runs: each call prints the rows after those printed so far
// up to the first whose work has not ended. A row whose work has ended keeps its place in
// the list, since jobs only remove or sort rows they have not finished.
class IsoTimeCache;
class JsonRowPrinter {
public:
    JsonRowPrinter(std::FILE* out, JobMode mode);
    ~JsonRowPrinter();

    // all: every row not printed yet, finished or not (the job has ended).
    void PrintFinished(const ResultList& list, bool all);

private:
    std::FILE* out_;
    JobMode mode_;
    size_t printed_ = 0;
    std::unique_ptr<IsoTimeCache> times_;
};
// The status text and the counts per status.
void PrintJsonStatus(std::FILE* out, const std::string& status, const StatusCounts& counts);

// "Summary: 12 done, 2 failed": the counts that are not 0, in a fixed order.
std::string SummaryLine(const StatusCounts& counts);

} // namespace sorvane
