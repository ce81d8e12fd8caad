// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/vips_input.h"

#include "platform/fd_io.h"

namespace sorvane {

vips::VSource SourceOf(int fd) {
    if (!Rewind(fd))
        throw vips::VError("the file cannot be read from its start");
    return vips::VSource::new_from_descriptor(fd);
}

vips::VImage LoadOwnFormat(int fd, ImageFormat format) {
    const vips::VSource source = SourceOf(fd);
    vips::VOption* options = vips::VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL);
    switch (format) {
    case ImageFormat::Jpeg:
        return vips::VImage::jpegload_source(source, options);
    case ImageFormat::Png:
        return vips::VImage::pngload_source(source, options);
    case ImageFormat::Gif:
        return vips::VImage::gifload_source(source, options);
    case ImageFormat::Tiff:
        return vips::VImage::tiffload_source(source, options);
    case ImageFormat::Bmp:
        break;
    }
    delete options;
    throw vips::VError("no loader reads this format from a file");
}

} // namespace sorvane
