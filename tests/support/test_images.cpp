#include "support/test_images.h"

#include "imaging/imaging_runtime.h"

#include <filesystem>
#include <stdexcept>
#include <vips/vips8>

namespace sorvane::testing {
namespace {

using vips::VImage;

VImage Gradient(const TestImage& spec, double darken) {
    const VImage xy = VImage::xyz(spec.width, spec.height);
    const VImage red = xy.extract_band(0) * (255.0 / std::max(spec.width - 1, 1)) * darken;
    const VImage green = xy.extract_band(1) * (255.0 / std::max(spec.height - 1, 1)) * darken;
    const VImage blue = VImage::black(spec.width, spec.height) + 96 * darken;
    // Opaque on the right half, clear on the left, as even a GIF can store it.
    const VImage alpha = (xy.extract_band(0) >= spec.width / 2).ifthenelse(255, 0);
    VImage image = red;
    if (spec.bands >= 3)
        image = red.bandjoin(green).bandjoin(blue);
    if (spec.bands == 2 || spec.bands == 4)
        image = image.bandjoin(alpha);
    const bool grey = spec.bands <= 2;
    image = image.cast(VIPS_FORMAT_UCHAR)
                .copy(VImage::option()->set("interpretation", grey ? VIPS_INTERPRETATION_B_W
                                                                   : VIPS_INTERPRETATION_sRGB));
    if (spec.sixteenBit)
        image = image.colourspace(grey ? VIPS_INTERPRETATION_GREY16 : VIPS_INTERPRETATION_RGB16);
    return image;
}

VImage Drawn(const TestImage& spec) {
    VImage image = Gradient(spec, 1.0);
    if (spec.pages > 1) {
        std::vector<VImage> pages{image};
        for (int page = 1; page < spec.pages; ++page)
            pages.push_back(Gradient(spec, 1.0 / (page + 1)));
        image = VImage::arrayjoin(pages, VImage::option()->set("across", 1));
        image.set("page-height", spec.height);
    }
    if (spec.displayP3)
        image = image.icc_transform("p3", VImage::option()->set("input_profile", "srgb"));
    if (spec.cmyk)
        image = image.icc_import(VImage::option()->set("input_profile", "srgb"))
                    .icc_export(VImage::option()->set("output_profile", "cmyk"));
    if (spec.dpi > 0)
        image = image.copy(
            VImage::option()->set("xres", spec.dpi / 25.4)->set("yres", spec.dpi / 25.4));
    if (spec.orientation > 0)
        image.set(VIPS_META_ORIENTATION, spec.orientation);
    return image;
}

} // namespace

void WriteTestImage(const std::string& path, const std::string& format, const TestImage& spec) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const VImage image = Drawn(spec);
    // Without a resolution of its own a file must not state one either.
    const bool strip = spec.dpi == 0 && spec.orientation == 0 && !spec.displayP3 && !spec.cmyk;
    const auto options = [&] { return VImage::option()->set("strip", strip); };
    if (format == "jpeg")
        image.jpegsave(path.c_str(), options());
    else if (format == "png")
        image.pngsave(path.c_str(), options());
    else if (format == "gif")
        image.gifsave(path.c_str(), options());
    else if (format == "tiff")
        image.tiffsave(path.c_str(), options()->set("resunit", VIPS_FOREIGN_TIFF_RESUNIT_INCH));
    else if (format == "bmp")
        image.magicksave(path.c_str(), options()->set("format", "bmp"));
    else
        throw std::invalid_argument("no such test image format: " + format);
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
    back.bitsPerSample = static_cast<int>(vips_format_sizeof(image.format())) * 8;
    const VipsInterpretation interpretation = image.interpretation();
    back.sRGB =
        interpretation == VIPS_INTERPRETATION_sRGB || interpretation == VIPS_INTERPRETATION_RGB16;
    back.hasProfile = vips_image_get_typeof(image.get_image(), VIPS_META_ICC_NAME) != 0;
    back.pages = vips_image_get_n_pages(image.get_image());
    return back;
}

std::vector<double> PixelAt(const std::string& path, int x, int y) {
    if (!StartImaging())
        throw std::runtime_error("libvips did not start");
    return VImage::new_from_file(path.c_str()).getpoint(x, y);
}

} // namespace sorvane::testing
