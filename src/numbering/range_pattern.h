// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

// A text with one number field in angle brackets, such as "page<001..120>.jpg" or "abc<0>xyz".
struct RangePattern {
    std::string prefix;    // before the "<"; the whole text when there is no field
    std::string suffix;    // after the ">"
    std::string rangeText; // the field from "<" through ">"; empty when there is none
    int rangeBegin = 0;
    int rangeEnd = 0;
    int padWidth = 0; // characters between the "<" and the first "." or ">" of the field
};

// Splits text into its number field and the text around it. Without exactly one "<" and one
// ">" the text has no field. A ">" before the "<" splits the text but gives no field. The
// numbers are read like "<%d..%d>": a number that cannot be read stays 0.
RangePattern ParseRangePattern(std::string_view text);

// Why pattern's number field cannot stand for a series of numbers, in plain words: it must be
// "<first..last>", two whole numbers of the int range (a sign and blanks before each allowed,
// as "<%d..%d>" reads them) with first no larger than last. Empty when the field is good, and
// when there is no field at all.
std::string SeriesFieldProblem(const RangePattern& pattern);

// number with at least padWidth digits for a width of 2 to 5, else with no padding; a minus
// sign stands before the padded digits ("-05").
std::string FormatRangeNumber(int64_t number, int padWidth);

} // namespace sorvane
