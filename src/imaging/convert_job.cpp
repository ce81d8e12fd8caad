// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_job.h"

#include "imaging/convert_step.h"

namespace sorvane {

// Runs a Convert job in two phases: the search hands each row it reports to ConvertStep, then
// ConvertRows works on the same job object. Totals restart at zero, and a job stopped during the
// search never enters the second phase.
void RunConvertJob(const JobContext& context, ConvertParameters& parameters,
                   ConversionTotals& totals, bool testRun) {
    totals.oldKB = 0;
    totals.newKB = 0;
    ConvertJob convert{context.list,
                       parameters.search.folder,
                       parameters.search.includeSubfolders,
                       {parameters.encode, parameters.skipIfNotSmaller, testRun, parameters.options,
                        parameters.search.folder},
                       totals};
    SearchForJob(context, parameters.search, [&](int row) { ConvertStep(convert, row, true); });
    if (!context.running)
        return;
    context.enterPhase(JobState::Converting);
    ConvertRows(convert, context.running);
    // A dpi of 0 may have been settled during the run, so the value goes back to the caller.
    parameters.encode.dpi = convert.settings.encode.dpi;
}

} // namespace sorvane
