// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heap_growth.h"

#include <malloc.h>

namespace sorvane {

// Sets glibc's M_TOP_PAD, the extra memory requested at each heap growth.
void GrowHeapInLargeSteps() {
    constexpr int kStepBytes = 32 * 1024 * 1024;
    mallopt(M_TOP_PAD, kStepBytes);
}

} // namespace sorvane
