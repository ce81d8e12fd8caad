// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/target_size.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace sorvane {
namespace {

// x + 0.5 truncated toward zero, at least 1; a value beyond int saturates instead of being
// undefined.
int Nearest(double x) {
    // A very long, thin image keeps its thin side: a side never rounds to nothing.
    const double rounded = std::trunc(x + 0.5);
    if (!(rounded >= 1))
        return 1;
    return rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

PixelSize ExactSize(int w0, int h0, int width, int height) {
    const bool widthGiven = width > 0;
    const bool heightGiven = height > 0;
    if (widthGiven && heightGiven)
        return {width, height};
    if (widthGiven)
        return {width, Nearest(static_cast<double>(width) / w0 * h0)};
    if (heightGiven)
        return {Nearest(static_cast<double>(height) / h0 * w0), height};
    return {w0, h0};
}

PixelSize MaxSize(int w0, int h0, int width, int height) {
    int cw = w0;
    int ch = h0;
    if (width > 0) {
        const int fitted = w0 < width ? w0 : width;
        ch = Nearest(static_cast<double>(fitted) / w0 * h0);
        cw = fitted;
    }
    if (height > 0) {
        const int fitted = ch < height ? ch : height;
        cw = Nearest(static_cast<double>(fitted) / ch * cw);
        ch = fitted;
    }
    return {cw, ch};
}

} // namespace

PixelSize TargetSize(int w0, int h0, int width, int height, bool exact) {
    if (w0 <= 0 || h0 <= 0)
        return {0, 0};
    return exact ? ExactSize(w0, h0, width, height) : MaxSize(w0, h0, width, height);
}

PixelSize CroppedSize(int width, int height, const ImageActions& actions) {
    if (actions.cropBox.width > 0)
        return {actions.cropBox.width, actions.cropBox.height};
    if (actions.cropWidth <= 0 || actions.cropHeight <= 0 || width <= 0 || height <= 0)
        return {width, height};
    // Wider than the aspect: the full height and a narrower width; else the full width.
    if (int64_t{width} * actions.cropHeight > int64_t{height} * actions.cropWidth) {
        const double kept = static_cast<double>(height) * actions.cropWidth / actions.cropHeight;
        return {std::min(Nearest(kept), width), height};
    }
    const double kept = static_cast<double>(width) * actions.cropHeight / actions.cropWidth;
    return {width, std::min(Nearest(kept), height)};
}

bool CropBoxFits(int width, int height, const ImageActions& actions) {
    const CropBox& box = actions.cropBox;
    if (box.width <= 0)
        return true;
    return box.x >= 0 && box.y >= 0 && int64_t{box.x} + box.width <= width &&
           int64_t{box.y} + box.height <= height;
}

} // namespace sorvane
