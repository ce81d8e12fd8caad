// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_time.h"
#include "rename/exif_date_text.h"

#include <gtest/gtest.h>
#include <string>

namespace sorvane {
namespace {

// Checks the two parsers of EXIF text, one giving a broken-down clock and the other seconds east
// of UTC, both returning no value for text they refuse. Accepted dates are formatted back, which
// also covers the weekday and the day of the year, fields that must be derived because the text
// does not hold them.
TEST(ExifDateText, DatesThatNameAMomentAreRead) {
    const struct {
        // A std::string and not a pointer, because one row has a NUL inside: its explicit length
        // of 24 keeps the four bytes behind the NUL.
        std::string text;
        std::string fields; // "%Y-%m-%d %H:%M:%S %a %j"
    } cases[] = {
        {"2026:07:14 10:30:00", "2026-07-14 10:30:00 Tue 195"},
        {"2024:02:29 23:59:59", "2024-02-29 23:59:59 Thu 060"}, // a leap day
        {"2000:02:29 00:00:00", "2000-02-29 00:00:00 Tue 060"}, // 2000 is a leap year
        {"1900:01:01 00:00:00", "1900-01-01 00:00:00 Mon 001"}, // before the epoch
        {"2026-07-14T10:30:00", "2026-07-14 10:30:00 Tue 195"}, // other writers' separators
        {"2026:07:14 10:30:00.250+02:00", "2026-07-14 10:30:00 Tue 195"},
        {std::string("2026:07:14 10:30:00\0junk", 24), "2026-07-14 10:30:00 Tue 195"},
    };
    for (const auto& [text, fields] : cases) {
        // What follows the seconds does not count: ".250+02:00" leaves the clock at 10:30:00.
        const auto clock = ParseExifDate(text);
        ASSERT_TRUE(clock.has_value()) << text;
        // Day 195 is the 181 days from January to June 2026 plus 14.
        EXPECT_EQ(FormatTimeC(*clock, "%Y-%m-%d %H:%M:%S %a %j"), fields) << text;
        // The text does not tell whether summer time applies; -1 leaves that to mktime, where 0 or
        // 1 would assert it.
        EXPECT_EQ(clock->tm_isdst, -1) << text;
    }
}

// Length alone does not make a date: "2026:7:14 10:30:00 " has the full 19 characters but its
// fields are shifted. The upper limits are 23:59:59, so second 60, a leap second, is refused as
// well.
TEST(ExifDateText, DatesThatNameNoMomentAreNot) {
    for (const char* text : {"",
                             "                   ",
                             "    :  :     :  :  ",
                             "0000:00:00 00:00:00",
                             "2026:00:14 10:30:00",
                             "2026:13:14 10:30:00",
                             "2026:07:00 10:30:00",
                             "2026:02:29 10:30:00", // not a leap year
                             "1900:02:29 10:30:00", // nor is 1900
                             "2026:04:31 10:30:00",
                             "2026:07:14 24:00:00",
                             "2026:07:14 10:60:00",
                             "2026:07:14 10:30:60",
                             "2026:07:14",
                             "2026:07:14 10:30",
                             "2026:07:14 10:30:0",
                             "20260714 103000 +0200", // fields run into each other
                             "202607:14 10:30:00:",
                             "2026:7:14 10:30:00 ",
                             "2026:07:14 1O:30:00",
                             "-026:07:14 10:30:00",
                             "not a date at all"})
        EXPECT_FALSE(ParseExifDate(text).has_value()) << text;
}

// The sign covers the minutes too: -05:30 is -(5 * 3600 + 30 * 60) = -19800, not -16200. The range
// ends at 18:00 inclusive, and unlike a date, an offset may have nothing behind it, not even a
// blank.
TEST(ExifDateText, OffsetsAreSecondsEastOfUtc) {
    const struct {
        const char* text;
        long seconds;
    } valid[] = {{"+02:00", 7200},  {"-05:30", -19800}, {"+00:00", 0},      {"-00:00", 0},
                 {"+05:45", 20700}, {"+14:00", 50400},  {"-12:00", -43200}, {"+18:00", 64800}};
    for (const auto& [text, seconds] : valid)
        EXPECT_EQ(ParseExifOffset(text), seconds) << text;
    for (const char* text : {"", "   :  ", "02:00", "+2:00", "+02:0", "+0200", "+02:00 ", "+02-00",
                             "+18:01", "+19:00", "-24:00", "+02:60", "Z", "+0a:00"})
        EXPECT_FALSE(ParseExifOffset(text).has_value()) << text;
}

} // namespace
} // namespace sorvane
