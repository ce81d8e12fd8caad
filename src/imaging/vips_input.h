// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_format.h"

#include <vips/vips8>

namespace sorvane {

// The file open as fd, from its start, as a libvips source. Throws vips::VError.
vips::VSource SourceOf(int fd);

// The image in the file open as fd, read by the loader of its format (BMP is read from memory,
// elsewhere); only the header is read until pixels are asked for. Throws vips::VError.
vips::VImage LoadOwnFormat(int fd, ImageFormat format);

} // namespace sorvane
