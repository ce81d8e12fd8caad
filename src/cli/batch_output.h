#pragma once

#include "results/result_list.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace sorvane {

// The visible columns (width above 0) as a table with a heading line, each column padded to
// its widest cell and aligned like the list shows it. Control characters print as "?" so
// that a name cannot break the table.
void PrintTable(std::FILE* out, const std::vector<Column>& columns, const std::deque<Row>& rows);

// One JSON object per row, then the status object; always valid UTF-8 JSON.
void PrintJsonRows(std::FILE* out, const std::deque<Row>& rows);
void PrintJsonStatus(std::FILE* out, const std::string& status);

} // namespace sorvane
