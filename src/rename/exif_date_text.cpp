// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/exif_date_text.h"

#include <array>
#include <cstddef>

namespace sorvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number in the count digits of text at start; absent when any of them is not a digit.
std::optional<int> NumberAt(std::string_view text, size_t start, size_t count) {
    int number = 0;
    for (size_t i = start; i < start + count; ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<std::tm> ParseExifDate(std::string_view text) {
    // "YYYY:MM:DD HH:MM:SS": a field of digits at each start, one separator after each field.
    static constexpr std::array<std::pair<size_t, size_t>, 6> fields = {
        {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}}};
    if (text.size() < 19)
        return std::nullopt;
    std::array<int, 6> values{};
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto [start, count] = fields[i];
        const auto value = NumberAt(text, start, count);
        if (!value || (i > 0 && IsDigit(text[start - 1])))
            return std::nullopt;
        values[i] = *value;
    }
    const auto [year, month, day, hour, minute, second] = values;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    std::tm clock{};
    clock.tm_year = year - 1900;
    clock.tm_mon = month - 1;
    clock.tm_mday = day;
    clock.tm_hour = hour;
    clock.tm_min = minute;
    clock.tm_sec = second;
    // timegm reads the fields as UTC, where no zone's rules can move them, and fills in the
    // weekday and the day of the year that a name's pattern may ask for.
    std::tm filled = clock;
    timegm(&filled);
    clock.tm_wday = filled.tm_wday;
    clock.tm_yday = filled.tm_yday;
    clock.tm_isdst = -1;
    return clock;
}

std::optional<long> ParseExifOffset(std::string_view text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    const auto hours = NumberAt(text, 1, 2);
    const auto minutes = NumberAt(text, 4, 2);
    if (!hours || !minutes || *minutes > 59 || *hours * 60 + *minutes > 18 * 60)
        return std::nullopt;
    const long seconds = (*hours * 60L + *minutes) * 60L;
    return text[0] == '-' ? -seconds : seconds;
}

} // namespace sorvane
