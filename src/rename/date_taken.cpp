// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/date_taken.h"

#include "platform/fd_io.h"
#include "platform/read_only_file.h"
#include "rename/exif_date_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace sorvane {
namespace {

// A JPEG's EXIF segment comes first or after a few small ones; a file that has not shown it
// within this many bytes is taken to have none rather than read to its end.
constexpr size_t kHeadLimit = 256 * 1024;
constexpr size_t kChunkSize = 16 * 1024;
// libexif reads a TIFF structure only within the 64 KB that a JPEG segment can hold, header
// included.
constexpr size_t kTiffHeadLimit = 0xfffe - 6;

// The offset tags by number: older releases of libexif have no names for them.
constexpr auto kOffsetTime = static_cast<ExifTag>(0x9010);
constexpr auto kOffsetTimeOriginal = static_cast<ExifTag>(0x9011);
constexpr auto kOffsetTimeDigitized = static_cast<ExifTag>(0x9012);

struct DateTag {
    ExifTag date;
    ExifTag offset;
};
// In order of preference: when the shutter opened, when the picture was stored, when the file
// was last written.
constexpr DateTag kDateTags[] = {
    {EXIF_TAG_DATE_TIME_ORIGINAL, kOffsetTimeOriginal},
    {EXIF_TAG_DATE_TIME_DIGITIZED, kOffsetTimeDigitized},
    {EXIF_TAG_DATE_TIME, kOffsetTime},
};

struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataRelease>;

struct ExifLoaderRelease {
    void operator()(ExifLoader* loader) const { exif_loader_unref(loader); }
};
using ExifLoaderPtr = std::unique_ptr<ExifLoader, ExifLoaderRelease>;

// The entries of an EXIF block that starts with "Exif\0\0", as they were written.
ExifDataPtr ParseExif(const unsigned char* block, size_t size) {
    ExifDataPtr data(exif_data_new());
    if (!data)
        return nullptr;
    // Fixing the block up to the standard adds the entries it requires with made-up values
    // (a date made up is the current time), and a libexif that does not know the offset tags
    // would drop them as unknown.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_load_data(data.get(), block, static_cast<unsigned int>(size));
    return data;
}

// Up to count bytes from the file's offset on; fewer only at its end or on an error.
size_t ReadSome(int fd, unsigned char* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t got = read(fd, into + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

// TIFF, and the raw formats built on it (DNG, CR2, NEF, ARW, PEF...), start with the header
// that an EXIF block has after its "Exif\0\0".
bool StartsLikeTiff(const unsigned char* head, size_t size) {
    return size >= 4 && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0);
}

ExifDataPtr ExifOfTiff(int fd) {
    const std::string block = std::string("Exif\0\0", 6) + ReadHead(fd, kTiffHeadLimit);
    return ParseExif(reinterpret_cast<const unsigned char*>(block.data()), block.size());
}

// The EXIF block of the file open as fd, found by libexif's loader in the head of a JPEG (or
// a Fuji raw, whose embedded JPEG it finds); null when the head has none.
ExifDataPtr ExifOfFile(int fd) {
    std::vector<unsigned char> chunk(kChunkSize);
    size_t got = ReadSome(fd, chunk.data(), chunk.size());
    if (StartsLikeTiff(chunk.data(), got))
        return ExifOfTiff(fd);
    const ExifLoaderPtr loader(exif_loader_new());
    if (!loader)
        return nullptr;
    // The loader answers 0 once it holds the whole block, or knows there is none.
    size_t total = got;
    while (got > 0 && exif_loader_write(loader.get(), chunk.data(), static_cast<unsigned>(got)) &&
           total < kHeadLimit) {
        got = ReadSome(fd, chunk.data(), std::min(chunk.size(), kHeadLimit - total));
        total += got;
    }
    const unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_loader_get_buf(loader.get(), &block, &size);
    if (block == nullptr || size == 0)
        return nullptr;
    return ParseExif(block, size);
}

// The entry in the EXIF folder or the main one: each date belongs in one of them, and some
// writers put it in the other. Never the thumbnail's folder, whose DateTime is the thumbnail's.
const ExifEntry* FindEntry(ExifData* data, ExifTag tag) {
    for (const ExifIfd ifd : {EXIF_IFD_EXIF, EXIF_IFD_0}) {
        if (const ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag))
            return entry;
    }
    return nullptr;
}

// The text of an ASCII entry, up to its terminating NUL; empty when there is no entry.
std::string_view TextOf(const ExifEntry* entry) {
    if (entry == nullptr || entry->data == nullptr)
        return {};
    const std::string_view text(reinterpret_cast<const char*>(entry->data), entry->size);
    return text.substr(0, text.find('\0'));
}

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

std::optional<DateTaken> DateTakenIn(ExifData* data) {
    for (const DateTag& tag : kDateTags) {
        if (const auto clock = ParseExifDate(TextOf(FindEntry(data, tag.date))))
            return DateFrom(*clock, ParseExifOffset(TextOf(FindEntry(data, tag.offset))));
    }
    return std::nullopt;
}

} // namespace

std::optional<DateTaken> ReadDateTaken(const std::string& path) {
    const auto file = ReadOnlyFile::Open(path);
    if (!file)
        return std::nullopt;
    const ExifDataPtr data = ExifOfFile(file->Descriptor());
    if (!data)
        return std::nullopt;
    return DateTakenIn(data.get());
}

} // namespace sorvane
