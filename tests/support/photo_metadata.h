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

} // namespace sorvane::testing
