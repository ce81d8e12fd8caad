// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/decode_budget.h"

#include <algorithm>

namespace sorvane {
namespace {

// Weighs an image by the numbers in its header before any pixel is decoded. One frame is measured
// first, then all frames together, and the first limit exceeded gives the message. A format not
// listed here as drawn in strips is measured by default.
bool DecodesWholeFrames(ImageFormat format) {
    switch (format) {
    case ImageFormat::Jpeg:
    case ImageFormat::Png:
    case ImageFormat::Tiff:
        return false;
    default:
        return true;
    }
}

// Rounds up, so that a size just over a limit never reads as the limit itself: 268435457 bytes
// give 257 MB, not 256.
std::string Megabytes(uint64_t bytes) {
    return std::to_string((bytes >> 20) + ((bytes & ((1 << 20) - 1)) != 0)) + " MB";
}

} // namespace

std::string DecodeBudgetProblem(const ImageFacts& facts) {
    if (!DecodesWholeFrames(facts.format) || facts.width <= 0 || facts.height <= 0)
        return {};
    // Four bytes a pixel: libvips decodes these formats to RGBA. Unsigned, since a header may
    // state the largest int on both sides.
    const uint64_t frame = uint64_t(facts.width) * uint64_t(facts.height) * 4;
    const std::string size = std::to_string(facts.width) + " x " + std::to_string(facts.height);
    if (frame > uint64_t{kFrameBudgetBytes})
        return "Too large to decode: a frame of " + size + " pixels needs " + Megabytes(frame) +
               ", more than " + Megabytes(kFrameBudgetBytes);
    // The product cannot overflow, since a frame that got here is at most 2^28 bytes. 300 frames
    // of 1000 x 1000 need 1200000000 bytes, over the limit of 1073741824.
    const uint64_t frames = frame * uint64_t(std::max(facts.pages, 1));
    if (frames > uint64_t{kAnimationBudgetBytes})
        return "Too large to decode: " + std::to_string(facts.pages) + " frames of " + size +
               " pixels need " + Megabytes(frames) + ", more than " +
               Megabytes(kAnimationBudgetBytes);
    return {};
}

} // namespace sorvane
