// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_images.h"

#include "imaging/imaging_runtime.h"
#include "support/photo_metadata.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <stdexcept>
#include <vips/vips8>

namespace sorvane::testing {
namespace {

using vips::VImage;

// Draws test images with libvips, writes them in a chosen format and reads files back for checks.
// WriteTestImage has Drawn build the picture: it takes one or more pages from Gradient, then
// applies colour conversion, resolution, orientation and EXIF, and the format name picks the
// saver. A PNG goes through SavePng, which may cut a chunk out of the finished file. The public
// functions call StartImaging before they use libvips and throw if it fails.
VImage Gradient(const TestImage& wanted, double darken) {
    const VImage xy = VImage::xyz(wanted.width, wanted.height);
    // Scaled so that the last column reaches 255: at width 64, x = 32 gives 32 * 255 / 63, about
    // 129.5. The lower limit of 1 keeps a width of one pixel from dividing by zero.
    const VImage red = xy.extract_band(0) * (255.0 / std::max(wanted.width - 1, 1)) * darken;
    const VImage green = xy.extract_band(1) * (255.0 / std::max(wanted.height - 1, 1)) * darken;
    const VImage blue = VImage::black(wanted.width, wanted.height) + 96 * darken;
    // Opaque on the right half, clear on the left, as even a GIF can store it.
    const VImage alpha = (xy.extract_band(0) >= wanted.width / 2).ifthenelse(255, 0);
    VImage image = red;
    if (wanted.bands >= 3)
        image = red.bandjoin(green).bandjoin(blue);
    if (wanted.bands == 2 || wanted.bands == 4)
        image = image.bandjoin(alpha);
    const bool grey = wanted.bands <= 2;
    // The arithmetic leaves floating-point bands, so they are cast to 8 bits. The copy changes
    // only the interpretation, not the samples; the colour conversions that follow need it to know
    // what they start from.
    image = image.cast(VIPS_FORMAT_UCHAR)
                .copy(VImage::option()->set("interpretation", grey ? VIPS_INTERPRETATION_B_W
                                                                   : VIPS_INTERPRETATION_sRGB));
    if (wanted.sixteenBit)
        image = image.colourspace(grey ? VIPS_INTERPRETATION_GREY16 : VIPS_INTERPRETATION_RGB16);
    return image;
}

VImage Drawn(const TestImage& wanted) {
    VImage image = Gradient(wanted, 1.0);
    if (wanted.pages > 1) {
        std::vector<VImage> pages{image};
        // Each page gets its own brightness, so that pages can be told apart: the strongest red is
        // 255 on the first, 127.5 on the second and 85 on the third.
        for (int page = 1; page < wanted.pages; ++page)
            pages.push_back(Gradient(wanted, 1.0 / (page + 1)));
        // libvips holds a multi-page image as one tall strip, and page-height tells the saver
        // where to cut it. Three pages of 48 rows make an image 144 high with a page height of 48.
        image = VImage::arrayjoin(pages, VImage::option()->set("across", 1));
        image.set("page-height", wanted.height);
    }
    // This converts the samples as well as attaching the profile, so the colours look the same as
    // in sRGB while the stored numbers differ.
    if (wanted.displayP3)
        image = image.icc_transform("p3", VImage::option()->set("input_profile", "srgb"));
    if (wanted.cmyk)
        image = image.icc_import(VImage::option()->set("input_profile", "srgb"))
                    .icc_export(VImage::option()->set("output_profile", "cmyk"));
    // libvips counts resolution in pixels per millimetre, so 300 dpi becomes 300 / 25.4, about
    // 11.81.
    if (wanted.dpi > 0)
        image = image.copy(
            VImage::option()->set("xres", wanted.dpi / 25.4)->set("yres", wanted.dpi / 25.4));
    if (wanted.orientation > 0)
        image.set(VIPS_META_ORIENTATION, wanted.orientation);
    if (wanted.cameraExif) {
        // Without a wanted orientation the block states 1, which is upright in EXIF.
        const std::string exif = CameraExif(wanted.orientation > 0 ? wanted.orientation : 1);
        vips_image_set_blob_copy(image.get_image(), VIPS_META_EXIF_NAME, exif.data(), exif.size());
    }
    return image;
}

// libvips writes a pHYs chunk of 1 pixel per millimetre into a PNG that states no resolution;
// a PNG without a resolution has no pHYs at all.
void SavePng(const VImage& image, const std::string& path, bool strip) {
    image.pngsave(path.c_str(), VImage::option()->set("strip", strip));
    if (!strip)
        return;
    std::string file = ReadFile(path);
    const size_t type = file.find("pHYs");
    // The match is the chunk's type, which stands four bytes after the chunk's start. Found at 37,
    // the chunk begins at 33 and 21 bytes go. Each PNG chunk has a CRC of its own, so the others
    // stay valid when one is taken out whole.
    if (type != std::string::npos && type >= 4) {
        file.erase(type - 4, 4 + 4 + 9 + 4); // length, type, data, CRC
        WriteFile(path, file);
    }
}

} // namespace

void WriteTestImage(const std::string& path, const std::string& format, const TestImage& wanted) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const VImage image = Drawn(wanted);
    // Without a resolution of its own a file must not state one either.
    const bool strip = wanted.dpi == 0 && wanted.orientation == 0 && !wanted.displayP3 &&
                       !wanted.cmyk && !wanted.cameraExif;
    // A libvips call takes over its option set and deletes it, so each save needs a new one.
    const auto options = [&] { return VImage::option()->set("strip", strip); };
    if (format == "jpeg")
        image.jpegsave(path.c_str(), options());
    else if (format == "png")
        SavePng(image, path, strip);
    else if (format == "gif")
        image.gifsave(path.c_str(), options());
    else if (format == "tiff")
        image.tiffsave(path.c_str(), options()->set("resunit", VIPS_FOREIGN_TIFF_RESUNIT_INCH));
    else if (format == "webp")
        image.webpsave(path.c_str(), options());
    else if (format == "bmp")
        image.magicksave(path.c_str(), options()->set("format", "bmp"));
    else if (format == "heic" || format == "avif")
        image.heifsave(path.c_str(),
                       options()->set("compression", format == "heic"
                                                         ? VIPS_FOREIGN_HEIF_COMPRESSION_HEVC
                                                         : VIPS_FOREIGN_HEIF_COMPRESSION_AV1));
    else
        throw std::invalid_argument("no such test image format: " + format);
}

void WriteSolidImage(const std::string& path, int width, int height,
                     const std::vector<double>& samples) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    const bool grey = samples.size() <= 2;
    // The black image lends only its size; new_from_image makes one band for each sample.
    VImage::black(width, height)
        .new_from_image(samples)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation",
                                    grey ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB))
        .pngsave(path.c_str());
}

Pixels ReadPixels(const std::string& path) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    // The cast clips and does not scale: a 16-bit sample of 1000 would become 255, so only 8-bit
    // files come through unchanged.
    const VImage image = VImage::new_from_file(path.c_str()).cast(VIPS_FORMAT_UCHAR);
    Pixels pixels{image.width(), image.height(), image.bands(), {}};
    size_t size = 0;
    // The buffer belongs to the caller, hence the copy and the g_free. Rows are packed without
    // padding, one byte a sample, as Pixels::At expects.
    void* memory = image.write_to_memory(&size);
    const auto* bytes = static_cast<const unsigned char*>(memory);
    pixels.samples.assign(bytes, bytes + size);
    g_free(memory);
    return pixels;
}

ReadBack ReadTestImage(const std::string& path) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    const VImage image = VImage::new_from_file(path.c_str());
    ReadBack back;
    back.loader = image.get_string("vips-loader");
    back.width = image.width();
    back.height = vips_image_get_page_height(image.get_image());
    back.bands = image.bands();
    // The format's size is in bytes for one band: 1 gives 8 bits, 2 gives 16.
    back.bitsPerSample = static_cast<int>(vips_format_sizeof(image.format())) * 8;
    const VipsInterpretation interpretation = image.interpretation();
    back.sRGB =
        interpretation == VIPS_INTERPRETATION_sRGB || interpretation == VIPS_INTERPRETATION_RGB16;
    back.hasProfile = vips_image_get_typeof(image.get_image(), VIPS_META_ICC_NAME) != 0;
    // By default only the first page is loaded; the count comes from the metadata, and is 1 where
    // the loader states none.
    back.pages = vips_image_get_n_pages(image.get_image());
    return back;
}

std::vector<double> PixelAt(const std::string& path, int x, int y) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    return VImage::new_from_file(path.c_str()).getpoint(x, y);
}

} // namespace sorvane::testing
