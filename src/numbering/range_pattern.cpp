// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbering/range_pattern.h"

#include "platform/text.h"
#include "platform/translation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace sorvane {
namespace {

// How a number of a series field reads: as "%d" would, except that one beyond the int range
// is not cut to fit.
enum class NumberRead { None, Read, OutOfRange };

// Takes blanks, an optional sign and digits from pos on. pos moves past them once a digit is
// found, even when the value is out of range; without a digit both pos and number stay as they
// were. On overflow from_chars leaves number unchanged, so callers have to look at the result
// before they use it.
NumberRead ReadWholeNumber(std::string_view text, size_t& pos, int& number) {
    size_t at = pos;
    while (at < text.size() && IsAsciiBlank(text[at]))
        ++at;
    const size_t sign = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits)
        return NumberRead::None;
    pos = at;
    // For "+5" the conversion starts at the 5; for "-5" it starts at the sign, which from_chars
    // does accept.
    const size_t from = text[sign] == '+' ? digits : sign; // from_chars takes no "+"
    return std::from_chars(text.data() + from, text.data() + at, number).ec == std::errc()
               ? NumberRead::Read
               : NumberRead::OutOfRange;
}

// scanf's "%d": blanks, an optional sign, then at least one digit. Values beyond the int range
// saturate. False, with pos unchanged, when no number stands there.
bool ReadNumber(std::string_view text, size_t& pos, int& number) {
    const size_t start = pos;
    const NumberRead read = ReadWholeNumber(text, pos, number);
    // The sign is looked for in the text just consumed: "-99999999999" becomes the smallest int
    // and "99999999999" the largest.
    if (read == NumberRead::OutOfRange)
        number = text.substr(start, pos - start).find('-') == std::string_view::npos
                     ? std::numeric_limits<int>::max()
                     : std::numeric_limits<int>::min();
    return read != NumberRead::None;
}

// "<%d..%d>" over the field; reading stops at the first mismatch.
void ReadRange(std::string_view field, RangePattern& pattern) {
    size_t pos = 1; // after the "<"
    if (!ReadNumber(field, pos, pattern.rangeBegin))
        return;
    // "<7>" ends here, with rangeBegin 7 and rangeEnd still 0.
    if (field.substr(pos, 2) != "..")
        return;
    pos += 2;
    ReadNumber(field, pos, pattern.rangeEnd);
}

} // namespace

// Reads the field's text again instead of using rangeBegin and rangeEnd, which cannot show a
// failure: a missing number is 0 there and one too large is already saturated.
std::string SeriesFieldProblem(const RangePattern& pattern) {
    const std::string& field = pattern.rangeText;
    if (field.empty())
        return {};
    // A rangeText that ParseRangePattern filled holds at least both brackets, so the subtraction
    // cannot wrap.
    const std::string_view inside = std::string_view(field).substr(1, field.size() - 2);
    size_t pos = 0;
    int first = 0, last = 0;
    NumberRead read = ReadWholeNumber(inside, pos, first);
    const bool twoDots = read == NumberRead::Read && inside.substr(pos, 2) == "..";
    if (twoDots) {
        pos += 2;
        read = ReadWholeNumber(inside, pos, last);
        // Reported at once, so that "<1..>" gets this message and not the general one further
        // down.
        if (read == NumberRead::None)
            return FilledIn(
                Translated("The number field %1 has no last number after its \"..\", such as "
                           "<001..120>"),
                {field});
    }
    // Covers both numbers: when the first is out of range the dots are not looked for, and read
    // still holds that result.
    if (read == NumberRead::OutOfRange)
        return FilledIn(Translated("The numbers of the field %1 must lie between -2147483648 and "
                                   "2147483647"),
                        {field});
    // Blanks before the ">" are accepted, so "<1..5 >" passes while "<1..5x>" fails the test
    // below.
    while (pos < inside.size() && IsAsciiBlank(inside[pos]))
        ++pos;
    if (!twoDots || read == NumberRead::None || pos != inside.size())
        return FilledIn(Translated("The number field %1 is not a first and a last whole number, "
                                   "such as <001..120>"),
                        {field});
    if (first > last)
        return FilledIn(Translated("The number field %1 counts down: its first number must not be "
                                   "larger than its last"),
                        {field});
    return {};
}

RangePattern ParseRangePattern(std::string_view text) {
    RangePattern pattern;
    pattern.prefix = std::string(text);
    if (std::count(text.begin(), text.end(), '<') != 1 ||
        std::count(text.begin(), text.end(), '>') != 1)
        return pattern;
    const size_t open = text.find('<');
    const size_t close = text.find('>');
    pattern.prefix = std::string(text.substr(0, open));
    pattern.suffix = std::string(text.substr(close + 1));
    // For "a>b<c" the prefix is "a>b" and the suffix "b<c", and rangeText stays empty.
    if (close < open)
        return pattern;
    const std::string_view field = text.substr(open, close - open + 1);
    pattern.rangeText = std::string(field);
    ReadRange(field, pattern);
    // In "<001..120>" the first "." is at index 4, which gives a width of 3; in "<0>" the ">" at
    // index 2 gives 1. The field ends with ">", so the search finds something.
    pattern.padWidth = static_cast<int>(field.find_first_of(".>") - 1);
    return pattern;
}

std::string FormatRangeNumber(int64_t number, int padWidth) {
    const int digits = padWidth >= 2 && padWidth <= 5 ? padWidth : 1;
    char text[32];
    // The precision is a least number of digits and leaves the sign out: with width 3, 7 gives
    // "007", -7 gives "-007" and 1234 stays whole.
    std::snprintf(text, sizeof text, "%.*lld", digits, static_cast<long long>(number));
    return text;
}

} // namespace sorvane
