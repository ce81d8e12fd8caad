// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

namespace sorvane {

// Bytes of the transfer in progress; expected is 0 when the server gave no length.
struct DownloadProgress {
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{0};
};

} // namespace sorvane
