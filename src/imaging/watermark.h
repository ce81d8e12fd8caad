// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_actions.h"

#include <string>
#include <vips/vips8>

namespace sorvane {

// Why the watermark's image cannot be used; empty when it can or there is none. Reads only
// the file's header.
std::string WatermarkImageProblem(const Watermark& mark);

// image with the mark laid over it: its image first, then its text, each as wide as its share
// of the image's width (no wider than the image within its margins) and at its place. image
// is 8-bit sRGB or grey, with or without alpha; the result has the same bands unless a grey
// image takes a coloured mark. Throws vips::VError.
vips::VImage Watermarked(const vips::VImage& image, const Watermark& mark);

} // namespace sorvane
