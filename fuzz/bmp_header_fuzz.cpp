// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP headers read before any decoder sees a file, and the resolution fields written
// into BMP and JPEG files after libvips has encoded them.
#include "fuzz_support.h"
#include "imaging/bmp_header.h"
#include "imaging/image_format.h"
#include "imaging/jfif_header.h"

#include <algorithm>
#include <cmath>

using namespace sorvane;

namespace {

void WritesTheResolution(std::string_view bytes, const BmpHeader& header) {
    std::string file(bytes);
    const size_t size = file.size();
    constexpr int kDpi = 300;
    if (!SetBmpResolution(file, kDpi))
        return;
    FUZZ_PROMISE(file.size() == size);
    const auto again = ParseBmpHeader(fuzz::AsBytes(file));
    FUZZ_PROMISE(again && again->width == header.width && again->height == header.height);
    FUZZ_PROMISE(std::lround(again->pixelsPerMetre * 0.0254) == kDpi);
}

void AddsAJfifSegment(std::string_view bytes) {
    std::string jpeg(bytes);
    if (!AddJfifResolution(jpeg, 72))
        return;
    FUZZ_PROMISE(jpeg.size() == bytes.size() + 18);
    FUZZ_PROMISE(jpeg.substr(0, 2) == bytes.substr(0, 2) && jpeg.substr(20) == bytes.substr(2));
    FUZZ_PROMISE(!AddJfifResolution(jpeg, 72)); // one segment only
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    AddsAJfifSegment(bytes);
    const auto header = ParseBmpHeader({data, size});
    if (!header)
        return 0;
    FUZZ_PROMISE(header->width > 0 && header->height > 0);
    // Convert reads the facts of a BMP from the bytes it sniffs, and nothing after them.
    const auto sniffed = ParseBmpHeader({data, std::min(size, kSniffBytes)});
    FUZZ_PROMISE(sniffed && sniffed->width == header->width && sniffed->height == header->height &&
                 sniffed->pixelsPerMetre == header->pixelsPerMetre);
    WritesTheResolution(bytes, *header);
    return 0;
}
