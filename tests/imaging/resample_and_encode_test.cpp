// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/bmp_header.h"
#include "imaging/resample_and_encode.h"
#include "platform/read_only_file.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <array>
#include <cmath>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::ReadBack;
using testing::TempTree;
using testing::TestImage;

// Encodes source into destination; fails when ResampleAndEncode refused or the source is no
// image.
EncodeResult Encode(const std::string& source, const std::string& destination,
                    std::string_view mimeType, const EncodeSettings& settings) {
    // One descriptor serves both ReadImageFacts and ResampleAndEncode, so the second has to work
    // after the first has read from it.
    const auto in = ReadOnlyFile::Open(source);
    const auto facts = in ? ReadImageFacts(in->Descriptor()) : std::nullopt;
    // A result that carries a failure text counts as false, so a test's ASSERT_TRUE stops on a bad
    // source too.
    if (!facts)
        return {"no image"};
    // Several tests write the same destination again and again. O_TRUNC keeps the tail of a longer
    // earlier result from surviving behind a shorter one.
    const int out = open(destination.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EncodeResult encoded = ResampleAndEncode(mimeType, in->Descriptor(), *facts, out, settings);
    // The descriptor belongs to this function, not to the encoder, and is closed on success and
    // refusal alike.
    close(out);
    return encoded;
}

// Falls back to a default ImageFacts when there is nothing to read, so the tests can compare
// fields without checking for a value first.
ImageFacts FactsOf(const std::string& path) {
    const auto file = ReadOnlyFile::Open(path);
    return file ? ReadImageFacts(file->Descriptor()).value_or(ImageFacts{}) : ImageFacts{};
}

// Compares as many bands as expected lists. A pixel may have more, so an alpha band behind the
// three colours goes unchecked.
void ExpectNear(const std::vector<double>& pixel, std::initializer_list<double> expected,
                double tolerance, const std::string& what) {
    // Guards the indexing below. A failed ASSERT leaves this helper but not the test that called
    // it, which goes on with its next check.
    ASSERT_GE(pixel.size(), expected.size()) << what;
    // band moves on inside the comparison, which is done before the message is put together, so
    // the message subtracts 1 to name the band just compared.
    size_t band = 0;
    for (const double value : expected)
        EXPECT_NEAR(pixel[band++], value, tolerance) << what << " band " << band - 1;
}

TEST(ResampleAndEncode, EachFormatAtTheExactSizeWithItsBandsAndResolution) {
    struct Case {
        std::string format, mimeType;
        TestImage image;
        int bands, dpi; // as read back
    };
    // The last two columns are what the result must show, not what went in. The 16-bit source is
    // there to come out with 8 bits per sample.
    const Case cases[] = {
        {"jpeg", "image/jpeg", {.bands = 3}, 3, 150},
        {"jpeg", "image/jpeg", {.bands = 1}, 1, 150}, // grey stays grey
        {"png", "image/png", {.bands = 4}, 4, 150},
        {"png", "image/png", {.bands = 2}, 2, 150},
        {"png", "image/png", {.bands = 3, .sixteenBit = true}, 3, 150},
        {"tiff", "image/tiff", {.bands = 4}, 4, 150},
        {"bmp", "image/bmp", {.bands = 4}, 4, 150},
        {"gif", "image/gif", {.bands = 4}, 4, 96}, // no resolution field
    };
    const TempTree tree;
    for (const Case& c : cases) {
        const std::string what = c.format + " with " + std::to_string(c.image.bands) + " bands";
        const std::string source = tree.Path("source." + c.format);
        const std::string result = tree.Path("result." + c.format);
        testing::WriteTestImage(source, c.format, c.image);
        // Keeping the 64 x 48 shape at a width of 30 would give 22.5 rows, so a height of 20 shows
        // that exact sets both sides regardless of the shape.
        ASSERT_TRUE(Encode(source, result, c.mimeType,
                           {.exact = true, .width = 30, .height = 20, .dpi = 150}))
            << what;
        const ImageFacts facts = FactsOf(result);
        EXPECT_EQ(facts.width, 30) << what;
        EXPECT_EQ(facts.height, 20) << what;
        EXPECT_EQ(facts.dpi, c.dpi) << what;
        const ReadBack back = testing::ReadTestImage(result);
        EXPECT_EQ(back.bands, c.bands) << what;
        EXPECT_EQ(back.bitsPerSample, 8) << what;
        EXPECT_FALSE(back.hasProfile) << what;
    }
}

TEST(ResampleAndEncode, OrientationIsAppliedAndNotWrittenAgain) {
    const TempTree tree;
    const std::string source = tree.Path("turned.jpg");
    const std::string result = tree.Path("result.jpg");
    // Orientation 6: the stored image is shown turned a quarter clockwise.
    testing::WriteTestImage(source, "jpeg", {.width = 64, .height = 48, .orientation = 6});
    // The width counts for the image as shown: 48 x 64 halves to 24 x 32. Measured on the stored
    // 64 x 48 it would give 24 x 18. If the orientation were written again, the facts would read
    // 32 x 24.
    ASSERT_TRUE(Encode(source, result, "image/jpeg", {.width = 24}));
    const ImageFacts facts = FactsOf(result);
    EXPECT_EQ(facts.width, 24);
    EXPECT_EQ(facts.height, 32);
    // The stored top-left corner (no red, no green) is now top right; the stored bottom-left
    // corner (full green) top left.
    ExpectNear(testing::PixelAt(result, 23, 0), {0, 0, 96}, 40, "top right");
    // Both corners are needed: together they tell a quarter turn clockwise from one the other way.
    // The wide tolerance leaves room for JPEG loss and for averaging while shrinking.
    ExpectNear(testing::PixelAt(result, 0, 0), {0, 255, 96}, 40, "top left");
}

TEST(ResampleAndEncode, ClearPartsTakeTheBackgroundInAJpeg) {
    struct Case {
        int bands;
        std::array<uint8_t, 3> background;
        std::vector<double> clear; // as read back
    };
    // A JPEG has no alpha, so 4 bands come back as 3 and 2 as 1. The 54 is close to 0.2126 x 255,
    // red's share of lightness by the Rec. 709 weights. A weight of 0.299 would give 76, outside
    // the tolerance of 8.
    const Case cases[] = {
        {4, {255, 255, 255}, {255, 255, 255}}, // white unless asked otherwise
        {2, {255, 255, 255}, {255}},
        {4, {255, 0, 0}, {255, 0, 0}},
        {2, {255, 0, 0}, {54}}, // grey: the colour's lightness
    };
    const TempTree tree;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.bands) + " bands on " +
                                 std::to_string(c.background[0]) + "," +
                                 std::to_string(c.background[1]);
        const std::string source = tree.Path("clear.png");
        const std::string result = tree.Path("result.jpg");
        testing::WriteTestImage(source, "png", {.width = 64, .height = 48, .bands = c.bands});
        // The size is that of the source, so no scaling blends the clear half into the drawn one.
        EncodeSettings settings{.exact = true, .width = 64, .height = 48};
        settings.actions.background = c.background;
        ASSERT_TRUE(Encode(source, result, "image/jpeg", settings)) << what;
        // Column 2 lies far from the border between the halves at column 32, so JPEG blocks that
        // mix both do not reach it.
        const std::vector<double> clear = testing::PixelAt(result, 2, 24);
        ASSERT_EQ(clear.size(), c.clear.size()) << what;
        for (size_t band = 0; band < clear.size(); ++band)
            EXPECT_NEAR(clear[band], c.clear[band], 8) << what << ": the clear left half";
        // Red grows to about 40 x 255 / 63 = 162 at column 40. A background laid over the drawn
        // half would push the colour cases to 255.
        EXPECT_LT(testing::PixelAt(result, 40, 0)[0], 200) << what << ": the drawn right half";
    }
}

// The test image: red grows to the right, green downwards, over blue 96; 64 x 48.
TEST(ResampleAndEncode, ActionsPutTheCornersWhereTheySay) {
    struct Case {
        std::string what;
        ImageActions actions;
        int width, height;
        // The lists refer to arrays that live as long as cases because Case is an aggregate filled
        // with braces. With a constructor taking these lists, the arrays would be gone before the
        // loop reads them.
        std::initializer_list<double> topLeft, bottomRight;
    };
    // A channel is its position's share of 255: column 8 gives 8 x 255 / 63 = 32, row 12 gives 12
    // x 255 / 47 = 65. A quarter turn clockwise brings the bottom left to the top left. The order
    // matters: mirrored before the turn, "turned, then mirrored" would have its two corners
    // swapped. Crops use the unturned image's coordinates, so the corner box starts with column 48
    // and row 15, or 194 and 81. For 3:2 five rows go, and 14 and 241 lie between the values of a
    // 2 + 3 and a 3 + 2 split.
    const Case cases[] = {
        {"turned 90", {.rotate = 90}, 48, 64, {0, 255, 96}, {255, 0, 96}},
        {"turned 180", {.rotate = 180}, 64, 48, {255, 255, 96}, {0, 0, 96}},
        {"turned 270", {.rotate = 270}, 48, 64, {255, 0, 96}, {0, 255, 96}},
        {"mirrored", {.flip = Flip::Horizontal}, 64, 48, {255, 0, 96}, {0, 255, 96}},
        {"upside down", {.flip = Flip::Vertical}, 64, 48, {0, 255, 96}, {255, 0, 96}},
        {"turned, then mirrored",
         {.rotate = 90, .flip = Flip::Horizontal},
         48,
         64,
         {0, 0, 96},
         {255, 255, 96}},
        // 1:1 keeps the middle 48 columns: 8 to 55.
        {"cut square", {.cropWidth = 1, .cropHeight = 1}, 48, 48, {32, 0, 96}, {223, 255, 96}},
        // 3:2 keeps 43 of the 48 rows (42.67 rounded), the middle ones.
        {"cut 3:2", {.cropWidth = 3, .cropHeight = 2}, 64, 43, {0, 14, 96}, {255, 241, 96}},
        // A fixed box: columns 16 to 47, rows 12 to 35.
        {"box", {.cropBox = {16, 12, 32, 24}}, 32, 24, {65, 65, 96}, {190, 190, 96}},
        {"box to the edges", {.cropBox = {0, 0, 64, 48}}, 64, 48, {0, 0, 96}, {255, 255, 96}},
        {"box in the corner, then turned",
         {.cropBox = {48, 0, 16, 16}, .rotate = 90},
         16,
         16,
         {194, 81, 96},
         {255, 0, 96}},
        {"cut square, then turned",
         {.cropWidth = 1, .cropHeight = 1, .rotate = 90},
         48,
         48,
         {32, 255, 96},
         {223, 0, 96}},
    };
    const TempTree tree;
    const std::string source = tree.Path("source.png");
    testing::WriteTestImage(source, "png", {.width = 64, .height = 48});
    for (const Case& c : cases) {
        const std::string result = tree.Path("result.png");
        // No width or height is asked for, so the size of the result comes from the crop and the
        // turn alone.
        ASSERT_TRUE(Encode(source, result, "image/png", {.actions = c.actions})) << c.what;
        const ImageFacts facts = FactsOf(result);
        EXPECT_EQ(facts.width, c.width) << c.what;
        EXPECT_EQ(facts.height, c.height) << c.what;
        ExpectNear(testing::PixelAt(result, 0, 0), c.topLeft, 24, c.what + ": top left");
        // The last pixel is taken at the expected size, not the one read back, so a wrong size
        // shows up here as well.
        ExpectNear(testing::PixelAt(result, c.width - 1, c.height - 1), c.bottomRight, 24,
                   c.what + ": bottom right");
    }
}

TEST(ResampleAndEncode, AnAspectCropIsScaledAfterwardsAndSharpeningKeepsTheBands) {
    const TempTree tree;
    // 2 and 4 bands carry alpha, 1 and 3 do not. Sharpening may neither add a band nor lose one.
    for (const int bands : {1, 2, 3, 4}) {
        const std::string what = std::to_string(bands) + " bands";
        const std::string source = tree.Path("source.png");
        const std::string result = tree.Path("result.png");
        testing::WriteTestImage(source, "png", {.width = 64, .height = 48, .bands = bands});
        EncodeSettings settings{.width = 30};
        // The crop leaves 64 x 43, which at a width of 30 is 20.16 rows, so 20. Without the crop
        // it would be 22.5.
        settings.actions = {.cropWidth = 3, .cropHeight = 2, .sharpen = true};
        ASSERT_TRUE(Encode(source, result, "image/png", settings)) << what;
        const ImageFacts facts = FactsOf(result);
        EXPECT_EQ(facts.width, 30) << what;
        EXPECT_EQ(facts.height, 20) << what;
        const ReadBack back = testing::ReadTestImage(result);
        EXPECT_EQ(back.bands, bands) << what;
        EXPECT_EQ(back.bitsPerSample, 8) << what;
    }
}

TEST(ResampleAndEncode, ACropBoxIsScaledAfterwardsAndOneOutsideTheImageIsRefused) {
    const TempTree tree;
    const std::string source = tree.Path("source.png");
    const std::string result = tree.Path("result.png");
    testing::WriteTestImage(source, "png", {.width = 64, .height = 48});
    EncodeSettings scaled{.width = 16};
    // The box is in source pixels. It would not fit into an image already scaled to 16 x 12, so it
    // has to be cut before the scaling.
    scaled.actions.cropBox = {16, 12, 32, 24};
    ASSERT_TRUE(Encode(source, result, "image/png", scaled));
    EXPECT_EQ(FactsOf(result).width, 16);
    EXPECT_EQ(FactsOf(result).height, 12);
    // The whole image scaled to a width of 16 is 16 x 12 too, so the size alone does not prove the
    // crop. This corner does: 65 is column 16 and row 12 of the source, where the uncropped corner
    // would be near 0.
    ExpectNear(testing::PixelAt(result, 0, 0), {65, 65, 96}, 24, "top left");

    // Each box misses by a single pixel: 40 + 25 = 65 columns, 40 + 9 = 49 rows, a start at column
    // 64 when the last is 63, and a width of 65. A box that ends exactly on the edges is accepted
    // in the test above.
    const CropBox outside[] = {{40, 0, 25, 10}, {0, 40, 10, 9}, {64, 0, 1, 1}, {0, 0, 65, 48}};
    for (const CropBox& box : outside) {
        EncodeSettings settings;
        settings.actions.cropBox = box;
        const EncodeResult refused = Encode(source, result, "image/png", settings);
        // A box that sticks out is refused, not trimmed to the part that fits.
        EXPECT_FALSE(refused) << box.x << "," << box.y;
        EXPECT_TRUE(refused.failure.starts_with("The crop box ") &&
                    refused.failure.ends_with(" does not fit inside the 64 x 48 image"))
            << refused.failure;
    }
}

// A white pixel: the test image's blue is 96 everywhere.
bool White(const std::vector<double>& pixel) {
    // The size is checked first, so a pixel with fewer than three bands gives false and is not
    // read past its end.
    return pixel.size() >= 3 && pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230;
}

// A solid white mark of 10% of a 200 x 100 image's width is a 20 x 20 square, 4 pixels (2% of
// the width) from the edges its place touches.
TEST(ResampleAndEncode, AWatermarkImageStandsAtItsPlace) {
    const TempTree tree;
    const std::string source = tree.Path("source.png");
    const std::string mark = tree.Path("mark.png");
    const std::string result = tree.Path("result.png");
    testing::WriteTestImage(source, "png", {.width = 200, .height = 100});
    testing::WriteSolidImage(mark, 10, 10, {255, 255, 255});
    // Where the mark starts: 4 at the near edge, (200 - 20) / 2 = 90 or (100 - 20) / 2 = 40 in the
    // middle, and 200 - 20 - 4 = 176 or 100 - 20 - 4 = 76 at the far edge. The margin is 2% of the
    // width on the rows as well.
    const int columns[] = {4, 90, 176};
    const int rows[] = {4, 40, 76};
    for (int place = 0; place < 9; ++place) {
        const std::string what = "place " + std::to_string(place);
        EncodeSettings settings;
        // The cast relies on Place counting from 0 along the rows, left to right and then down, as
        // % 3 and / 3 below assume. Reordering the enum breaks this test.
        settings.actions.watermark = {
            .imagePath = mark, .place = static_cast<Place>(place), .opacity = 100, .size = 10};
        ASSERT_TRUE(Encode(source, result, "image/png", settings)) << what;
        EXPECT_EQ(FactsOf(result).width, 200) << what;
        // All nine spots are probed for each place, so a mark drawn twice or in the wrong spot is
        // caught.
        for (int other = 0; other < 9; ++other) {
            const int x = columns[other % 3], y = rows[other / 3];
            EXPECT_EQ(White(testing::PixelAt(result, x, y)), other == place)
                << what << " at " << other;
            // 19 pixels on is the last pixel of a 20 x 20 square, so the mark must fill its square
            // to the far corner.
            EXPECT_EQ(White(testing::PixelAt(result, x + 19, y + 19)), other == place)
                << what << " at " << other;
        }
        // One pixel left of the mark is still the image, so the mark starts exactly at its column
        // and is not larger.
        EXPECT_FALSE(White(testing::PixelAt(result, columns[place % 3] - 1, rows[place / 3])))
            << what << ": the margin";
    }
}

// The mark comes last: after the crop, the scaling and the turn, at the place in the image as
// written.
TEST(ResampleAndEncode, AWatermarkIsLaidAfterEveryOtherAction) {
    const TempTree tree;
    const std::string source = tree.Path("source.png");
    const std::string mark = tree.Path("mark.png");
    const std::string result = tree.Path("result.jpg");
    // The square crop keeps columns 50 to 249, which the scaling halves to 100 x 100. The clear
    // half of the source ends up on the left of that, and the clockwise turn brings it to the top.
    testing::WriteTestImage(source, "png", {.width = 300, .height = 200, .bands = 4});
    testing::WriteSolidImage(mark, 10, 10, {255, 0, 0, 255});
    EncodeSettings settings{.width = 100};
    settings.actions = {
        .cropWidth = 1, .cropHeight = 1, .rotate = 90, .sharpen = true, .background = {0, 0, 255}};
    // The size and margin are shares of the finished width: 20% of 100 is 20, 2% is 2. A mark laid
    // before the turn would end up at the top right.
    settings.actions.watermark = {
        .imagePath = mark, .place = Place::TopLeft, .opacity = 100, .size = 20};
    ASSERT_TRUE(Encode(source, result, "image/jpeg", settings));
    EXPECT_EQ(FactsOf(result).width, 100);
    EXPECT_EQ(FactsOf(result).height, 100);
    // 2 pixels in, the red square 20 wide; the clear half, turned to the top, on blue beside it.
    ExpectNear(testing::PixelAt(result, 12, 12), {255, 0, 0}, 40, "the mark");
    // This spot is clear in the source, so blue here shows that the background was filled in as
    // well as the mark laid.
    ExpectNear(testing::PixelAt(result, 50, 12), {0, 0, 255}, 40, "beside the mark");
}

TEST(ResampleAndEncode, AWatermarksOpacityMixesItWithTheImage) {
    const TempTree tree;
    const std::string source = tree.Path("source.png");
    const std::string mark = tree.Path("mark.png");
    const std::string result = tree.Path("result.png");
    // On black the image adds nothing, so the result is the mark's white times its opacity.
    testing::WriteSolidImage(source, 100, 100, {0, 0, 0});
    testing::WriteSolidImage(mark, 10, 10, {255, 255, 255, 255});
    for (const int opacity : {0, 50, 100}) {
        EncodeSettings settings;
        settings.actions.watermark = {
            .imagePath = mark, .place = Place::Centre, .opacity = opacity};
        ASSERT_TRUE(Encode(source, result, "image/png", settings)) << opacity;
        // 50% gives 127.5. The tolerance of 3 pins the mixing to the stored values: mixed in
        // linear light, half white would be stored as about 188.
        const double expected = 255 * opacity / 100.0;
        ExpectNear(testing::PixelAt(result, 50, 50), {expected, expected, expected}, 3,
                   std::to_string(opacity) + "%");
    }
}

// Text is drawn in its colour, as wide as its share of the image, only where it is placed,
// into images of every band count.
TEST(ResampleAndEncode, AWatermarkTextIsDrawnAtItsPlaceAndSize) {
    const TempTree tree;
    const std::string result = tree.Path("result.png");
    // With 2 and 4 bands the last one is alpha, and the fill of 255 makes those sources opaque
    // white.
    for (const int bands : {1, 2, 3, 4}) {
        const std::string what = std::to_string(bands) + " bands";
        const std::string source = tree.Path("source.png");
        testing::WriteSolidImage(source, 400, 200, std::vector<double>(bands, 255));
        EncodeSettings settings;
        // The text holds an ampersand and a tag on purpose. The text drawing in libvips reads
        // Pango markup, where both have a meaning of their own, yet they must not make the
        // conversion fail.
        settings.actions.watermark = {.text = "MARK & <b>",
                                      .place = Place::TopRight,
                                      .opacity = 100,
                                      .size = 50,
                                      .font = "DejaVu Sans Bold",
                                      .colour = {255, 0, 0}};
        ASSERT_TRUE(Encode(source, result, "image/png", settings)) << what;
        const ReadBack back = testing::ReadTestImage(result);
        // The even band counts have alpha and keep it, which makes 4. The grey sources gain colour
        // bands, since red cannot be drawn in grey.
        EXPECT_EQ(back.bands, bands % 2 == 0 ? 4 : 3) << what << ": a red mark makes it colour";
        // The image is read once and then scanned in memory, as the loop looks at 400 x 200 =
        // 80,000 pixels.
        const testing::Pixels pixels = testing::ReadPixels(result);
        // The bounds start outside the image, so the first red pixel sets them. With no red at all
        // the width would come out as -1 - 400 + 1 = -400 and fail too.
        int left = 400, right = -1, bottom = -1, red = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 400; ++x) {
                const unsigned char* pixel = pixels.At(x, y);
                // Edge pixels blended with the white around them do not count as red, so the
                // measured box can be a little smaller than the text. The tolerances below allow
                // for that.
                if (pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60) {
                    ++red;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Asks for a real amount of red, so that the box is not measured from a few stray pixels.
        EXPECT_GT(red, 100) << what;
        // 200 pixels wide, 8 from the right edge and the top.
        EXPECT_NEAR(right, 391, 6) << what;
        EXPECT_NEAR(right - left + 1, 200, 12) << what;
        EXPECT_LT(bottom, 100) << what << ": only at the top";
    }
}

TEST(ResampleAndEncode, AWatermarkImageThatCannotBeReadFailsTheImage) {
    const TempTree tree;
    const std::string source = tree.Path("source.png");
    testing::WriteTestImage(source, "png", {});
    testing::WriteFile(tree.Path("notes.png"), "not an image");
    // A missing file and one that is no image give the same message. Either way the conversion
    // fails; it does not go on without the mark.
    for (const std::string& mark : {tree.Path("missing.png"), tree.Path("notes.png")}) {
        EncodeSettings settings;
        settings.actions.watermark.imagePath = mark;
        const EncodeResult failed = Encode(source, tree.Path("result.png"), "image/png", settings);
        EXPECT_EQ(failed.failure, "The watermark image " + mark + " cannot be read");
    }
}

TEST(ResampleAndEncode, ColoursEndInSrgb) {
    const TempTree tree;
    const std::string plain = tree.Path("plain.png");
    const std::string p3 = tree.Path("p3.png");
    const std::string cmyk = tree.Path("cmyk.jpg");
    testing::WriteTestImage(plain, "png", {});
    testing::WriteTestImage(p3, "png", {.displayP3 = true});
    testing::WriteTestImage(cmyk, "jpeg", {.cmyk = true});
    ASSERT_TRUE(Encode(p3, tree.Path("from-p3.png"), "image/png", {}));
    ASSERT_TRUE(Encode(cmyk, tree.Path("from-cmyk.jpg"), "image/jpeg", {.compression = 0}));
    // The far right of the top row is pure red with some blue in sRGB.
    const std::vector<double> stored = testing::PixelAt(p3, 63, 0);
    // Shows that the P3 file really stores other numbers than sRGB does. If it did not, copying
    // the pixels unconverted would satisfy the next check.
    EXPECT_GT(std::abs(stored[0] - 255) + std::abs(stored[1] - 0), 20) << "P3 numbers differ";
    ExpectNear(testing::PixelAt(tree.Path("from-p3.png"), 63, 0), {255, 0, 96}, 4, "from P3");
    const ReadBack fromCmyk = testing::ReadTestImage(tree.Path("from-cmyk.jpg"));
    // CMYK has four bands, so three prove a conversion and not just a new label.
    EXPECT_EQ(fromCmyk.bands, 3);
    EXPECT_TRUE(fromCmyk.sRGB);
}

TEST(ResampleAndEncode, ADocumentGivesItsFirstPageAndAnAnimationEveryFrame) {
    const TempTree tree;
    struct Case {
        std::string format, writtenAs;
        int pages;
    };
    // The target decides as well as the source: the same GIF keeps 3 frames as a GIF and gives 1
    // as a PNG. A TIFF gives its first page even when written as a TIFF, which could hold more.
    const Case cases[] = {{"tiff", "tiff", 1}, {"gif", "gif", 3}, {"gif", "png", 1}};
    for (const Case& c : cases) {
        const std::string source = tree.Path("pages." + c.format);
        const std::string result = tree.Path("result-" + c.format + "." + c.writtenAs);
        testing::WriteTestImage(source, c.format, {.bands = 3, .pages = 3});
        // The facts are those of the source, so they report 3 pages even where a single one is
        // written.
        const ImageFacts facts = FactsOf(source);
        ASSERT_TRUE(Encode(source, result, "image/" + c.writtenAs, {.width = 32}))
            << c.format << " as " << c.writtenAs;
        const ReadBack back = testing::ReadTestImage(result);
        EXPECT_EQ(back.pages, c.pages) << c.format << " as " << c.writtenAs;
        // Halving 64 x 48 gives 24 rows. Frames counted as one tall strip would give 72 for the
        // animation.
        EXPECT_EQ(back.height, 24) << c.format << " as " << c.writtenAs; // each frame
        EXPECT_EQ(facts.pages, 3) << c.format;
        // Bright: the first frame; a GIF's palette moves it a little.
        ExpectNear(testing::PixelAt(result, 31, 23), {255, 255, 96}, 32, c.format);
    }
}

TEST(ResampleAndEncode, QualityIsOneHundredLessCompressionWithinBounds) {
    const TempTree tree;
    const std::string source = tree.Path("source.jpg");
    testing::WriteTestImage(source, "jpeg", {.width = 400, .height = 300});
    std::vector<size_t> sizes;
    // Quality is 100 less each of these: 150, 100, 85, 10, 0 and -50. The first two and the last
    // two must each meet at a bound.
    for (const int compression : {-50, 0, 15, 90, 100, 150}) {
        const std::string result = tree.Path("q" + std::to_string(compression) + ".jpg");
        ASSERT_TRUE(Encode(source, result, "image/jpeg", {.compression = compression}))
            << compression;
        // The sizes are kept in the order of the list above, and the indexes below depend on it.
        // File size stands in for quality, which is not read back.
        sizes.push_back(testing::ReadFile(result).size());
    }
    EXPECT_EQ(sizes[0], sizes[1]); // quality 150 is taken as 100
    EXPECT_GT(sizes[1], sizes[2]);
    EXPECT_GT(sizes[2], sizes[3]);
    EXPECT_EQ(sizes[4], sizes[5]); // quality 0 and -50 are taken as 1
}

TEST(ResampleAndEncode, RefusesWhatCannotBeDrawnOrDecodedWhole) {
    const TempTree tree;
    const std::string good = tree.Path("good.png");
    testing::WriteTestImage(good, "png", {.width = 300, .height = 200});
    const std::string jpeg = tree.Path("good.jpg");
    testing::WriteTestImage(jpeg, "jpeg", {.width = 300, .height = 200});

    const std::string png = testing::ReadFile(good);
    std::string badCrc = png;
    // find gives the place of the chunk's type, so 20 bytes on is the 17th byte of compressed
    // data. Flipping bits there while the stored checksum stays makes the two disagree.
    badCrc[png.find("IDAT") + 20] ^= 0x55;
    testing::WriteFile(tree.Path("crc.png"), badCrc);
    const std::string cut = testing::ReadFile(jpeg);
    testing::WriteFile(tree.Path("cut.jpg"), cut.substr(0, cut.size() / 2));
    // A bitmap header that claims 50,000 x 50,000 pixels.
    std::string bomb(54, '\0');
    // 54 bytes are the 14-byte file header and the 40-byte info header, with one plane and 24 bits
    // per pixel. No pixel data follows.
    bomb[0] = 'B', bomb[1] = 'M', bomb[14] = 40, bomb[26] = 1, bomb[28] = 24;
    for (const int at : {18, 22}) {
        // Width is at byte 18 and height at byte 22, low byte first: 50000 is 0xC350, so 0x50 and
        // then 0xC3. The upper two bytes of each field stay zero.
        bomb[at] = static_cast<char>(50000 & 0xFF);
        bomb[at + 1] = static_cast<char>(50000 >> 8);
    }
    testing::WriteFile(tree.Path("bomb.bmp"), bomb);

    struct Case {
        std::string name;
        EncodeSettings settings;
        std::string failure;
    };
    // 16384 x 16384 is 268,435,456 pixels. The bitmap claims 2,500,000,000, and its refusal names
    // the size and not the missing pixels, so the check comes before decoding. The size asked for
    // good.png is 10,000,000,000 pixels, a count that does not fit in 32 bits.
    const std::string tooLarge = "more pixels than 16384 x 16384";
    const Case cases[] = {
        {"crc.png", {}, "The PNG image is damaged or cut short"},
        {"cut.jpg", {}, "The JPEG image is damaged or cut short"},
        {"bomb.bmp", {}, "Too large to draw: " + tooLarge},
        {"good.png",
         {.exact = true, .width = 100000, .height = 100000},
         "That size is too large to draw: " + tooLarge},
    };
    for (const auto& [name, settings, failure] : cases)
        EXPECT_EQ(Encode(tree.Path(name), tree.Path("out"), "image/png", settings).failure, failure)
            << name;
    // A height of 0 is worked out from the width even with exact set, and a side that comes to
    // less than one pixel must still give an image.
    EXPECT_TRUE(Encode(good, tree.Path("tiny.png"), "image/png",
                       {.exact = true, .width = 1, .height = 0})); // 1 x 0.67: 1 x 1
    // The source is a good image here, so the refusal can come from the type alone.
    EXPECT_EQ(Encode(good, tree.Path("out"), "image/heic", {}).failure,
              "Sorvane has no encoder for image/heic");
}

TEST(ResampleAndEncode, WriteFailureGivesTheSystemsReason) {
    const TempTree tree;
    const std::string good = tree.Path("good.png");
    testing::WriteTestImage(good, "png", {});
    // Linux lets /dev/full be opened like a file but fails writes to it for lack of space. The
    // three encoders must all pass on that reason, so that a full disk is not reported as a
    // damaged image.
    for (const char* mimeType : {"image/png", "image/jpeg", "image/tiff"})
        EXPECT_EQ(Encode(good, "/dev/full", mimeType, {}).failure, "No space left on the disk")
            << mimeType;
}

} // namespace
} // namespace sorvane
