// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace sorvane {

// The formats the Convert mode reads and writes. HEIF is read only.
enum class ImageFormat { Bmp, Gif, Jpeg, Png, Tiff, Webp, Avif, Heif };

// The name users know a format by: "BMP", "GIF", "JPEG", "PNG", "TIFF", "WebP", "AVIF",
// "HEIF".
std::string_view FormatName(ImageFormat format);

// How many leading bytes SniffImageFormat and ParseBmpHeader look at.
constexpr size_t kSniffBytes = 64;

// The format the content starts as, whatever the file's name; absent for any other content.
std::optional<ImageFormat> SniffImageFormat(std::span<const uint8_t> head);

} // namespace sorvane
