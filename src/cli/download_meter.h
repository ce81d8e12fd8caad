// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_progress.h"

#include <chrono>
#include <deque>
#include <string>
#include <utility>

namespace sorvane {

// The progress line of a download on a terminal: "file 12 of 40, 3.1 MB, 1.2 MB/s, 25 s
// left". The speed is that of the last few seconds; the time left counts the files still to
// come at the pace of those done, or the bytes in flight when the job is one file.
class DownloadMeter {
public:
    using Clock = std::chrono::steady_clock;
    std::string Line(const DownloadProgress& progress, Clock::time_point now);

private:
    std::deque<std::pair<Clock::time_point, int64_t>> samples_; // bytes of the job over time
    Clock::time_point start_{};
};

// "512 B", "10.0 KB", "3.1 MB", "1.20 GB".
std::string ByteCountText(double bytes);

} // namespace sorvane
