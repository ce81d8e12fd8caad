// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbering/range_pattern.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace sorvane {
namespace {

// scanf's "%d": blanks, an optional sign, then at least one digit. Values beyond the int
// range saturate. False, with pos unchanged, when no number stands there.
bool ReadNumber(std::string_view text, size_t& pos, int& number) {
    size_t at = pos;
    while (at < text.size() && IsAsciiBlank(text[at]))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const size_t digits = at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t{1} << 32);
    if (at == digits)
        return false;
    value = negative ? -value : value;
    number = static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
    pos = at;
    return true;
}

// "<%d..%d>" over the field; reading stops at the first mismatch.
void ReadRange(std::string_view field, RangePattern& pattern) {
    size_t pos = 1; // after the "<"
    if (!ReadNumber(field, pos, pattern.rangeBegin))
        return;
    if (field.substr(pos, 2) != "..")
        return;
    pos += 2;
    ReadNumber(field, pos, pattern.rangeEnd);
}

} // namespace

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
    if (close < open)
        return pattern;
    const std::string_view field = text.substr(open, close - open + 1);
    pattern.rangeText = std::string(field);
    ReadRange(field, pattern);
    pattern.padWidth = static_cast<int>(field.find_first_of(".>") - 1);
    return pattern;
}

std::string FormatRangeNumber(int64_t number, int padWidth) {
    const int digits = padWidth >= 2 && padWidth <= 5 ? padWidth : 1;
    char text[32];
    std::snprintf(text, sizeof text, "%.*lld", digits, static_cast<long long>(number));
    return text;
}

} // namespace sorvane
