// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_format.h"

#include <optional>

namespace sorvane {

// What the Convert mode shows of an image.
struct ImageFacts {
    ImageFormat format = ImageFormat::Jpeg;
    int width = 0; // as the image appears: an orientation that turns it a quarter is applied
    int height = 0;
    int dpi = 0;   // horizontal resolution rounded to the nearest integer; 96 when none is stated
    int pages = 1; // frames of an animation, pages of a document; each width x height
};

// The resolution of an image that states none, as screens customarily have.
constexpr int kDefaultDpi = 96;

// The facts of the image in the file open as fd, decoded by the content's own format; absent
// when the content is none of the formats read or its header cannot be read. Only the
// header is read.
std::optional<ImageFacts> ReadImageFacts(int fd);

// The format the content of the file open as fd starts as, by its first bytes alone: says
// whether a file without facts is no image at all or a damaged one.
std::optional<ImageFormat> ContentFormat(int fd);

} // namespace sorvane
