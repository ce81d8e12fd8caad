// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>

namespace sorvane::testing {

// The EXIF block of a camera's photo, as libvips takes it in "exif-data": Make, Model,
// Artist, Copyright, DateTimeOriginal, the orientation given, and a GPS position.
std::string CameraExif(int orientation);

// The EXIF tags of a file, by name ("Make", "DateTimeOriginal", "GPSLatitudeRef"...), with
// their values as text; empty when it has none.
std::map<std::string, std::string> ExifTagsOf(const std::string& path);

// The dates of an EXIF block, each tag written only when given, as the text given.
struct ExifDates {
    std::optional<std::string> original{};        // DateTimeOriginal
    std::optional<std::string> originalOffset{};  // OffsetTimeOriginal
    std::optional<std::string> digitized{};       // DateTimeDigitized
    std::optional<std::string> digitizedOffset{}; // OffsetTimeDigitized
    std::optional<std::string> modified{};        // DateTime, in the main folder
    std::optional<std::string> modifiedOffset{};  // OffsetTime
    bool bigEndian = false;                       // "MM" byte order rather than "II"
};
// An EXIF block, "Exif\0\0" first, holding a camera's Make and the dates given.
std::string ExifWithDates(const ExifDates& dates);

// Writes a small JPEG drawn by libvips with exif (a block that starts "Exif\0\0") in an APP1
// segment right after its start marker, where cameras put it.
void WriteJpegWithExif(const std::string& path, const std::string& exif);

// Writes tags, by exiv2's key ("Exif.Photo.DateTimeOriginal" = "2026:07:14 10:30:00"), into the
// image at path the way exiv2 stores them in its format: a PNG gets them in a text chunk
// ("Raw profile type exif"), a WebP in its EXIF chunk.
void WriteTagsWithExiv2(const std::string& path, const std::map<std::string, std::string>& tags);

} // namespace sorvane::testing
