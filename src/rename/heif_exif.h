// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace sorvane {

// Whether a file that starts with head is a HEIF image (HEIC, AVIF...) that libheif reads.
bool LooksLikeHeif(const unsigned char* head, size_t size);

// The Exif item of the primary image of the HEIF file at path, "Exif\0\0" first; empty when
// it has none or cannot be read.
std::string HeifExifBlock(const std::string& path);

} // namespace sorvane
