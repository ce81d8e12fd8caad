// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/encoder_table.h"
#include "imaging/image_format.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(EncoderTable, AnExtensionInAnyLetterCaseNamesItsEncoder) {
    // An empty type stands for "no encoder". "jp" and "jpgx" keep the lookup from matching a mere
    // beginning, and "heic" has no encoder although such content is recognised.
    const std::pair<std::string, std::string> cases[] = {
        {"jpg", "image/jpeg"},  {"JPG", "image/jpeg"},
        {"png", "image/png"},   {"TIF", "image/tiff"},
        {"bmp", "image/bmp"},   {"GIF", "image/gif"},
        {"Jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},
        {"JPE", "image/jpeg"},  {"tiff", "image/tiff"},
        {"WebP", "image/webp"}, {"avif", "image/avif"},
        {"heic", ""},           {"jp", ""},
        {"jpgx", ""},           {"", ""},
        {"pics/photo", ""},
    };
    for (const auto& [extension, mimeType] : cases)
        EXPECT_EQ(EncoderMimeType(extension).value_or(""), mimeType) << extension;
    EXPECT_EQ(FindEncoder("image/jpeg"), ImageFormat::Jpeg);
    EXPECT_EQ(FindEncoder("image/webp"), ImageFormat::Webp);
    EXPECT_EQ(FindEncoder("image/heic"), std::nullopt);
}

TEST(ImageFormat, ContentDecidesTheFormat) {
    using namespace std::string_literals;
    // Heads with zero bytes get an explicit length or the s suffix, since a plain literal would
    // end at the first zero: "MM\0*" would shrink to "MM". The box length is a literal of its own
    // because "\x18f" would read the f of ftyp as a hex digit. 0x18 is 24: four fields of 4 bytes
    // and two compatible brands of 4; with one brand it is 0x14, or 20.
    const std::pair<std::string, std::optional<ImageFormat>> cases[] = {
        {std::string("\xFF\xD8\xFF\xE0", 4), ImageFormat::Jpeg},
        {std::string("\x89PNG\r\n\x1A\n", 8), ImageFormat::Png},
        {"GIF89a", ImageFormat::Gif},
        {std::string("II*\0", 4), ImageFormat::Tiff},
        {std::string("MM\0*", 4), ImageFormat::Tiff},
        {"BMW is a car, not a bitmap, whatever its name says", std::nullopt},
        {"%PDF-1.7", std::nullopt},
        {"<svg xmlns='http://www.w3.org/2000/svg'/>", std::nullopt},
        {std::string("RIFF\0\0\0\0WEBPVP8 ", 16), ImageFormat::Webp},
        {std::string("RIFF\0\0\0\0WAVEfmt ", 16), std::nullopt},
        // The box's length, "ftyp", the major brand, a minor version, compatible brands.
        {"\0\0\0\x18"
         "ftypavif\0\0\0\0avifmif1"s,
         ImageFormat::Avif},
        {"\0\0\0\x18"
         "ftypmif1\0\0\0\0mif1avif"s,
         ImageFormat::Avif},
        {"\0\0\0\x14"
         "ftypheic\0\0\0\0mif1"s,
         ImageFormat::Heif},
        {"\0\0\0\x14"
         "ftypisom\0\0\0\0mp41"s,
         std::nullopt}, // a video
        {"", std::nullopt},
    };
    for (const auto& [head, format] : cases) {
        // The span views the bytes of head without copying them, and takes its length from the
        // string, so zero bytes inside it count.
        const std::span bytes(reinterpret_cast<const uint8_t*>(head.data()), head.size());
        EXPECT_EQ(SniffImageFormat(bytes), format) << head;
    }
}

} // namespace
} // namespace sorvane
