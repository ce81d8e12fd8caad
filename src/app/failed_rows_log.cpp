// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failed_rows_log.h"

namespace sorvane {

// Goes through the table within one Read and writes a line for each failed row from its first cell
// and its reason, or "failed" where the reason is empty.
void LogFailedRows(ActivityLog& log, const ResultList& list) {
    list.Read([&](const ResultTable& table) {
        for (const Row& row : table.rows) {
            if (row.status != RowStatus::Failed)
                continue;
            const std::string name(row.Cell(0));
            const std::string reason(row.Reason());
            WriteLog(log, 1, "%s: %s", name.c_str(), reason.empty() ? "failed" : reason.c_str());
        }
        return 0;
    });
}

} // namespace sorvane
