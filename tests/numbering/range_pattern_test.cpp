// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbering/range_pattern.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Covers the way of a numbered name from its text to its single numbers. ParseRangePattern splits
// the text around the one field in angle brackets, SeriesFieldProblem says whether the parsed
// field can drive a series, and FormatRangeNumber writes a number with the width the parser found.
TEST(RangePattern, SplitsTheNumberField) {
    struct Case {
        const char* text;
        RangePattern expected;
    };
    // The width is the length of the text before "..", so "<001..120>" gives 3, "<-2..2>" counts
    // the minus and "< 1..9>" the space. Without "..", the whole field counts: 3 for "<1-9>". A
    // number too large for an int stops at 2147483647.
    const Case cases[] = {
        {"page<001..120>.jpg", {"page", ".jpg", "<001..120>", 1, 120, 3}},
        {"<1..10>", {"", "", "<1..10>", 1, 10, 1}},
        {"<98..101>", {"", "", "<98..101>", 98, 101, 2}},
        {"<-2..2>", {"", "", "<-2..2>", -2, 2, 2}},
        {"< 1..9>", {"", "", "< 1..9>", 1, 9, 2}},
        {"<1.. 9>", {"", "", "<1.. 9>", 1, 9, 1}},
        {"abc<7>xyz", {"abc", "xyz", "<7>", 7, 0, 1}},
        {"Holiday <1..50>", {"Holiday ", "", "<1..50>", 1, 50, 1}},
        {"img<001>", {"img", "", "<001>", 1, 0, 3}},
        {"<a..z>", {"", "", "<a..z>", 0, 0, 1}},
        {"<1-9>", {"", "", "<1-9>", 1, 0, 3}},
        {"<1...9>", {"", "", "<1...9>", 1, 0, 1}},
        {"<>", {"", "", "<>", 0, 0, 0}},
        {"<5..99999999999>", {"", "", "<5..99999999999>", 5, 2147483647, 1}},
        {"x>y<z", {"x>y", "y<z", "", 0, 0, 0}},
        {"photo", {"photo", "", "", 0, 0, 0}},
        {"a<1>b<2>", {"a<1>b<2>", "", "", 0, 0, 0}},
        {"a<1", {"a<1", "", "", 0, 0, 0}},
        {"", {"", "", "", 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RangePattern got = ParseRangePattern(c.text);
        EXPECT_EQ(got.prefix, c.expected.prefix) << c.text;
        EXPECT_EQ(got.suffix, c.expected.suffix) << c.text;
        EXPECT_EQ(got.rangeText, c.expected.rangeText) << c.text;
        EXPECT_EQ(got.rangeBegin, c.expected.rangeBegin) << c.text;
        EXPECT_EQ(got.rangeEnd, c.expected.rangeEnd) << c.text;
        EXPECT_EQ(got.padWidth, c.expected.padWidth) << c.text;
    }
}

// Parsing alone reports no error: "<a..z>" gives 0 and 0, "<1-9>" gives 1 and 0. The refusal comes
// from SeriesFieldProblem, with an empty string for a usable field or none. Equal ends such as
// "<7..7>" are in order.
TEST(RangePattern, ASeriesFieldNeedsAFirstAndALastNumberInOrder) {
    struct Case {
        const char* text;
        const char* problem; // how the message begins; "" for a good field or none
    };
    const Case cases[] = {
        {"page<001..120>.jpg", ""},
        {"<-2..2>", ""},
        {"< 1..9>", ""},
        {"<+1.. 9 >", ""},
        {"<7..7>", ""},
        {"photo.jpg", ""}, // no field: one address as it stands
        {"a<1>b<2>", ""},  // two fields are none
        {"x>y<z", ""},     // a ">" before the "<" neither
        {"page<001..>.jpg", "The number field <001..> has no last number after its \"..\""},
        {"<1...9>", "The number field <1...9> has no last number"},
        {"a<5..1>.jpg", "The number field <5..1> counts down"},
        {"page<a..c>.jpg", "The number field <a..c> is not a first and a last whole number"},
        {"abc<7>xyz", "The number field <7> is not a first and a last"},
        {"<1-9>", "The number field <1-9> is not a first and a last"},
        {"<1..9x>", "The number field <1..9x> is not a first and a last"},
        {"<>", "The number field <> is not a first and a last"},
        {"<5..99999999999>", "The numbers of the field <5..99999999999> must lie between"},
        {"<-99999999999..5>", "The numbers of the field <-99999999999..5> must lie between"},
    };
    for (const Case& c : cases) {
        const std::string problem = SeriesFieldProblem(ParseRangePattern(c.text));
        // Every string starts with "", so the first half alone would let a message pass for a good
        // field; the second half demands that the message is empty exactly when none is expected.
        EXPECT_TRUE(problem.starts_with(c.problem) && problem.empty() == (*c.problem == '\0'))
            << c.text << ": " << problem;
    }
}

TEST(RangePattern, FormatsNumbersByPadWidth) {
    struct Case {
        int number, padWidth;
        const char* text;
    };
    // Widths 2 to 5 pad with zeros and never cut a longer number; 0, 1, 6 and -1 leave it plain.
    // The minus is not counted, so -2 at width 2 is "-02". The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {7, 2, "07"},
        {1234, 2, "1234"},
        {7, 3, "007"},
        {7, 4, "0007"},
        {1234, 5, "01234"},
        {7, 0, "7"},
        {7, 1, "7"},
        {7, 6, "7"},
        {7, -1, "7"},
        {-5, 2, "-05"},
        {-2, 2, "-02"},
        {0, 2, "00"},
        {-2147483647 - 1, 3, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRangeNumber(c.number, c.padWidth), c.text) << c.number << " " << c.padWidth;
}

} // namespace
} // namespace sorvane
