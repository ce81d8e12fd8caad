// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/watermark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sorvane {
namespace {

using vips::VImage;

// The resolution a text is first drawn at, to measure it: large enough that the measured
// width scales without visible error.
constexpr int kMeasuringDpi = 300;

// A height that never limits an image mark: only its width is chosen.
constexpr int kTallest = 1000000;

struct Offset {
    int x = 0;
    int y = 0;
};

int MarginOf(const VImage& image) {
    return static_cast<int>(std::lround(image.width() * 0.02));
}

// The widest a mark may be: its share of the image's width, within the margins.
int MarkWidth(const VImage& image, const Watermark& mark) {
    const int share = static_cast<int>(std::lround(image.width() * mark.size / 100.0));
    return std::max(1, std::min(share, image.width() - 2 * MarginOf(image)));
}

// Where a mark of that size stands: against the edges its place names, the margin away.
Offset PlaceOf(const VImage& image, const VImage& overlay, Place place) {
    const int margin = MarginOf(image);
    const int column = static_cast<int>(place) % 3;
    const int row = static_cast<int>(place) / 3;
    const auto along = [margin](int column, int room, int size) {
        return column == 0 ? margin : column == 1 ? (room - size) / 2 : room - size - margin;
    };
    return {along(column, image.width(), overlay.width()),
            along(row, image.height(), overlay.height())};
}

// RGB with an alpha band, its alpha scaled by the opacity.
VImage Faded(VImage overlay, int opacity) {
    if (overlay.bands() <= 2)
        overlay = overlay.colourspace(VIPS_INTERPRETATION_sRGB);
    if (!overlay.has_alpha())
        overlay = overlay.bandjoin_const({255});
    const VImage colour = overlay.extract_band(0, VImage::option()->set("n", 3));
    const VImage alpha = overlay.extract_band(3) * (std::clamp(opacity, 0, 100) / 100.0);
    return colour.bandjoin(alpha.cast(VIPS_FORMAT_UCHAR))
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The mark's text in its colour, as wide as width: drawn once to measure it, then at the
// resolution that gives that width.
VImage TextMark(const Watermark& mark, int width) {
    // The text is taken as it is written, not as markup.
    gchar* escaped = g_markup_escape_text(mark.text.c_str(), -1);
    const std::string text(escaped);
    g_free(escaped);
    const auto drawn = [&](int dpi) {
        return VImage::text(text.c_str(),
                            VImage::option()->set("font", mark.font.c_str())->set("dpi", dpi));
    };
    const VImage measured = drawn(kMeasuringDpi);
    const int dpi = std::max(
        1, static_cast<int>(std::lround(double(kMeasuringDpi) * width / measured.width())));
    const VImage alpha = drawn(dpi);
    const auto [red, green, blue] = mark.colour;
    const VImage colour = alpha.new_from_image({double(red), double(green), double(blue)});
    return colour.bandjoin(alpha).copy(
        VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage ImageMark(const Watermark& mark, int width) {
    return VImage::thumbnail(mark.imagePath.c_str(), width,
                             VImage::option()->set("height", kTallest));
}

VImage LaidOver(const VImage& image, const VImage& overlay, Place place) {
    const Offset at = PlaceOf(image, overlay, place);
    VImage result = image.composite2(overlay, VIPS_BLEND_MODE_OVER,
                                     VImage::option()->set("x", at.x)->set("y", at.y));
    const int bands = std::max(image.bands(), 3 + (image.has_alpha() ? 1 : 0));
    if (result.bands() > bands) // the base had no alpha: it gains none
        result = result.extract_band(0, VImage::option()->set("n", bands));
    return result.cast(VIPS_FORMAT_UCHAR);
}

} // namespace

std::string WatermarkImageProblem(const Watermark& mark) {
    if (mark.imagePath.empty())
        return {};
    if (vips_foreign_find_load(mark.imagePath.c_str()) == nullptr) {
        vips_error_clear();
        return "The watermark image " + mark.imagePath + " cannot be read";
    }
    return {};
}

VImage Watermarked(const VImage& image, const Watermark& mark) {
    const int width = MarkWidth(image, mark);
    VImage result = image;
    if (!mark.imagePath.empty())
        result = LaidOver(result, Faded(ImageMark(mark, width), mark.opacity), mark.place);
    if (!mark.text.empty())
        result = LaidOver(result, Faded(TextMark(mark, width), mark.opacity), mark.place);
    return result;
}

} // namespace sorvane
