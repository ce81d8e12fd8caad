// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/vips_input.h"

#include "imaging/image_loaders.h"
#include "platform/fd_io.h"

namespace sorvane {

// Hands an open descriptor to libvips: the offset goes back to the start first, because the source
// reads on from where the descriptor stands, and the loader is then picked by the format the
// caller names.
vips::VSource SourceOf(int fd) {
    if (!Rewind(fd))
        throw vips::VError("the file cannot be read from its start");
    return vips::VSource::new_from_descriptor(fd);
}

vips::VImage LoadOwnFormat(int fd, ImageFormat format) {
    for (const ImageLoader& loader : kImageLoaders) {
        // A null operation marks a format without a loader here, so the search goes on and can end
        // in the throw below.
        if (loader.format != format || loader.operation == nullptr)
            continue;
        vips::VImage image;
        vips::VImage::call(loader.operation, vips::VImage::option()
                                                 ->set("source", SourceOf(fd))
                                                 ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                                 ->set("out", &image));
        return image;
    }
    throw vips::VError("no loader reads this format from a file");
}

} // namespace sorvane
