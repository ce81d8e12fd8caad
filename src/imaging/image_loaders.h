// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_format.h"

namespace sorvane {

// A libvips loader that may read a user's file, and the format whose content it is handed.
struct ImageLoader {
    ImageFormat format;
    const char* operation;   // the loader's operation reading from a source; null for BMP
    const char* loaderClass; // the class that libvips blocks or allows
};

// Every loader the Convert mode allows; every other one (PDF, SVG, JPEG 2000, the rest of
// ImageMagick's) stays blocked. ImageMagick's loader reads BMP only: it is handed nothing but
// content that starts as a BMP, from memory, since from a file it would take parts of the name
// for instructions. AVIF and HEIF share libheif's loader.
inline constexpr ImageLoader kImageLoaders[] = {
    {ImageFormat::Jpeg, "jpegload_source", "VipsForeignLoadJpeg"},
    {ImageFormat::Png, "pngload_source", "VipsForeignLoadPng"},
    {ImageFormat::Gif, "gifload_source", "VipsForeignLoadNsgif"},
    {ImageFormat::Tiff, "tiffload_source", "VipsForeignLoadTiff"},
    {ImageFormat::Webp, "webpload_source", "VipsForeignLoadWebp"},
    {ImageFormat::Avif, "heifload_source", "VipsForeignLoadHeif"},
    {ImageFormat::Heif, "heifload_source", "VipsForeignLoadHeif"},
    {ImageFormat::Bmp, nullptr, "VipsForeignLoadMagick"},
};

} // namespace sorvane
