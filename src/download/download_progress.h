// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

namespace sorvane {

// How far a Download job is. received and expected count the transfers in flight together;
// expected is 0 while none of them has a length from its server.
struct DownloadProgress {
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{0};
    std::atomic<int64_t> receivedInJob{0}; // every body byte of the job so far
    std::atomic<int> filesDone{0};         // rows finished
    std::atomic<int> filesKnown{0};        // addresses of the series and links found so far
};

} // namespace sorvane
