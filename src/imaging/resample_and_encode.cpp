// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/resample_and_encode.h"

#include "imaging/bmp_header.h"
#include "imaging/encoder_table.h"
#include "imaging/imaging_runtime.h"
#include "imaging/jfif_header.h"
#include "imaging/target_size.h"
#include "imaging/vips_input.h"
#include "imaging/watermark.h"
#include "platform/error_text.h"
#include "platform/fd_io.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <vector>

namespace sorvane {
namespace {

using vips::VImage;

// A loader stops at a file that ends early instead of filling the rest with grey.
constexpr const char* kLoadOptions = "fail_on=truncated";

// The largest resolution every format can store (JPEG's density field has 16 bits).
constexpr int kMaxDpi = 65535;

bool Drawable(PixelSize size) {
    return size.width > 0 && size.height > 0 && int64_t{size.width} * size.height <= kMaxPixels;
}

struct BlobRelease {
    void operator()(VipsBlob* blob) const { vips_area_unref(VIPS_AREA(blob)); }
};

// ImageMagick reads BMP from memory: from a file it would take parts of the name for
// instructions. bmpFile must outlive the returned image's pixels.
VImage LoadBmp(const std::string& bmpFile) {
    const std::unique_ptr<VipsBlob, BlobRelease> blob(
        vips_blob_new(nullptr, bmpFile.data(), bmpFile.size()));
    return VImage::magickload_buffer(blob.get());
}

// Whether every frame of the source goes into the new image: only formats that hold an
// animation write one, and only when no action cuts, turns or marks the frames, which libvips
// holds one below the other.
bool Animated(const ImageFacts& source, ImageFormat format, const ImageActions& actions) {
    const bool framesStay = actions.cropWidth == 0 && actions.cropBox.width == 0 &&
                            actions.rotate == 0 && actions.flip == Flip::None &&
                            !actions.watermark.Present();
    return framesStay && source.pages > 1 &&
           (format == ImageFormat::Gif || format == ImageFormat::Webp);
}

// The whole image at its own size, the orientation applied.
VImage Upright(int sourceFd, const ImageFacts& source, const std::string& bmpFile) {
    if (source.format == ImageFormat::Bmp)
        return LoadBmp(bmpFile);
    return VImage::thumbnail_source(
        SourceOf(sourceFd), source.width,
        VImage::option()->set("height", source.height)->set("option_string", kLoadOptions));
}

// A fixed box cut from the upright image and drawn at exactly the target size.
VImage Boxed(const VImage& upright, const CropBox& box, PixelSize target) {
    return upright.extract_area(box.x, box.y, box.width, box.height)
        .thumbnail_image(target.width, VImage::option()
                                           ->set("height", target.height)
                                           ->set("size", VIPS_SIZE_FORCE)
                                           ->set("no_rotate", true));
}

// The image drawn at exactly the target size (each frame of an animation), orientation
// applied, shrunk on load where the format allows (JPEG decodes at 1/2, 1/4 or 1/8 straight
// away). With an aspect crop the target has that aspect, and the image is scaled to cover it
// and cut to it around its centre or its busiest part; a fixed box is cut from the whole image
// first.
VImage Resampled(int sourceFd, const ImageFacts& source, PixelSize target, bool allFrames,
                 const std::string& bmpFile, const ImageActions& actions) {
    const auto options = [&] {
        auto* options =
            VImage::option()
                ->set("height", target.height)
                ->set("option_string", allFrames ? "fail_on=truncated,n=-1" : kLoadOptions);
        if (actions.cropWidth == 0)
            return options->set("size", VIPS_SIZE_FORCE);
        return options->set("crop", actions.cropFocus == CropFocus::Attention
                                        ? VIPS_INTERESTING_ATTENTION
                                        : VIPS_INTERESTING_CENTRE);
    };
    if (actions.cropBox.width > 0)
        return Boxed(Upright(sourceFd, source, bmpFile), actions.cropBox, target);
    if (source.format == ImageFormat::Bmp)
        return LoadBmp(bmpFile).thumbnail_image(target.width, options());
    return VImage::thumbnail_source(SourceOf(sourceFd), target.width, options());
}

VImage Turned(VImage image, const ImageActions& actions) {
    switch (actions.rotate) {
    case 90:
        image = image.rot(VIPS_ANGLE_D90);
        break;
    case 180:
        image = image.rot(VIPS_ANGLE_D180);
        break;
    case 270:
        image = image.rot(VIPS_ANGLE_D270);
        break;
    default:
        break;
    }
    if (actions.flip == Flip::Horizontal)
        image = image.flip(VIPS_DIRECTION_HORIZONTAL);
    else if (actions.flip == Flip::Vertical)
        image = image.flip(VIPS_DIRECTION_VERTICAL);
    return image;
}

// An unsharp mask on the lightness, as wide as the image was made smaller: 0.5 pixel up to
// half the size, 0.75 up to a quarter, 1 pixel beyond; libvips's own thresholds keep flat
// areas and noise as they are. An image that was not made smaller stays as it is.
VImage Sharpened(const VImage& image, PixelSize cropped, PixelSize target) {
    const double shrink = std::max(static_cast<double>(cropped.width) / target.width,
                                   static_cast<double>(cropped.height) / target.height);
    if (shrink <= 1.0)
        return image;
    const double sigma = shrink < 2 ? 0.5 : shrink < 4 ? 0.75 : 1.0;
    return image.sharpen(VImage::option()->set("sigma", sigma));
}

// 8 bits per sample in sRGB or grey, alpha kept; an embedded profile of another colour space
// is applied first, and the sRGB profile then goes with the image (saving strips it unless
// the metadata is kept).
VImage InSrgb(VImage image) {
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK)
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    const bool grey = image.bands() <= 2;
    if (!grey && vips_image_get_typeof(image.get_image(), VIPS_META_ICC_NAME) != 0)
        image = image.icc_transform("srgb", VImage::option()->set("embedded", true));
    if (image.format() != VIPS_FORMAT_UCHAR)
        image = image.colourspace(grey ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB);
    if (image.format() != VIPS_FORMAT_UCHAR)
        image = image.cast(VIPS_FORMAT_UCHAR);
    return image;
}

// The source's metadata as the new image keeps it: the pixels are turned upright, so the
// orientation is 1; without GPS, libvips drops the GPS tags along with their fields when it
// writes the EXIF block.
VImage WithKeptMetadata(const VImage& drawn, bool stripGps) {
    VImage image = drawn.copy(); // fields are changed on an image of its own
    image.set(VIPS_META_ORIENTATION, 1);
    if (!stripGps)
        return image;
    gchar** names = vips_image_get_fields(image.get_image());
    for (gchar** name = names; *name != nullptr; ++name) {
        if (g_str_has_prefix(*name, "exif-ifd3-"))
            image.remove(*name);
    }
    g_strfreev(names);
    return image;
}

// A format without alpha shows the clear parts of an image on the actions' background,
// white unless asked otherwise, as a viewer draws them on a page; libvips's own choice,
// black, hides dark drawings on a clear ground.
VImage OnBackgroundWhereClear(const VImage& image, ImageFormat format,
                              const ImageActions& actions) {
    if (format != ImageFormat::Jpeg || !image.has_alpha())
        return image;
    const auto [red, green, blue] = actions.background;
    std::vector<double> background{double(red), double(green), double(blue)};
    if (image.bands() <= 2) // grey: the colour's lightness
        background = {0.2126 * red + 0.7152 * green + 0.0722 * blue};
    return image.flatten(VImage::option()->set("background", background));
}

VImage WithResolution(const VImage& image, int dpi) {
    const double perMillimetre = dpi / 25.4;
    return image.copy(VImage::option()->set("xres", perMillimetre)->set("yres", perMillimetre));
}

// The bytes of a saved file, for the header fields libvips does not write itself.
std::string BlobText(VipsBlob* blob) {
    const std::unique_ptr<VipsBlob, BlobRelease> owned(blob);
    size_t length = 0;
    const auto* data = static_cast<const char*>(vips_blob_get(blob, &length));
    return std::string(data, length);
}

// Every format is encoded whole in memory before a byte is written, so that an image that
// cannot be decoded is told apart from a disk that takes no more. JPEG and BMP need it anyway:
// their resolution is written by hand.
std::string Encoded(const VImage& image, ImageFormat format, const EncodeSettings& settings,
                    int dpi) {
    const int quality = std::clamp(100 - settings.compression, 1, 100);
    const auto saving = [&] { return VImage::option()->set("strip", !settings.keepMetadata); };
    std::string file;
    switch (format) {
    case ImageFormat::Jpeg:
        file = BlobText(image.jpegsave_buffer(saving()->set("Q", quality)));
        AddJfifResolution(file, dpi);
        break;
    case ImageFormat::Bmp:
        file = BlobText(image.magicksave_buffer(saving()->set("format", "bmp")));
        SetBmpResolution(file, dpi);
        break;
    case ImageFormat::Png:
        file = BlobText(image.pngsave_buffer(saving()));
        break;
    case ImageFormat::Gif:
        file = BlobText(image.gifsave_buffer(saving()));
        break;
    case ImageFormat::Tiff:
        file = BlobText(
            image.tiffsave_buffer(saving()
                                      ->set("compression", VIPS_FOREIGN_TIFF_COMPRESSION_LZW)
                                      ->set("predictor", VIPS_FOREIGN_TIFF_PREDICTOR_HORIZONTAL)
                                      ->set("resunit", VIPS_FOREIGN_TIFF_RESUNIT_INCH)));
        break;
    case ImageFormat::Webp:
        file = BlobText(image.webpsave_buffer(
            saving()->set("Q", quality)->set("lossless", settings.losslessWebp)));
        break;
    case ImageFormat::Avif:
        file = BlobText(image.heifsave_buffer(
            saving()->set("Q", quality)->set("compression", VIPS_FOREIGN_HEIF_COMPRESSION_AV1)));
        break;
    case ImageFormat::Heif:
        throw vips::VError("HEIF is not written");
    }
    return file;
}

// Why an image of source's size cannot be drawn at target; empty when it can.
std::string DrawProblem(PixelSize source, PixelSize target) {
    const std::string limit = "more pixels than " + std::to_string(kMaxPixelsSide) + " x " +
                              std::to_string(kMaxPixelsSide);
    if (!Drawable(source))
        return "Too large to draw: " + limit;
    if (target.width <= 0 || target.height <= 0)
        return "Too small to draw at that size: a side would be 0 pixels";
    if (!Drawable(target))
        return "That size is too large to draw: " + limit;
    return {};
}

std::string CropBoxProblem(const CropBox& box, const ImageFacts& source) {
    return "The crop box " + std::to_string(box.width) + "x" + std::to_string(box.height) + "+" +
           std::to_string(box.x) + "+" + std::to_string(box.y) + " does not fit inside the " +
           std::to_string(source.width) + " x " + std::to_string(source.height) + " image";
}

std::string Damaged(ImageFormat format) {
    return "The " + std::string(FormatName(format)) + " image is damaged or cut short";
}

// The image drawn and encoded; throws vips::VError or std::bad_alloc.
std::string Drawn(int sourceFd, const ImageFacts& source, PixelSize target, ImageFormat format,
                  const EncodeSettings& settings, const std::string& bmpFile) {
    const int dpi = std::min(settings.dpi > 0 ? settings.dpi : source.dpi, kMaxDpi);
    const ImageActions& actions = settings.actions;
    VImage image = InSrgb(
        Resampled(sourceFd, source, target, Animated(source, format, actions), bmpFile, actions));
    image = Turned(image, actions);
    if (actions.sharpen)
        image = InSrgb(Sharpened(image, CroppedSize(source.width, source.height, actions), target));
    image = OnBackgroundWhereClear(image, format, actions);
    if (actions.watermark.Present())
        image = Watermarked(image, actions.watermark);
    if (settings.keepMetadata)
        image = WithKeptMetadata(image, settings.stripGps);
    return Encoded(WithResolution(image, dpi), format, settings, dpi);
}

} // namespace

EncodeResult ResampleAndEncode(std::string_view mimeType, int sourceFd, const ImageFacts& source,
                               int destinationFd, const EncodeSettings& settings) {
    const auto format = FindEncoder(mimeType);
    if (!format)
        return {"Sorvane has no encoder for " + std::string(mimeType)};
    const PixelSize cropped = CroppedSize(source.width, source.height, settings.actions);
    const PixelSize target =
        TargetSize(cropped.width, cropped.height, settings.width, settings.height, settings.exact);
    if (!CropBoxFits(source.width, source.height, settings.actions))
        return {CropBoxProblem(settings.actions.cropBox, source)};
    if (std::string problem = DrawProblem({source.width, source.height}, target); !problem.empty())
        return {problem};
    if (!StartImaging())
        return {"The image library could not be started"};
    if (std::string problem = WatermarkImageProblem(settings.actions.watermark); !problem.empty())
        return {problem};
    std::string file;
    try {
        std::string bmpFile;
        if (source.format == ImageFormat::Bmp) {
            // A BMP holds at most 4 bytes a pixel, plus its headers and palette.
            auto contents = ReadAll(sourceFd, static_cast<size_t>(kMaxPixels) * 4 + 65536);
            if (!contents)
                return {Damaged(source.format)};
            bmpFile = std::move(*contents);
        }
        file = Drawn(sourceFd, source, target, *format, settings, bmpFile);
    } catch (const vips::VError&) {
        return {Damaged(source.format)};
    } catch (const std::bad_alloc&) { // a file's pixels or bytes did not fit in memory
        return {"Not enough memory to draw the image"};
    }
    if (!WriteAll(destinationFd, file))
        return {ErrorText(errno)};
    return {};
}

} // namespace sorvane
