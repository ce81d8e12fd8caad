// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_format.h"

#include <optional>
#include <string_view>

namespace sorvane {

struct EncoderEntry {
    std::string_view extension; // exactly as the file name ends, letter case included
    std::string_view mimeType;
    ImageFormat format; // what the encoder writes
};

// Which encoder writes a file back, by its extension: only these ten forms have one.
inline constexpr EncoderEntry EncoderTable[] = {
    {"bmp", "image/bmp", ImageFormat::Bmp},   {"BMP", "image/bmp", ImageFormat::Bmp},
    {"gif", "image/gif", ImageFormat::Gif},   {"GIF", "image/gif", ImageFormat::Gif},
    {"jpg", "image/jpeg", ImageFormat::Jpeg}, {"JPG", "image/jpeg", ImageFormat::Jpeg},
    {"png", "image/png", ImageFormat::Png},   {"PNG", "image/png", ImageFormat::Png},
    {"tif", "image/tiff", ImageFormat::Tiff}, {"TIF", "image/tiff", ImageFormat::Tiff},
};

// The MIME type of the encoder for a file's extension; absent for any other form.
std::optional<std::string_view> EncoderMimeType(std::string_view extension);

// The format the encoder of a MIME type writes; absent when no encoder has that type.
std::optional<ImageFormat> FindEncoder(std::string_view mimeType);

} // namespace sorvane
