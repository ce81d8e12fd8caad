// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/bmp_header.h"
#include "imaging/image_facts.h"
#include "platform/read_only_file.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using testing::TempTree;
using testing::TestImage;

// A file that cannot be opened and one that is no image both come back as nullopt. The named local
// keeps the file open while ReadImageFacts reads through its descriptor.
std::optional<ImageFacts> FactsOf(const std::string& path) {
    const auto file = ReadOnlyFile::Open(path);
    return file ? ReadImageFacts(file->Descriptor()) : std::nullopt;
}

TEST(ImageFacts, SizeAsShownAndResolutionRounded) {
    struct Case {
        std::string name, format;
        TestImage image;
        ImageFormat read;
        int width, height, dpi;
    };
    // Orientation 6 swaps the sides, so 64 x 48 reads as 48 x 64. A PNG stores whole pixels per
    // metre: 300 dpi becomes 11811, and 11811 x 0.0254 is 299.9994, which cutting off instead of
    // rounding would turn into 299.
    const Case cases[] = {
        {"a.jpg", "jpeg", {.dpi = 300}, ImageFormat::Jpeg, 64, 48, 300},
        {"b.jpg", "jpeg", {}, ImageFormat::Jpeg, 64, 48, 96},
        {"c.jpg", "jpeg", {.dpi = 72, .orientation = 6}, ImageFormat::Jpeg, 48, 64, 72},
        {"d.png", "png", {.dpi = 300}, ImageFormat::Png, 64, 48, 300}, // 299.9994 in the file
        {"e.png", "png", {.bands = 4}, ImageFormat::Png, 64, 48, 96},
        {"f.gif", "gif", {.dpi = 300}, ImageFormat::Gif, 64, 48, 96}, // a GIF has no field
        {"g.tif", "tiff", {.dpi = 72}, ImageFormat::Tiff, 64, 48, 72},
        {"h.bmp", "bmp", {}, ImageFormat::Bmp, 64, 48, 96},
        {"i.jpg", "png", {.dpi = 150}, ImageFormat::Png, 64, 48, 150}, // content, not name
    };
    const TempTree tree;
    for (const Case& c : cases) {
        testing::WriteTestImage(tree.Path(c.name), c.format, c.image);
        const auto facts = FactsOf(tree.Path(c.name));
        // This has to be an ASSERT, because the lines after it dereference facts.
        ASSERT_TRUE(facts) << c.name;
        EXPECT_EQ(facts->format, c.read) << c.name;
        EXPECT_EQ(facts->width, c.width) << c.name;
        EXPECT_EQ(facts->height, c.height) << c.name;
        EXPECT_EQ(facts->dpi, c.dpi) << c.name;
    }
}

// A 2x1 grey TIFF with only the tags a reader needs: no resolution.
std::string TiffWithoutResolution() {
    // A directory entry in the file is 2 + 2 + 4 + 4 = 12 bytes, the 12 in the pixel offset below.
    struct Tag {
        uint16_t tag, type;
        uint32_t count, value;
    };
    // The entries stand in ascending tag order, as TIFF demands. Tag 273 points at the pixels: 8
    // bytes of header, 2 of entry count, 8 x 12 of entries and 4 of closing offset make 110.
    // Another entry changes both this sum and the count written first.
    const Tag tags[] = {{256, 3, 1, 2}, {257, 3, 1, 1}, {258, 3, 1, 8},
                        {259, 3, 1, 1}, {262, 3, 1, 1}, {273, 4, 1, 8 + 2 + 8 * 12 + 4},
                        {278, 3, 1, 1}, {279, 4, 1, 2}};
    std::string file("II*\0\x08\0\0\0", 8);
    // The low byte goes first, as "II" promises. A 16-bit value written as 4 bytes thus lands in
    // the first two bytes of its field, where a reader looks for it.
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(8, 2);
    for (const Tag& tag : tags) {
        put(tag.tag, 2);
        put(tag.type, 2);
        put(tag.count, 4);
        put(tag.value, 4);
    }
    put(0, 4); // no further directory
    // The two grey pixels, starting at byte 110, where tag 273 points.
    file += "\x40\xC0";
    return file;
}

// Whether a file states its resolution is read from the file: libvips reports 72 dpi for a
// PNG without pHYs and 1 pixel per millimetre for a TIFF without resolution tags.
TEST(ImageFacts, AnImageThatStatesNoResolutionReads96) {
    const TempTree tree;
    testing::WriteTestImage(tree.Path("plain.png"), "png", {});
    // Makes sure that the writer left the chunk out; otherwise the 96 below would say nothing
    // about a missing resolution.
    ASSERT_EQ(testing::ReadFile(tree.Path("plain.png")).find("pHYs"), std::string::npos);
    testing::WriteFile(tree.Path("plain.tif"), TiffWithoutResolution());
    // A pHYs chunk without its unit only gives the pixels' aspect ratio.
    testing::WriteTestImage(tree.Path("aspect.png"), "png", {.dpi = 300});
    std::string aspect = testing::ReadFile(tree.Path("aspect.png"));
    // The match is at the chunk's type. Skipping its 4 letters and two 4-byte densities reaches
    // the unit. The densities still say 300 dpi, so a reader that ignored the unit would not
    // report 96.
    const size_t chunk = aspect.find("pHYs");
    ASSERT_NE(chunk, std::string::npos);
    aspect[chunk + 4 + 8] = 0; // the unit byte; the CRC no longer matches, which readers allow
    testing::WriteFile(tree.Path("aspect.png"), aspect);
    for (const char* name : {"plain.png", "plain.tif", "aspect.png"}) {
        const auto facts = FactsOf(tree.Path(name));
        ASSERT_TRUE(facts) << name;
        EXPECT_EQ(facts->dpi, 96) << name;
    }
}

TEST(ImageFacts, BmpResolutionFromItsHeader) {
    const TempTree tree;
    const std::string path = tree.Path("a.bmp");
    testing::WriteTestImage(path, "bmp", {.width = 5, .height = 7});
    std::string file = testing::ReadFile(path);
    // This changes the string in memory, so the file has to be written again before its facts are
    // read.
    ASSERT_TRUE(SetBmpResolution(file, 300));
    testing::WriteFile(path, file);
    const auto facts = FactsOf(path);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->width, 5);
    EXPECT_EQ(facts->height, 7);
    EXPECT_EQ(facts->dpi, 300); // 11811 pixels per metre
}

TEST(ImageFacts, OtherContentIsNoImage) {
    const TempTree tree;
    testing::WriteFile(tree.Path("notes.jpg"), "Shopping: milk, eggs\n");
    testing::WriteFile(tree.Path("empty.png"), "");
    testing::WriteFile(tree.Path("page.tif"), "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The 14 bytes are the 8-byte signature, a 4-byte length and half a chunk type: enough to look
    // like a PNG, but without a size. The explicit length keeps the zero bytes.
    testing::WriteFile(tree.Path("cut.png"), std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIH", 14));
    testing::WriteFile(tree.Path("drawing.gif"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    for (const char* name : {"notes.jpg", "empty.png", "page.tif", "cut.png", "drawing.gif"})
        EXPECT_FALSE(FactsOf(tree.Path(name))) << name;
}

} // namespace
} // namespace sorvane
