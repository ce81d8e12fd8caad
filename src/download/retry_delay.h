// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace sorvane {

// The longest wait a server's Retry-After can ask for; a longer one is cut to this.
inline constexpr std::chrono::seconds kLongestRetryAfter{120};

// How long to wait after the tries-th failed try: base, doubled for every further try up to
// a minute, of which jitter (0 to 1) takes a random 50 to 100 percent so that many clients do
// not come back at once; and never less than the server's Retry-After (negative: none).
std::chrono::milliseconds RetryDelay(int tries, std::chrono::milliseconds base,
                                     std::chrono::seconds retryAfter, double jitter);

} // namespace sorvane
