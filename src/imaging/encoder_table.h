// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_format.h"

#include <optional>
#include <string_view>

namespace sorvane {

struct EncoderEntry {
    std::string_view extension; // in lower case; a file's extension matches in any case
    std::string_view mimeType;
    ImageFormat format; // what the encoder writes
};

// Which encoder writes a file back, by its extension. The first extension of a format is the
// one a file converted to that format gets.
inline constexpr EncoderEntry EncoderTable[] = {
    {"bmp", "image/bmp", ImageFormat::Bmp},    {"gif", "image/gif", ImageFormat::Gif},
    {"jpg", "image/jpeg", ImageFormat::Jpeg},  {"jpeg", "image/jpeg", ImageFormat::Jpeg},
    {"jpe", "image/jpeg", ImageFormat::Jpeg},  {"png", "image/png", ImageFormat::Png},
    {"tif", "image/tiff", ImageFormat::Tiff},  {"tiff", "image/tiff", ImageFormat::Tiff},
    {"webp", "image/webp", ImageFormat::Webp}, {"avif", "image/avif", ImageFormat::Avif},
};

// The MIME type of the encoder for a file's extension; absent for any other form.
std::optional<std::string_view> EncoderMimeType(std::string_view extension);

// The format the encoder of a MIME type writes; absent when no encoder has that type.
std::optional<ImageFormat> FindEncoder(std::string_view mimeType);

} // namespace sorvane
