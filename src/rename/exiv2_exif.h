// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// The EXIF tags of the file at path that names are made from (the dates and their offsets, the
// camera's make and model, the lens, ISO and focal length), as exiv2 reads them from any
// format it knows, encoded as a block that starts with "Exif\0\0"; empty when it has none of
// them, or exiv2 cannot read the file.
std::string Exiv2ExifBlock(const std::string& path);

} // namespace sorvane
