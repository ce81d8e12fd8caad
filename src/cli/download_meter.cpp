// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/download_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sorvane {
namespace {

constexpr auto kSpeedWindow = std::chrono::seconds(5);

std::string DurationLeftText(double seconds) {
    char text[32];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%.0f s left", seconds);
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%.0f min %.0f s left", std::floor(seconds / 60),
                      std::fmod(seconds, 60));
    else
        std::snprintf(text, sizeof text, "%.0f h %.0f min left", std::floor(seconds / 3600),
                      std::floor(std::fmod(seconds, 3600) / 60));
    return text;
}

} // namespace

std::string ByteCountText(double bytes) {
    static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    size_t unit = 0;
    // The last unit has no successor, so beyond it the number just grows. 1536 becomes "1.5 KB",
    // while plain bytes show no decimals.
    while (bytes >= 1024 && unit + 1 < std::size(kUnits))
        bytes /= 1024, ++unit;
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, kUnits[unit]);
    return text;
}

std::string DownloadMeter::Line(const DownloadProgress& progress, Clock::time_point now) {
    // A default time point means not started: elapsed time counts from the first call.
    if (start_ == Clock::time_point{})
        start_ = now;
    const int64_t bytes = progress.receivedInJob.load();
    samples_.emplace_back(now, bytes);
    // At least two samples stay, however old, so calls more than the window apart still give a
    // speed.
    while (samples_.size() > 2 && now - samples_.front().first > kSpeedWindow)
        samples_.pop_front();
    // The first call has a single sample, so the span is zero and the speed is shown as 0.
    const double span = std::chrono::duration<double>(now - samples_.front().first).count();
    const double speed = span > 0 ? (bytes - samples_.front().second) / span : 0;

    const int done = progress.filesDone.load();
    // The two counters are loaded separately; the maximum keeps known - done from going negative
    // below.
    const int known = std::max(progress.filesKnown.load(), done);
    std::string line = "file " + std::to_string(std::min(done + 1, known)) + " of " +
                       std::to_string(known) + ", " + ByteCountText(double(bytes)) + ", " +
                       ByteCountText(speed) + "/s";
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const int64_t expected = progress.expected.load();
    // With several files left, the average time per finished file is used: 3 of 10 done in 60 s
    // gives 20 * 7 = 140, "2 min 20 s left". Otherwise the remaining bytes are divided by the
    // recent speed.
    if (known - done > 1 && done > 0)
        line += ", " + DurationLeftText(elapsed / done * (known - done));
    else if (expected > 0 && speed > 0)
        line += ", " + DurationLeftText((expected - progress.received.load()) / speed);
    return line;
}

} // namespace sorvane
