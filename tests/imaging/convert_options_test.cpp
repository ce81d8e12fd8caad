// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_worker.h"
#include "results/column_sets.h"
#include "support/photo_metadata.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sorvane {
namespace {

using namespace std::chrono_literals;
using testing::ReadFile;
using testing::ReadTestImage;
using testing::TempTree;
using testing::WriteFile;
using testing::WriteTestImage;

// Convert jobs with the options beyond the window's boxes, through the worker.
class ConvertOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { list.InstallColumns(ColumnSetFor(JobMode::Convert)); }

    void Run(const std::string& folder, const ConvertOptions& options, bool testRun = false,
             int width = 40, bool subfolders = true) {
        ASSERT_TRUE(worker->WaitUntilIdle(10s));
        app.testRun = testRun ? 1 : 0;
        app.settings.All_Subfolders = subfolders ? 1 : 0;
        list.Clear();
        worker->StartConvert(folder, "", 0, width, false, 15, 300, 0, options);
        ASSERT_TRUE(worker->WaitUntilIdle(60s));
    }

    // Each row as "name status reason".
    std::vector<std::string> Outcomes() {
        std::vector<std::string> rows;
        list.Read([&](const ResultTable& table) {
            for (const Row& row : table.rows)
                rows.push_back(std::string(row.Cell(0)) + " " +
                               std::string(StatusWord(row.status)) + " " +
                               std::string(row.Reason()));
        });
        return rows;
    }

    AppState app;
    ResultList list;
    std::unique_ptr<JobWorker> worker = std::make_unique<JobWorker>(app, list);
};

TEST_F(ConvertOptionsTest, AnOutputFolderKeepsSubfoldersAndNeverReplacesAFileThere) {
    const TempTree photos, output;
    WriteTestImage(photos.Path("a.jpg"), "jpeg", {});
    WriteTestImage(photos.Path("trip/day1/b.png"), "png", {});
    const std::string original = ReadFile(photos.Path("trip/day1/b.png"));
    WriteFile(output.Path("a.jpg"), "the user's own file");
    const std::string skipped =
        "../a.jpg skipped A file named a.jpg is already there: left as it is";

    Run(photos.JobFolder(), {.outputFolder = output.Root()}, true);
    EXPECT_FALSE(std::filesystem::exists(output.Path("trip"))); // a test run makes nothing
    EXPECT_EQ(Outcomes()[0], skipped);

    Run(photos.JobFolder(), {.outputFolder = output.Root()});
    EXPECT_EQ(ReadFile(output.Path("a.jpg")), "the user's own file");
    EXPECT_EQ(ReadTestImage(output.Path("trip/day1/b.png")).width, 40);
    EXPECT_EQ(ReadFile(photos.Path("trip/day1/b.png")), original);
    EXPECT_EQ(ReadTestImage(photos.Path("a.jpg")).width, 64);
    const auto rows = Outcomes();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], skipped);
    EXPECT_EQ(rows[1], "../trip/day1/b.png done ");
}

// A file under a new image's name is replaced in one rename, or kept beside a numbered name,
// when asked; a link or a folder there is neither replaced nor followed.
TEST_F(ConvertOptionsTest, AFileUnderTheNewNameIsReplacedOrKeptAsAsked) {
    const TempTree photos, output;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        WriteTestImage(photos.Path(name), "jpeg", {});
    WriteFile(output.Path("a.jpg"), "old a");
    // A second name for the old file: a file written over in place would change it too.
    std::filesystem::create_hard_link(output.Path("a.jpg"), output.Path("a-link"));
    WriteFile(output.Path("b.jpg"), "old b");
    WriteFile(output.Path("b (2).jpg"), "old b 2");
    const TempTree elsewhere;
    WriteFile(elsewhere.Path("c.jpg"), "elsewhere");
    std::filesystem::create_symlink(elsewhere.Path("c.jpg"), output.Path("c.jpg"));
    std::filesystem::create_directory(output.Path("d.jpg"));

    Run(photos.JobFolder(), {.outputFolder = output.Root(), .existing = ExistingFile::Replace},
        true, 40, false);
    EXPECT_EQ(Outcomes(),
              (std::vector<std::string>{
                  "a.jpg preview ", "b.jpg preview ",
                  "c.jpg failed Something other than a file is named c.jpg: left as it is",
                  "d.jpg failed Something other than a file is named d.jpg: left as it is"}));
    EXPECT_EQ(ReadFile(output.Path("a.jpg")), "old a");

    Run(photos.JobFolder(), {.outputFolder = output.Root(), .existing = ExistingFile::Replace},
        false, 40, false);
    EXPECT_EQ(ReadTestImage(output.Path("a.jpg")).width, 40);
    EXPECT_EQ(ReadFile(output.Path("a-link")), "old a");
    EXPECT_EQ(ReadFile(elsewhere.Path("c.jpg")), "elsewhere");
    EXPECT_TRUE(std::filesystem::is_symlink(output.Path("c.jpg")));
    EXPECT_TRUE(std::filesystem::is_directory(output.Path("d.jpg")));
    const std::string replaced = ReadFile(output.Path("b.jpg"));

    const std::vector<std::string> renamed = {
        "a.jpg preview A file named a.jpg is already there: the new image is a (2).jpg",
        "b.jpg preview A file named b.jpg is already there: the new image is b (3).jpg",
        "c.jpg preview A file named c.jpg is already there: the new image is c (2).jpg",
        "d.jpg preview A file named d.jpg is already there: the new image is d (2).jpg"};
    Run(photos.JobFolder(), {.outputFolder = output.Root(), .existing = ExistingFile::Rename}, true,
        40, false);
    EXPECT_EQ(Outcomes(), renamed);
    EXPECT_FALSE(std::filesystem::exists(output.Path("a (2).jpg")));
    Run(photos.JobFolder(), {.outputFolder = output.Root(), .existing = ExistingFile::Rename},
        false, 40, false);
    std::vector<std::string> done = renamed;
    for (std::string& row : done)
        row.replace(row.find("preview"), 7, "done");
    EXPECT_EQ(Outcomes(), done);
    EXPECT_EQ(ReadFile(output.Path("b.jpg")), replaced);
    EXPECT_EQ(ReadFile(output.Path("b (2).jpg")), "old b 2");
    EXPECT_EQ(ReadTestImage(output.Path("b (3).jpg")).width, 40);
    EXPECT_EQ(ReadFile(elsewhere.Path("c.jpg")), "elsewhere");
}

TEST_F(ConvertOptionsTest, AnotherFormatIsWrittenBesideTheOriginalWhichStaysUnlessAsked) {
    const TempTree tree;
    WriteTestImage(tree.Path("photo.jpeg"), "jpeg", {});
    WriteTestImage(tree.Path("drawing.PNG"), "png", {.bands = 4});
    WriteTestImage(tree.Path("old.jpg"), "jpeg", {});
    Run(tree.JobFolder(), {.format = OutputFormat::Webp}, false, 0, false);
    EXPECT_EQ(ReadTestImage(tree.Path("photo.webp")).loader, "webpload");
    EXPECT_TRUE(std::filesystem::exists(tree.Path("photo.jpeg")));
    // A PNG's WebP is lossless: the pixels come back exactly.
    EXPECT_EQ(testing::PixelAt(tree.Path("drawing.webp"), 60, 40),
              testing::PixelAt(tree.Path("drawing.PNG"), 60, 40));

    // Asked to, the original goes once its new file stands; a name taken keeps both.
    const TempTree other;
    WriteTestImage(other.Path("old.jpg"), "jpeg", {});
    WriteTestImage(other.Path("taken.jpg"), "jpeg", {});
    WriteFile(other.Path("taken.avif"), "the user's own file");
    Run(other.JobFolder(), {.format = OutputFormat::Avif, .replaceOriginal = true}, false, 0,
        false);
    EXPECT_EQ(ReadTestImage(other.Path("old.avif")).loader, "heifload");
    EXPECT_FALSE(std::filesystem::exists(other.Path("old.jpg")));
    EXPECT_EQ(ReadFile(other.Path("taken.avif")), "the user's own file");
    EXPECT_TRUE(std::filesystem::exists(other.Path("taken.jpg")));
    EXPECT_EQ(Outcomes()[2],
              "taken.jpg skipped A file named taken.avif is already there: left as it is");
}

TEST_F(ConvertOptionsTest, KeptMetadataIsTheCamerasWithTheOrientationReset) {
    const TempTree tree, kept, noGps;
    WriteTestImage(
        tree.Path("turned.jpg"), "jpeg",
        {.width = 80, .height = 60, .orientation = 6, .displayP3 = true, .cameraExif = true});
    struct stat source {};
    ASSERT_EQ(stat(tree.Path("turned.jpg").c_str(), &source), 0);
    ASSERT_EQ(testing::ExifTagsOf(tree.Path("turned.jpg")).count("GPSLatitudeRef"), 1u);

    Run(tree.JobFolder(), {.outputFolder = kept.Root(), .keepMetadata = true, .keepDates = true});
    const std::string out = kept.Path("turned.jpg");
    auto tags = testing::ExifTagsOf(out);
    for (const char* name : {"Make", "Model", "Artist", "Copyright", "DateTimeOriginal"})
        EXPECT_EQ(tags.count(name), 1u) << name;
    EXPECT_EQ(tags["Make"], "Sorvane Optics");
    EXPECT_EQ(tags["DateTimeOriginal"], "2026:07:14 10:30:00");
    EXPECT_EQ(tags["Orientation"], "Top-left");
    EXPECT_EQ(tags.count("GPSLatitudeRef"), 1u);
    EXPECT_TRUE(ReadTestImage(out).hasProfile);
    EXPECT_EQ(ReadTestImage(out).height, 40 * 80 / 60); // turned upright, then fitted
    struct stat made {};
    ASSERT_EQ(stat(out.c_str(), &made), 0);
    EXPECT_EQ(made.st_mtim.tv_sec, source.st_mtim.tv_sec);
    EXPECT_EQ(made.st_mtim.tv_nsec, source.st_mtim.tv_nsec);

    Run(tree.JobFolder(), {.outputFolder = noGps.Root(), .keepMetadata = true, .stripGps = true});
    tags = testing::ExifTagsOf(noGps.Path("turned.jpg"));
    EXPECT_EQ(tags.count("GPSLatitudeRef"), 0u);
    EXPECT_EQ(tags["Artist"], "A. Photographer");

    // The default keeps nothing, as before.
    Run(tree.JobFolder(), {});
    EXPECT_TRUE(testing::ExifTagsOf(tree.Path("turned.jpg")).empty());
    EXPECT_FALSE(ReadTestImage(tree.Path("turned.jpg")).hasProfile);
}

TEST_F(ConvertOptionsTest, AGifBombIsRefusedFromItsHeader) {
    const TempTree tree;
    // 12000 x 12000 declared in 35 bytes: a frame of 549 MB.
    const std::string bomb("GIF89a\xE0\x2E\xE0\x2E\x80\0\0\0\0\0\xFF\xFF\xFF"
                           ",\0\0\0\0\xE0\x2E\xE0\x2E\0\x2\x2\x44\x1\0;",
                           35);
    WriteFile(tree.Path("bomb.gif"), bomb);
    Run(tree.JobFolder(), {}, true);
    ASSERT_EQ(Outcomes().size(), 1u);
    EXPECT_EQ(Outcomes()[0], "../bomb.gif failed Too large to decode: a frame of 12000 x 12000 "
                             "pixels needs 550 MB, more than 256 MB");
    EXPECT_EQ(ReadFile(tree.Path("bomb.gif")), bomb);
}

TEST_F(ConvertOptionsTest, AWebpOrAvifIsReadAsAnImage) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.webp"), "webp", {});
    Run(tree.JobFolder(), {.format = OutputFormat::Avif}, false, 32, false);
    EXPECT_EQ(ReadTestImage(tree.Path("a.avif")).width, 32);
    Run(tree.JobFolder(), {.format = OutputFormat::Png}, true, 16, false);
    const auto rows = Outcomes();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "a.avif preview ");
    EXPECT_EQ(rows[1], "a.webp preview ");
    EXPECT_EQ(list.Cell(0, 2), "32x24 -> 16x12");
}

} // namespace
} // namespace sorvane
