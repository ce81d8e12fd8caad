// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_context.h"
#include "results/search_scope.h"

namespace sorvane {

// A Find job as its starter posts it.
struct FindParameters {
    SearchScope search;
};

// Lists the files of the search, each row green with its path as column 0 shows it.
void RunFindJob(const JobContext& context, const FindParameters& find);

} // namespace sorvane
