// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_actions.h"
#include "imaging/image_facts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

// The most pixels an image may have, as read or as drawn, as many as a square of this side
// holds: about 1 GB of 8-bit RGBA, so that one file (or a forged header) cannot exhaust the
// machine.
constexpr int kMaxPixelsSide = 16384;
constexpr int64_t kMaxPixels = int64_t{kMaxPixelsSide} * kMaxPixelsSide;

// How one image is drawn and saved.
struct EncodeSettings {
    int compression = 15; // percent; JPEG quality is 100 - compression, within 1..100
    bool exact = false;   // "Dimensions (Exact)" rather than "Dimensions (Max)"
    int width = 0;        // requested; 0 or less: not given
    int height = 0;
    int dpi = 300; // the resolution written, at most 65535; 0 or less: the source's own
    // What of the source's metadata is written: EXIF (with the orientation set to 1, since
    // the pixels are turned), XMP, IPTC and the colour profile (the pixels converted to sRGB
    // and the sRGB profile embedded). Otherwise none of it.
    bool keepMetadata = false;
    bool stripGps = false;     // with keepMetadata: EXIF without its GPS block
    bool losslessWebp = false; // WebP written without loss, whatever the compression
    ImageActions actions{};
};

// How drawing and writing an image ended: true when it was written.
struct EncodeResult {
    std::string failure; // why it was not, in plain words for its row
    explicit operator bool() const { return failure.empty(); }
};

// Draws the image in the file open as sourceFd (whose facts were read with ReadImageFacts)
// at its TargetSize, with the orientation applied and the colours in sRGB, and writes it to
// destinationFd with the encoder of mimeType, the requested resolution and the metadata the
// settings keep. An animation (a GIF or WebP of several frames) keeps every frame, with its
// delays and loop count, when it is written as GIF or WebP; otherwise its first frame. Fails, with
// nothing sound written, when there is no such encoder, the size cannot be drawn, the image is too
// large or cannot be decoded whole, or writing fails.
EncodeResult ResampleAndEncode(std::string_view mimeType, int sourceFd, const ImageFacts& source,
                               int destinationFd, const EncodeSettings& settings);

} // namespace sorvane
