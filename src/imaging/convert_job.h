#pragma once

#include "imaging/resample_and_encode.h"
#include "results/search_scope.h"

namespace sorvane {

// A Convert job as its starter posts it.
struct ConvertParameters {
    SearchScope search;
    // A dpi of 0 takes the first image's resolution, which the job then keeps here: the next
    // job's start sets it again.
    EncodeSettings encode;
    int skipIfNotSmaller = 0;
};

} // namespace sorvane
