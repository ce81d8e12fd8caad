// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_job.h"

#include <string>

namespace sorvane {

// A Convert job when the image module could not be loaded: the search lists the files as
// Convert does, and every row fails with problem, which says why.
void RunConvertWithoutImaging(const JobContext& context, const ConvertParameters& parameters,
                              const std::string& problem);

} // namespace sorvane
