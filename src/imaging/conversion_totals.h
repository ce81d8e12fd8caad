// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

namespace sorvane {

// Sums in kilobytes of the sizes before and after conversion, for the status line.
struct ConversionTotals {
    std::atomic<float> oldKB{0};
    std::atomic<float> newKB{0};
};

} // namespace sorvane
