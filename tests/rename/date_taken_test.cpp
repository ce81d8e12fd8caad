// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_time.h"
#include "rename/date_taken.h"
#include "support/photo_metadata.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace sorvane {
namespace {

using testing::ExifDates;
using testing::ExifWithDates;
using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;
using testing::WriteJpegWithExif;
using testing::WriteTestImage;

// 2026-07-14 10:30:00 read as UTC.
constexpr int64_t kTenThirtyUtc = 1784025000;

// Local time is a zone three hours east of UTC with summer time, four hours east, in July, for
// as long as the object lives: a clock read as local time then lands on a known instant.
class SummerTimeZone {
public:
    SummerTimeZone() {
        if (const char* zone = std::getenv("TZ"))
            previous_ = zone;
        setenv("TZ", "XST-3XDT,M3.5.0,M10.5.0", 1);
        tzset();
    }
    ~SummerTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    SummerTimeZone(const SummerTimeZone&) = delete;
    SummerTimeZone& operator=(const SummerTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

std::string Clock(const DateTaken& taken) {
    return FormatTimeC(taken.clock, "%Y-%m-%d %H:%M:%S");
}

TEST(DateTaken, AnOffsetGivesTheExactInstantAndPrintsAsZ) {
    const SummerTimeZone zone; // must not matter here
    const TempTree tree;
    const struct {
        const char* offset;
        int64_t instant;
        const char* printed;
    } cases[] = {
        {"+02:00", kTenThirtyUtc - 2 * 3600, "2026-07-14 10:30:00 +0200 Tue 195"},
        {"-05:30", kTenThirtyUtc + 5 * 3600 + 1800, "2026-07-14 10:30:00 -0530 Tue 195"},
        {"+00:00", kTenThirtyUtc, "2026-07-14 10:30:00 +0000 Tue 195"},
    };
    for (const auto& [offset, instant, printed] : cases) {
        const std::string path = tree.Path("photo.jpg");
        WriteJpegWithExif(
            path, ExifWithDates({.original = "2026:07:14 10:30:00", .originalOffset = offset}));
        const auto taken = ReadDateTaken(path);
        ASSERT_TRUE(taken.has_value()) << offset;
        EXPECT_TRUE(taken->hasOffset) << offset;
        EXPECT_EQ(taken->instant, instant) << offset;
        EXPECT_EQ(FormatTimeC(taken->clock, "%Y-%m-%d %H:%M:%S %z %a %j"), printed);
    }
}

TEST(DateTaken, WithoutAValidOffsetTheClockIsLocalTime) {
    const SummerTimeZone zone;
    const TempTree tree;
    // The offset tag absent, or present but not an offset: the date stands, the offset not.
    const std::optional<std::string> offsets[] = {std::nullopt, "   :  ", "+2:00", "+25:00", ""};
    for (const auto& offset : offsets) {
        const std::string path = tree.Path("photo.jpg");
        WriteJpegWithExif(
            path, ExifWithDates({.original = "2026:07:14 10:30:00", .originalOffset = offset}));
        const auto taken = ReadDateTaken(path);
        ASSERT_TRUE(taken.has_value()) << offset.value_or("none");
        EXPECT_FALSE(taken->hasOffset);
        EXPECT_EQ(Clock(*taken), "2026-07-14 10:30:00");
        EXPECT_EQ(FormatTimeC(taken->clock, "%z"), "");
        EXPECT_EQ(taken->clock.tm_isdst, -1);
        EXPECT_EQ(taken->instant, kTenThirtyUtc - 4 * 3600); // summer time in July
    }

    // A camera's JPEG as libvips writes it, with its date and no offset.
    WriteTestImage(tree.Path("camera.jpg"), "jpeg", {.cameraExif = true});
    const auto taken = ReadDateTaken(tree.Path("camera.jpg"));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->instant, kTenThirtyUtc - 4 * 3600);
}

TEST(DateTaken, TheOriginalDateComesFirstAndEachDateTakesOnlyItsOwnOffset) {
    const TempTree tree;
    const char* const zero = "0000:00:00 00:00:00";
    const struct {
        ExifDates dates;
        std::string clock;
        bool hasOffset;
    } cases[] = {
        {{.original = "2026:07:14 10:30:00",
          .digitized = "2026:07:15 11:00:00",
          .modified = "2026:08:01 09:00:00"},
         "2026-07-14 10:30:00",
         false},
        {{.digitized = "2026:07:15 11:00:00", .modified = "2026:08:01 09:00:00"},
         "2026-07-15 11:00:00",
         false},
        {{.modified = "2026:08:01 09:00:00"}, "2026-08-01 09:00:00", false},
        // a date that cannot be read is passed over like a missing one
        {{.original = zero, .digitized = "    :  :     :  :  ", .modified = "2026:08:01 09:00:00"},
         "2026-08-01 09:00:00",
         false},
        {{.digitized = "2026:07:15 11:00:00", .digitizedOffset = "+01:00"},
         "2026-07-15 11:00:00",
         true},
        {{.modified = "2026:08:01 09:00:00", .modifiedOffset = "+01:00"},
         "2026-08-01 09:00:00",
         true},
        // an offset beside another date than the one chosen says nothing about it
        {{.originalOffset = "+01:00", .modified = "2026:08:01 09:00:00"},
         "2026-08-01 09:00:00",
         false},
        {{.original = "2026:07:14 10:30:00", .modifiedOffset = "+01:00"},
         "2026-07-14 10:30:00",
         false},
    };
    for (const auto& [dates, clock, hasOffset] : cases) {
        const std::string path = tree.Path("photo.jpg");
        WriteJpegWithExif(path, ExifWithDates(dates));
        const auto taken = ReadDateTaken(path);
        ASSERT_TRUE(taken.has_value()) << clock;
        EXPECT_EQ(Clock(*taken), clock);
        EXPECT_EQ(taken->hasOffset, hasOffset) << clock;
    }
}

TEST(DateTaken, TiffBasedFilesAreReadInEitherByteOrder) {
    const TempTree tree;
    for (const bool bigEndian : {false, true}) {
        const std::string exif = ExifWithDates({.original = "2026:07:14 10:30:00",
                                                .originalOffset = "+02:00",
                                                .bigEndian = bigEndian});
        WriteJpegWithExif(tree.Path("photo.jpg"), exif);
        // What follows "Exif\0\0" is a TIFF file's structure: a raw file's head.
        WriteFile(tree.Path("photo.dng"), exif.substr(6));
        for (const char* name : {"photo.jpg", "photo.dng"}) {
            const auto taken = ReadDateTaken(tree.Path(name));
            ASSERT_TRUE(taken.has_value()) << name << (bigEndian ? " MM" : " II");
            EXPECT_EQ(taken->instant, kTenThirtyUtc - 2 * 3600) << name;
        }
    }
    // A real TIFF as libvips writes it carries no EXIF folder.
    WriteTestImage(tree.Path("plain.tif"), "tiff", {});
    EXPECT_FALSE(ReadDateTaken(tree.Path("plain.tif")).has_value());
}

TEST(DateTaken, EveryPhotoFormatGivesItsDate) {
    const SummerTimeZone zone;
    const TempTree tree;
    // Each as its usual writer stores EXIF there: libvips puts a HEIF's in an Exif item, a
    // WebP's in its EXIF chunk, a PNG's in an eXIf chunk; exiv2 puts a PNG's in a text chunk.
    for (const char* format : {"heic", "avif", "webp", "png"})
        WriteTestImage(tree.Path(std::string("photo.") + format), format, {.cameraExif = true});
    WriteTestImage(tree.Path("text.png"), "png", {});
    testing::WriteTagsWithExiv2(tree.Path("text.png"),
                                {{"Exif.Photo.DateTimeOriginal", "2026:07:14 10:30:00"}});
    // An Olympus raw is a TIFF structure under a header of its own.
    std::string raw = ExifWithDates({.original = "2026:07:14 10:30:00"}).substr(6);
    raw.replace(2, 2, "RO");
    WriteFile(tree.Path("photo.orf"), raw);
    for (const char* name :
         {"photo.heic", "photo.avif", "photo.webp", "photo.png", "text.png", "photo.orf"}) {
        const auto taken = ReadDateTaken(tree.Path(name));
        ASSERT_TRUE(taken.has_value()) << name;
        EXPECT_EQ(Clock(*taken), "2026-07-14 10:30:00") << name;
        EXPECT_EQ(taken->instant, kTenThirtyUtc - 4 * 3600) << name;
    }
}

// The photo at path with count APP2 segments of size bytes each put before everything else,
// as a large colour profile stands before the EXIF of some files.
void PutSegmentsFirst(const std::string& path, int count, size_t size) {
    const std::string photo = ReadFile(path);
    std::string segments;
    for (int i = 0; i < count; ++i)
        segments += std::string("\xFF\xE2") + static_cast<char>((size + 2) >> 8) +
                    static_cast<char>((size + 2) & 0xFF) + std::string(size, 'p');
    WriteFile(path, photo.substr(0, 2) + segments + photo.substr(2));
}

TEST(DateTaken, OnlyTheHeadOfTheFileIsSearched) {
    const TempTree tree;
    const std::string exif = ExifWithDates({.original = "2026:07:14 10:30:00"});
    WriteJpegWithExif(tree.Path("near.jpg"), exif);
    PutSegmentsFirst(tree.Path("near.jpg"), 3, 60000);
    EXPECT_TRUE(ReadDateTaken(tree.Path("near.jpg")).has_value());
    WriteJpegWithExif(tree.Path("far.jpg"), exif);
    PutSegmentsFirst(tree.Path("far.jpg"), 5, 60000);
    EXPECT_FALSE(ReadDateTaken(tree.Path("far.jpg")).has_value());
}

TEST(DateTaken, ACutFileKeepsTheDateOnlyWhenItsExifIsWhole) {
    const TempTree tree;
    const std::string exif = ExifWithDates({.original = "2026:07:14 10:30:00"});
    WriteJpegWithExif(tree.Path("whole.jpg"), exif);
    const std::string photo = ReadFile(tree.Path("whole.jpg"));
    const size_t exifEnd = 2 + 4 + exif.size();
    WriteFile(tree.Path("cut.jpg"), photo.substr(0, exifEnd + 10));
    EXPECT_TRUE(ReadDateTaken(tree.Path("cut.jpg")).has_value());
    for (const size_t length : {size_t{3}, size_t{12}, size_t{40}, exif.size() / 2}) {
        WriteFile(tree.Path("cut.jpg"), photo.substr(0, length));
        EXPECT_FALSE(ReadDateTaken(tree.Path("cut.jpg")).has_value()) << length;
    }
}

TEST(DateTaken, FilesWithoutADateGiveNone) {
    const TempTree tree;
    WriteTestImage(tree.Path("plain.jpg"), "jpeg", {});
    WriteTestImage(tree.Path("image.png"), "png", {.dpi = 300});
    WriteTestImage(tree.Path("plain.heic"), "heic", {});
    WriteTestImage(tree.Path("plain.webp"), "webp", {});
    WriteJpegWithExif(tree.Path("undated.jpg"), ExifWithDates({}));
    WriteJpegWithExif(tree.Path("zero.jpg"), ExifWithDates({.original = "0000:00:00 00:00:00",
                                                            .originalOffset = "+02:00",
                                                            .modified = "0000:00:00 00:00:00"}));
    WriteJpegWithExif(tree.Path("blank.jpg"),
                      ExifWithDates({.original = "    :  :     :  :  ", .modified = ""}));
    WriteJpegWithExif(tree.Path("impossible.jpg"),
                      ExifWithDates({.original = "2026:02:30 10:30:00"}));
    WriteFile(tree.Path("notes.txt"), "2026:07:14 10:30:00 Exif\n");
    WriteFile(tree.Path("empty.jpg"), "");
    WriteFile(tree.Path("marker.jpg"), "\xFF\xD8\xFF\xE1");
    WriteFile(tree.Path("tiny.dng"), "II*\0");
    tree.AddFolder("folder.jpg");
    ASSERT_EQ(mkfifo(tree.Path("pipe.jpg").c_str(), 0600), 0);
    for (const char* name : {"plain.jpg", "image.png", "plain.heic", "plain.webp", "undated.jpg",
                             "zero.jpg", "blank.jpg", "impossible.jpg", "notes.txt", "empty.jpg",
                             "marker.jpg", "tiny.dng", "folder.jpg", "pipe.jpg", "missing"})
        EXPECT_FALSE(ReadDateTaken(tree.Path(name)).has_value()) << name;
}

TEST(DateTaken, ALinkIsReadAsItsTarget) {
    const TempTree tree;
    WriteJpegWithExif(tree.Path("photo.jpg"), ExifWithDates({.original = "2026:07:14 10:30:00",
                                                             .originalOffset = "+02:00"}));
    std::filesystem::create_symlink("photo.jpg", tree.Path("link.jpg"));
    const auto taken = ReadDateTaken(tree.Path("link.jpg"));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->instant, kTenThirtyUtc - 2 * 3600);
}

} // namespace
} // namespace sorvane
