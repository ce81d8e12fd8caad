// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace sorvane::testing {

// The EXIF block of a camera's photo, as libvips takes it in "exif-data": Make, Model,
// Artist, Copyright, DateTimeOriginal, the orientation given, and a GPS position.
std::string CameraExif(int orientation);

// The EXIF tags of a file, by name ("Make", "DateTimeOriginal", "GPSLatitudeRef"...), with
// their values as text; empty when it has none.
std::map<std::string, std::string> ExifTagsOf(const std::string& path);

} // namespace sorvane::testing
