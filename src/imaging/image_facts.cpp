// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/image_facts.h"

#include "imaging/bmp_header.h"
#include "imaging/imaging_runtime.h"
#include "imaging/stated_resolution.h"
#include "imaging/vips_input.h"
#include "platform/fd_io.h"

#include <algorithm>
#include <cmath>

namespace sorvane {
namespace {

int RoundedDpi(double dotsPerInch) {
    if (!(dotsPerInch >= 0.5) || dotsPerInch >= 1e9)
        return kDefaultDpi;
    return static_cast<int>(std::lround(dotsPerInch));
}

bool HasField(const vips::VImage& image, const char* name) {
    return vips_image_get_typeof(image.get_image(), name) != 0;
}

// Whether the file states its resolution; the value libvips reports says nothing of that (a
// PNG without pHYs reads 72 dpi). libvips sets a JPEG's resolution unit only from a JFIF
// density with units or from the EXIF resolution; a GIF has no field.
bool StatesResolution(int fd, const vips::VImage& image, ImageFormat format) {
    switch (format) {
    case ImageFormat::Jpeg:
        return HasField(image, "resolution-unit");
    case ImageFormat::Png:
        return PngStatesResolution(fd);
    case ImageFormat::Tiff:
        return TiffStatesResolution(fd);
    default:
        return false;
    }
}

std::optional<ImageFacts> BmpFacts(std::span<const uint8_t> head) {
    const auto header = ParseBmpHeader(head);
    if (!header)
        return std::nullopt;
    const int dpi =
        header->pixelsPerMetre > 0 ? RoundedDpi(header->pixelsPerMetre * 0.0254) : kDefaultDpi;
    return ImageFacts{ImageFormat::Bmp, header->width, header->height, dpi};
}

std::optional<ImageFacts> LoaderFacts(int fd, ImageFormat format) {
    try {
        const vips::VImage image = LoadOwnFormat(fd, format);
        ImageFacts facts{format, image.width(), image.height(), kDefaultDpi,
                         std::max(vips_image_get_n_pages(image.get_image()), 1)};
        if (StatesResolution(fd, image, format))
            facts.dpi = RoundedDpi(image.xres() * 25.4);
        // Orientations 5 to 8 turn the image a quarter.
        if (HasField(image, VIPS_META_ORIENTATION) && image.get_int(VIPS_META_ORIENTATION) >= 5 &&
            image.get_int(VIPS_META_ORIENTATION) <= 8)
            std::swap(facts.width, facts.height);
        return facts;
    } catch (const vips::VError&) {
        return std::nullopt;
    }
}

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

std::optional<ImageFacts> ReadImageFacts(int fd) {
    const std::string head = ReadHead(fd, kSniffBytes);
    const auto bytes = Bytes(head);
    const auto format = SniffImageFormat(bytes);
    if (!format)
        return std::nullopt;
    if (*format == ImageFormat::Bmp)
        return BmpFacts(bytes);
    if (!StartImaging())
        return std::nullopt;
    return LoaderFacts(fd, *format);
}

std::optional<ImageFormat> ContentFormat(int fd) {
    return SniffImageFormat(Bytes(ReadHead(fd, kSniffBytes)));
}

} // namespace sorvane
