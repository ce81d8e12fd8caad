// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace sorvane {

// The calendar fields of an EXIF date, "2026:07:14 10:30:00", with the weekday and the day of
// the year worked out and tm_isdst -1; absent when the text is blank, zero, shorter, or names
// no day or time there is (month 13, February 30, 24:00). Any character but a digit separates
// the fields, since some writers put "-" or "T" where the colons and the space belong; what
// follows the seconds is ignored.
std::optional<std::tm> ParseExifDate(std::string_view text);

// The seconds east of UTC of an EXIF offset, "+02:00" or "-05:30"; absent unless the text is
// exactly a sign, two digits, a colon and two digits, within 18 hours of UTC.
std::optional<long> ParseExifOffset(std::string_view text);

} // namespace sorvane
