// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/download_meter.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using namespace std::chrono_literals;

TEST(DownloadMeter, LineTellsFileBytesSpeedAndTimeLeft) {
    DownloadProgress progress;
    DownloadMeter meter;
    const auto start = DownloadMeter::Clock::now();
    progress.filesKnown = 40;
    EXPECT_EQ(meter.Line(progress, start), "file 1 of 40, 0 B, 0 B/s");
    // Ten of forty files in 4 s: thirty more take 12 s at that pace.
    progress.filesDone = 10;
    progress.receivedInJob = 4 * 1024 * 1024;
    EXPECT_EQ(meter.Line(progress, start + 4s), "file 11 of 40, 4.0 MB, 1.0 MB/s, 12 s left");

    // One large file: the time left comes from its bytes.
    DownloadProgress one;
    DownloadMeter single;
    one.filesKnown = 1;
    one.expected = 100 * 1024 * 1024;
    EXPECT_EQ(single.Line(one, start), "file 1 of 1, 0 B, 0 B/s");
    one.received = one.receivedInJob = 10 * 1024 * 1024;
    EXPECT_EQ(single.Line(one, start + 2s), "file 1 of 1, 10.0 MB, 5.0 MB/s, 18 s left");
    // The speed is that of the recent samples: 30 MB over the last 198 s.
    one.received = one.receivedInJob = 40 * 1024 * 1024;
    EXPECT_EQ(single.Line(one, start + 200s), "file 1 of 1, 40.0 MB, 155.2 KB/s, 6 min 36 s left");
}

TEST(DownloadMeter, ByteCounts) {
    const std::pair<double, const char*> cases[] = {{0, "0 B"},
                                                    {1023, "1023 B"},
                                                    {1024, "1.0 KB"},
                                                    {1536 * 1024, "1.5 MB"},
                                                    {5.0 * 1024 * 1024 * 1024, "5.0 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ByteCountText(bytes), text) << bytes;
}

} // namespace
} // namespace sorvane
