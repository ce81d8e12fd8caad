// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace sorvane {

class ExifTags;

// When a photo was taken, as its EXIF says.
struct DateTaken {
    // The camera's clock, as the date reads. With an offset, tm_gmtoff holds it and tm_isdst is
    // 0, so that strftime's %z prints it; without one tm_isdst is -1 and %z prints nothing.
    std::tm clock{};
    // The offset from UTC written beside the date (OffsetTimeOriginal for DateTimeOriginal,
    // and so on) was present and valid.
    bool hasOffset = false;
    // Seconds since the epoch: exact with the offset, else the clock read as local time.
    int64_t instant = 0;
};

// The date a photo was taken: DateTimeOriginal, or when that is missing or cannot be read
// DateTimeDigitized, or else the DateTime of the main folder, each with its own offset tag.
// Absent when there are none of these dates, or only dates that cannot be read
// ("0000:00:00 00:00:00", blanks, fields out of range).
std::optional<DateTaken> DateTakenIn(const ExifTags& tags);

// DateTakenIn of the EXIF of the file at path, in any format ReadExifBlock reads; absent also
// when the file has no EXIF, and for anything but a regular file.
std::optional<DateTaken> ReadDateTaken(const std::string& path);

} // namespace sorvane
