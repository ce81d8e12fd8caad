// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/activity_log.h"
#include "results/result_list.h"

namespace sorvane {

// One error line in the log for every failed row of the list: its file and its reason.
void LogFailedRows(ActivityLog& log, const ResultList& list);

} // namespace sorvane
