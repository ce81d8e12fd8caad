// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_text.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(StatusText, FinalSummaries) {
    ConversionTotals none;
    // The count 1 takes the singular, 0 and 12 the plural. Idle and Searching are not ends of a
    // job and give an empty text.
    EXPECT_EQ(FinalStatusText(JobState::Completed, 1, JobMode::Find, none), "Completed - 1 file");
    EXPECT_EQ(FinalStatusText(JobState::Completed, 0, JobMode::Find, none), "Completed - 0 files");
    EXPECT_EQ(FinalStatusText(JobState::Interrupted, 12, JobMode::Rename, none),
              "Interrupted - 12 files");
    EXPECT_EQ(FinalStatusText(JobState::Idle, 3, JobMode::Find, none), "");
    EXPECT_EQ(FinalStatusText(JobState::Searching, 3, JobMode::Find, none), "");
}

TEST(StatusText, ConvertSizesChooseTheirUnitByTheOldTotal) {
    struct Case {
        float oldKB, newKB;
        std::string appendix;
    };
    // The old total picks the unit for both numbers. 2048 KB divided by 1024 is 2.00 MB, so 1536
    // KB beside it becomes 1.50 MB; from 3 x 1048576 KB on the old side, both are shown in GB. 500
    // KB stays in KB. The inputs are exact as floats, so the two decimals do not hang on rounding.
    const Case cases[] = {
        {500, 250.5f, " (500.00 vs 250.50 KB)"},
        {2048, 1536, " (2.00 vs 1.50 MB)"},
        {3.0f * 1048576, 1048576, " (3.00 vs 1.00 GB)"},
        {0, 0, " (0.00 vs 0.00 KB)"},
    };
    for (const Case& c : cases) {
        ConversionTotals totals;
        totals.oldKB = c.oldKB;
        totals.newKB = c.newKB;
        EXPECT_EQ(FinalStatusText(JobState::Completed, 2, JobMode::Convert, totals),
                  "Completed - 2 files" + c.appendix);
    }
}

TEST(StatusText, ProgressByState) {
    ConversionTotals totals;
    // The same totals go into each call, yet the sizes appear in the Converting text and in none
    // of the other captions here.
    totals.oldKB = 500;
    totals.newKB = 250.5f;
    DownloadProgress download;
    EXPECT_EQ(ProgressText(JobState::Searching, totals, download), "Searching...");
    EXPECT_EQ(ProgressText(JobState::Sorting, totals, download), "Sorting...");
    EXPECT_EQ(ProgressText(JobState::Renaming, totals, download), "Renaming...");
    EXPECT_EQ(ProgressText(JobState::Converting, totals, download),
              "Converting... (500.00 vs 250.50 KB)");
    EXPECT_EQ(ProgressText(JobState::Downloading, totals, download), "Downloading...");
    download.received = 100;
    // Larger than an unsigned 32-bit number can hold, so the byte counts must keep their full
    // width up to the caption.
    download.expected = 5000000000;
    EXPECT_EQ(ProgressText(JobState::Downloading, totals, download),
              "Downloading... [100 of 5000000000]");
    EXPECT_EQ(ProgressText(JobState::Completed, totals, download), std::nullopt);
}

} // namespace
} // namespace sorvane
