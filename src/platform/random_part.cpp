// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random_part.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <sys/random.h>

namespace sorvane {

// getrandom rather than std::random_device, which costs far more to set up, once per file.
std::string RandomPart(int digits) {
    uint64_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) != sizeof value)
        value = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return std::string(text, static_cast<size_t>(std::clamp(digits, 0, 16)));
}

} // namespace sorvane
