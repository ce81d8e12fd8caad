// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/row_outcome.h"

namespace sorvane {

// Copies an outcome's light, status and reason into a row, and gives statuses their report words.
void ApplyOutcome(Row& row, const RowOutcome& outcome) {
    row.light = outcome.light;
    row.status = outcome.status;
    row.SetReason(outcome.reason);
}

std::string_view StatusWord(RowStatus status) {
    switch (status) {
    case RowStatus::Done:
        return "done";
    case RowStatus::Preview:
        return "preview";
    case RowStatus::Unchanged:
        return "unchanged";
    case RowStatus::Skipped:
        return "skipped";
    case RowStatus::Failed:
        return "failed";
    case RowStatus::None:
        break;
    }
    // None ends here, as does a value outside the enumeration: both give an empty view.
    return {};
}

} // namespace sorvane
