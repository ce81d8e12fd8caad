// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/image_format.h"

#include "imaging/bmp_header.h"

#include <algorithm>
#include <string_view>

namespace sorvane {
namespace {

bool StartsWith(std::span<const uint8_t> head, std::string_view magic) {
    return head.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), head.begin(),
                      [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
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
    }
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
    if (StartsWith(head, "II*\0"sv) || StartsWith(head, "MM\0*"sv) || StartsWith(head, "II+\0"sv) ||
        StartsWith(head, "MM\0+"sv))
        return ImageFormat::Tiff;
    if (ParseBmpHeader(head))
        return ImageFormat::Bmp;
    return std::nullopt;
}

} // namespace sorvane
