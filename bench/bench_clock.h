// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace sorvane::bench {

using Clock = std::chrono::steady_clock;

// Counts in floating-point milliseconds, so fractions of a millisecond survive: 1500 microseconds
// give 1.5.
inline double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace sorvane::bench
