// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_actions.h"

namespace sorvane {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size an image of w0 x h0 pixels is drawn at. width and height are the requested ones,
// each taken into account only when above 0. exact: both requested values are met, the image
// may be distorted and enlarged; otherwise ("Max") the image keeps its aspect ratio, is never
// enlarged, and is fitted to the width first, then to the height. A computed side is never
// below 1 pixel (a very wide image fitted to a small height keeps one row).
PixelSize TargetSize(int w0, int h0, int width, int height, bool exact);

// The part of a w x h image that a crop keeps: a fixed box's size, or the largest box of the
// aspect ratio, rounded to whole pixels; the image's own size without a crop.
PixelSize CroppedSize(int width, int height, const ImageActions& actions);

// Whether the fixed crop box of actions lies wholly inside a w x h image; true without one.
bool CropBoxFits(int width, int height, const ImageActions& actions);

} // namespace sorvane
