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
        ASSERT_TRUE(facts) << c.name;
        EXPECT_EQ(facts->format, c.read) << c.name;
        EXPECT_EQ(facts->width, c.width) << c.name;
        EXPECT_EQ(facts->height, c.height) << c.name;
        EXPECT_EQ(facts->dpi, c.dpi) << c.name;
    }
}

TEST(ImageFacts, BmpResolutionFromItsHeader) {
    const TempTree tree;
    const std::string path = tree.Path("a.bmp");
    testing::WriteTestImage(path, "bmp", {.width = 5, .height = 7});
    std::string file = testing::ReadFile(path);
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
    testing::WriteFile(tree.Path("cut.png"), std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIH", 14));
    testing::WriteFile(tree.Path("drawing.gif"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    for (const char* name : {"notes.jpg", "empty.png", "page.tif", "cut.png", "drawing.gif"})
        EXPECT_FALSE(FactsOf(tree.Path(name))) << name;
}

} // namespace
} // namespace sorvane
