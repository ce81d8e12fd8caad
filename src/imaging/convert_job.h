// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/conversion_totals.h"
#include "imaging/convert_options.h"
#include "imaging/resample_and_encode.h"
#include "results/job_context.h"
#include "results/search_scope.h"

namespace sorvane {

// A Convert job as its starter posts it.
struct ConvertParameters {
    SearchScope search;
    // A dpi of 0 takes the first image's resolution, which the job then keeps here: the next
    // job's start sets it again.
    EncodeSettings encode;
    int skipIfNotSmaller = 0;
    ConvertOptions options;
};

// Lists the files of the search, then converts them in list order, counting the sizes before
// and after in totals; a test run only measures the new images. Part of the image module:
// the programs reach it through ImagingModule.
void RunConvertJob(const JobContext& context, ConvertParameters& parameters,
                   ConversionTotals& totals, bool testRun);

} // namespace sorvane
