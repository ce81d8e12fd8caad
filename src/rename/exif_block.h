// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// The EXIF block of the file at path, "Exif\0\0" first; empty when it has none, or is no
// regular file (a link counts as its target).
// JPEG and the TIFF-based raw formats (DNG, CR2, NEF, ARW, PEF...) are read fast, and only in
// their first 256 KB, where they keep it; HEIF and AVIF through their container's Exif item;
// every other format exiv2 knows (PNG's eXIf chunk or text tag, WebP's EXIF chunk, CR3, ORF,
// RW2...) through exiv2, re-encoded with only the tags the names are made from.
std::string ReadExifBlock(const std::string& path);

} // namespace sorvane
