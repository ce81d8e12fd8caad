#pragma once

#include "results/job_mode.h"
#include "results/result_list.h"
#include "results/row_outcome.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace sorvane {

// The rows as a table with a heading line: each row's status word, the visible columns
// (width above 0), then its reason; each column padded to its widest cell and aligned like
// the list shows it. Control characters print as "?" so that a name cannot break the table.
void PrintTable(std::FILE* out, const std::vector<Column>& columns, const std::deque<Row>& rows);

// One JSON object per row: the light and the ten cells as the list holds them, the status
// and reason, and named fields for scripts (path, name, new_name for Rename, and the bytes,
// created and modified time of the file as it was listed). Always valid UTF-8 JSON.
void PrintJsonRows(std::FILE* out, const std::deque<Row>& rows, JobMode mode);
// The status text and the counts per status.
void PrintJsonStatus(std::FILE* out, const std::string& status, const StatusCounts& counts);

// "Summary: 12 done, 2 failed": the counts that are not 0, in a fixed order.
std::string SummaryLine(const StatusCounts& counts);

} // namespace sorvane
