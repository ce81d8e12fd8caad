#pragma once

#include "results/search_scope.h"

namespace sorvane {

// A Find job as its starter posts it.
struct FindParameters {
    SearchScope search;
};

} // namespace sorvane
