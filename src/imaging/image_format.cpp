// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/image_format.h"

#include "imaging/bmp_header.h"

#include <algorithm>
#include <string_view>

namespace sorvane {
namespace {

// Tells an image's format from its leading bytes alone. SniffImageFormat tries the fixed
// signatures first, then the brands of an ISO media file, and last a BMP header; the first match
// decides. StartsWith checks the length before it compares, so a short or empty head just fails to
// match.
bool StartsWith(std::span<const uint8_t> head, std::string_view magic) {
    return head.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), head.begin(),
                      [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

// An ISO media file (HEIF and AVIF) names what it holds in its first box, "ftyp": a major
// brand, then compatible brands, four characters each.
std::optional<ImageFormat> IsoMediaFormat(std::span<const uint8_t> head) {
    using namespace std::string_view_literals;
    // The box's size comes first, hence "ftyp" at offset 4. Sixteen bytes cover size, type, major
    // brand and minor version.
    if (head.size() < 16 || !StartsWith(head.subspan(4), "ftyp"sv))
        return std::nullopt;
    // The size is big-endian: bytes 0, 0, 0, 28 give 28, and the brands are then read at 8, 16, 20
    // and 24.
    const size_t boxSize =
        size_t{head[0]} << 24 | size_t{head[1]} << 16 | size_t{head[2]} << 8 | head[3];
    // The size is only what the file states, so it is capped to the bytes at hand to keep subspan
    // within them.
    const size_t end = std::min(boxSize, head.size());
    // A HEIF brand is remembered but not returned yet, since an AVIF brand may follow: "mif1" with
    // a later "avif" is AVIF.
    bool heif = false;
    for (size_t brand = 8; brand + 4 <= end; brand += 4) {
        if (brand == 12) // the minor version, not a brand
            continue;
        const auto name = head.subspan(brand, 4);
        if (StartsWith(name, "avif"sv) || StartsWith(name, "avis"sv))
            return ImageFormat::Avif;
        for (const std::string_view still : {"heic"sv, "heix"sv, "mif1"sv, "msf1"sv, "heim"sv})
            heif = heif || StartsWith(name, still);
    }
    if (heif)
        return ImageFormat::Heif;
    return std::nullopt;
}

} // namespace

std::string_view FormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::Bmp:
        return "BMP";
    case ImageFormat::Gif:
        return "GIF";
    case ImageFormat::Jpeg:
        return "JPEG";
    case ImageFormat::Png:
        return "PNG";
    case ImageFormat::Tiff:
        return "TIFF";
    case ImageFormat::Webp:
        return "WebP";
    case ImageFormat::Avif:
        return "AVIF";
    case ImageFormat::Heif:
        return "HEIF";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

std::optional<ImageFormat> SniffImageFormat(std::span<const uint8_t> head) {
    using namespace std::string_view_literals;
    if (StartsWith(head, "\xFF\xD8\xFF"sv))
        return ImageFormat::Jpeg;
    if (StartsWith(head, "\x89PNG\r\n\x1A\n"sv))
        return ImageFormat::Png;
    if (StartsWith(head, "GIF87a"sv) || StartsWith(head, "GIF89a"sv))
        return ImageFormat::Gif;
    // Both byte orders, for classic TIFF and BigTIFF. The sv suffix keeps the zero bytes in the
    // length; as a plain C string "MM\0*" would end after "MM" and match far too much.
    if (StartsWith(head, "II*\0"sv) || StartsWith(head, "MM\0*"sv) || StartsWith(head, "II+\0"sv) ||
        StartsWith(head, "MM\0+"sv))
        return ImageFormat::Tiff;
    // RIFF also holds sound and video, so the type at offset 8, after the four size bytes, has to
    // be checked as well.
    if (StartsWith(head, "RIFF"sv) && head.size() >= 12 && StartsWith(head.subspan(8), "WEBP"sv))
        return ImageFormat::Webp;
    if (const auto isoMedia = IsoMediaFormat(head))
        return isoMedia;
    // A BMP is recognised by a header that parses, not by a signature alone.
    if (ParseBmpHeader(head))
        return ImageFormat::Bmp;
    return std::nullopt;
}

} // namespace sorvane
