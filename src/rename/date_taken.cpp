// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/date_taken.h"

#include "rename/exif_block.h"
#include "rename/exif_date_text.h"
#include "rename/exif_tags.h"

namespace sorvane {
namespace {

struct DateTag {
    uint16_t date;
    uint16_t offset;
};
// In order of preference: when the shutter opened (DateTimeOriginal), when the picture was
// stored (DateTimeDigitized), when the file was last written (DateTime), each with its
// OffsetTime tag.
constexpr DateTag kDateTags[] = {{0x9003, 0x9011}, {0x9004, 0x9012}, {0x0132, 0x9010}};

DateTaken DateFrom(const std::tm& clock, std::optional<long> offset) {
    DateTaken taken;
    taken.clock = clock;
    std::tm fields = clock;
    if (!offset) {
        taken.instant = mktime(&fields);
        return taken;
    }
    taken.instant = timegm(&fields) - *offset;
    taken.clock.tm_gmtoff = *offset;
    // glibc's strftime prints no %z for a time whose daylight saving is unknown; the offset
    // given already includes any.
    taken.clock.tm_isdst = 0;
    taken.hasOffset = true;
    return taken;
}

} // namespace

std::optional<DateTaken> DateTakenIn(const ExifTags& tags) {
    for (const DateTag& tag : kDateTags) {
        if (const auto clock = ParseExifDate(tags.Text(tag.date)))
            return DateFrom(*clock, ParseExifOffset(tags.Text(tag.offset)));
    }
    return std::nullopt;
}

std::optional<DateTaken> ReadDateTaken(const std::string& path) {
    const std::optional<ExifTags> tags = ExifTags::Parse(ReadExifBlock(path));
    if (!tags)
        return std::nullopt;
    return DateTakenIn(*tags);
}

} // namespace sorvane
