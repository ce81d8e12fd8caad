// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace sorvane::testing {

// An image for a test, drawn by libvips: a gradient, red growing to the right and green
// downwards, over a fixed blue, so that a turned or mirrored result shows.
struct TestImage {
    int width = 64;
    int height = 48;
    int bands = 3;       // 1 grey, 2 grey with alpha, 3 RGB, 4 RGB with alpha; the left half clear
    int dpi = 0;         // 0: the file states no resolution
    int orientation = 0; // EXIF orientation of a JPEG; 0: none
    bool cmyk = false;   // a JPEG in CMYK
    bool sixteenBit = false;
    bool displayP3 = false;  // pixels stored in Display P3, with its profile embedded
    int pages = 1;           // more than 1: a multi-page TIFF or animated GIF, each page darker
    bool cameraExif = false; // a camera's EXIF block (see CameraExif) with the orientation
};

// Writes image to path in format "jpeg", "png", "gif", "tiff", "bmp", "webp", "heic" or "avif"
// (whatever the name).
void WriteTestImage(const std::string& path, const std::string& format, const TestImage& image);

// Writes a PNG of width x height pixels all of one colour: samples has one value per band
// (1 to 4, the last of 2 or 4 the alpha).
void WriteSolidImage(const std::string& path, int width, int height,
                     const std::vector<double>& samples);

// What libvips reads from a file, for checking a result.
struct ReadBack {
    std::string loader; // e.g. "jpegload", "magickload"
    int width = 0;
    int height = 0;
    int bands = 0;
    int bitsPerSample = 0;
    bool sRGB = false; // colour in sRGB (not grey, not CMYK)
    bool hasProfile = false;
    int pages = 0;
};
ReadBack ReadTestImage(const std::string& path);

// Every pixel of an 8-bit image, row by row, as libvips reads the file.
struct Pixels {
    int width = 0;
    int height = 0;
    int bands = 0;
    std::vector<unsigned char> samples;

    const unsigned char* At(int x, int y) const {
        return samples.data() + (static_cast<size_t>(y) * width + x) * bands;
    }
};
Pixels ReadPixels(const std::string& path);

// The samples of the pixel at (x, y), as libvips reads the file.
std::vector<double> PixelAt(const std::string& path, int x, int y);

} // namespace sorvane::testing
