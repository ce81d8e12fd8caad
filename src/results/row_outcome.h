// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/row.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sorvane {

// How one row ends: the light the list shows, and the status and reason beside it.
struct RowOutcome {
    StatusLight light = StatusLight::Empty;
    RowStatus status = RowStatus::None;
    std::string reason; // empty for plain success
};

void ApplyOutcome(Row& row, const RowOutcome& outcome);

// The one word a status is reported by: "done", "preview", "unchanged", "skipped", "failed";
// empty for None.
std::string_view StatusWord(RowStatus status);

// How many rows ended with each status, indexed by the status.
using StatusCounts = std::array<size_t, 6>;

template <typename Rows> StatusCounts CountStatuses(const Rows& rows) {
    StatusCounts counts{};
    for (const Row& row : rows)
        ++counts[static_cast<size_t>(row.status)];
    return counts;
}

inline size_t FailedCount(const StatusCounts& counts) {
    return counts[static_cast<size_t>(RowStatus::Failed)];
}

} // namespace sorvane
