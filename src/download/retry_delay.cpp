// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/retry_delay.h"

#include <algorithm>

namespace sorvane {

// Computes a capped, jittered exponential wait, then raises it to the server's requested delay if
// that is longer.
std::chrono::milliseconds RetryDelay(int tries, std::chrono::milliseconds base,
                                     std::chrono::seconds retryAfter, double jitter) {
    using std::chrono::milliseconds;
    constexpr milliseconds kLongestBackoff{60000};
    milliseconds backoff = base;
    // A base of 1000 ms at the fourth try gives 8000 ms. Stopping at the cap keeps a high tries
    // from overflowing.
    for (int i = 1; i < tries && backoff < kLongestBackoff; ++i)
        backoff *= 2;
    backoff = std::min(backoff, kLongestBackoff);
    const auto jittered = milliseconds(
        static_cast<long long>(backoff.count() * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0))));
    const milliseconds asked = std::min<milliseconds>(retryAfter, kLongestRetryAfter);
    return std::max(jittered, asked);
}

} // namespace sorvane
