// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_worker.h"
#include "imaging/convert_cells.h"
#include "imaging/convert_step.h"
#include "imaging/temporary_name.h"
#include "results/column_sets.h"
#include "results/search_folder.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using namespace std::chrono_literals;
using testing::ReadFile;
using testing::TempTree;
using testing::TestImage;
using testing::WriteFile;
using testing::WriteTestImage;
using Lines = std::vector<std::string>;

struct Options {
    int width = 0, height = 0;
    bool exact = false;
    int compression = 15, dpi = 300, skipIfNotSmaller = 0;
};

// Every file under root with its contents, temporary or not.
std::map<std::string, std::string> Files(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(root).string()] = ReadFile(entry.path());
    }
    return files;
}

class ConvertJobTest : public ::testing::Test {
protected:
    void SetUp() override { list.InstallColumns(ColumnSetFor(JobMode::Convert)); }

    // What the window's button does, then waits for the end.
    void Run(const TempTree& tree, const Options& o, bool testRun) {
        ASSERT_TRUE(worker->WaitUntilIdle(10s));
        app.testRun = testRun ? 1 : 0;
        app.jobState = JobState::Searching;
        list.Clear();
        worker->StartConvert(tree.JobFolder(), "", o.height, o.width, o.exact, o.compression, o.dpi,
                             o.skipIfNotSmaller);
        ASSERT_TRUE(worker->WaitUntilIdle(60s));
    }

    // Each row as "name|size|dimension|dpi light".
    Lines Rows() {
        Lines rows;
        for (int row = 0; row < list.RowCount(); ++row)
            rows.push_back(list.Cell(row, 0) + "|" + list.Cell(row, 1) + "|" + list.Cell(row, 2) +
                           "|" + list.Cell(row, 3) + " " +
                           std::to_string(static_cast<int>(list.Light(row))));
        return rows;
    }

    AppState app;
    ResultList list;
    std::unique_ptr<JobWorker> worker = std::make_unique<JobWorker>(app, list);
};

// Five formats, things that are no image or have no encoder, and a name left by a crash.
void MakeMixedFolder(const TempTree& tree) {
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {.width = 640, .height = 480, .dpi = 300});
    WriteTestImage(tree.Path("b.png"), "png", {.width = 400, .height = 600, .bands = 4});
    WriteTestImage(tree.Path("c.GIF"), "gif", {.width = 320, .height = 200});
    WriteTestImage(tree.Path("d.tif"), "tiff", {.width = 480, .height = 480, .dpi = 72});
    WriteTestImage(tree.Path("e.bmp"), "bmp", {.width = 100, .height = 50});
    WriteTestImage(tree.Path("Photo.Jpg"), "jpeg", {.width = 640, .height = 480, .dpi = 300});
    WriteTestImage(tree.Path("old.qx58_sv.jpg"), "jpeg", {});
    WriteFile(tree.Path("notes.jpg"), "not a picture");
    WriteFile(tree.Path("empty.png"), "");
}

// Only the chosen images are converted, in the list's order; a missing entry keeps the
// search's reason.
TEST_F(ConvertJobTest, ConvertsOnlyTheChosenFiles) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {.width = 64, .height = 48, .dpi = 300});
    WriteTestImage(tree.Path("b.png"), "png", {.width = 40, .height = 60});
    const std::string untouched = ReadFile(tree.Path("a.jpg"));
    app.chosenFiles = {tree.Path("b.png"), tree.Path("gone.png")};
    Run(tree, {.width = 20, .height = 30, .exact = true}, false);
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Cell(0, 0), "b.png");
    EXPECT_EQ(list.Cell(0, 2), "40x60 -> 20x30");
    EXPECT_EQ(list.Light(0), StatusLight::Green);
    EXPECT_EQ(list.Cell(1, 0), "gone.png");
    EXPECT_EQ(list.Light(1), StatusLight::Red);
    EXPECT_EQ(list.Reason(1), "The file or its folder is gone");
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), untouched);
}

TEST_F(ConvertJobTest, TestRunShowsWhatTheRealRunDoes) {
    const TempTree tree;
    MakeMixedFolder(tree);
    const auto before = Files(tree.Root());
    const Options max{.width = 320, .height = 240, .dpi = 150};
    Run(tree, max, true);
    const Lines preview = Rows();
    EXPECT_EQ(Files(tree.Root()), before);
    EXPECT_EQ(app.jobState, JobState::Completed);

    Run(tree, max, false);
    const Lines applied = Rows();
    const auto after = Files(tree.Root());
    // Same cells; yellow lights became green.
    ASSERT_EQ(preview.size(), applied.size());
    for (size_t row = 0; row < preview.size(); ++row) {
        std::string green = preview[row];
        if (green.ends_with(" 2"))
            green.back() = '1';
        EXPECT_EQ(applied[row], green);
    }
    const auto kb = [&](const std::string& name) {
        return KbText(static_cast<int64_t>(before.at(name).size())) + " -> " +
               KbText(static_cast<int64_t>(after.at(name).size()));
    };
    EXPECT_EQ(applied, (Lines{"Photo.Jpg|" + kb("Photo.Jpg") + "|640x480 -> 320x240|300 -> 150 1",
                              "a.jpg|" + kb("a.jpg") + "|640x480 -> 320x240|300 -> 150 1",
                              "b.png|" + kb("b.png") + "|400x600 -> 160x240|96 -> 150 1",
                              "c.GIF|" + kb("c.GIF") + "|320x200 -> 320x200|96 -> 96 1",
                              "d.tif|" + kb("d.tif") + "|480x480 -> 240x240|72 -> 150 1",
                              "e.bmp|" + kb("e.bmp") + "|100x50 -> 100x50|96 -> 150 1",
                              "empty.png|Not an image|| 0", "notes.jpg|Not an image|| 0"}));
    // Only the six converted files changed (an extension in any letter case is written),
    // and nothing was added.
    for (const char* kept : {"old.qx58_sv.jpg", "notes.jpg", "empty.png"})
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after.at("c.GIF"), before.at("c.GIF"));
}

TEST_F(ConvertJobTest, TotalsCountConvertedAndSkippedFiles) {
    const TempTree tree;
    MakeMixedFolder(tree);
    const auto before = Files(tree.Root());
    Run(tree, {.width = 320}, false);
    const auto after = Files(tree.Root());
    double oldKB = 0, newKB = 0;
    for (const char* name : {"Photo.Jpg", "a.jpg", "b.png", "c.GIF", "d.tif", "e.bmp"}) {
        oldKB += before.at(name).size() / 1024.0;
        newKB += after.at(name).size() / 1024.0;
    }
    EXPECT_NEAR(app.conversionTotals.oldKB, oldKB, 0.01);
    EXPECT_NEAR(app.conversionTotals.newKB, newKB, 0.01);
}

TEST_F(ConvertJobTest, SizeCheckWantsAtLeast1024BytesLess) {
    // A converted PNG converts to itself: the new size is known, and bytes after its end
    // make the source as much larger as the case needs.
    const TempTree tree;
    WriteTestImage(tree.Path("x.png"), "png", {.width = 200, .height = 150});
    Run(tree, {}, false);
    const std::string converted = ReadFile(tree.Path("x.png"));
    struct Case {
        size_t extra;
        const char* light;
    };
    for (const Case& c : {Case{1023, " 0"}, Case{1024, " 1"}}) {
        WriteFile(tree.Path("x.png"), converted + std::string(c.extra, '\0'));
        Run(tree, {.skipIfNotSmaller = 1}, false);
        ASSERT_EQ(list.RowCount(), 1);
        EXPECT_TRUE(Rows()[0].ends_with(c.light)) << c.extra << " " << Rows()[0];
        EXPECT_EQ(ReadFile(tree.Path("x.png")).size(),
                  converted.size() + (c.extra == 1023 ? 1023 : 0));
    }
    // Without the check a larger new file still replaces the source.
    WriteFile(tree.Path("x.png"), converted.substr(0, converted.size()));
    Run(tree, {.width = 400, .exact = true}, false);
    EXPECT_GT(ReadFile(tree.Path("x.png")).size(), converted.size());
}

TEST_F(ConvertJobTest, DpiZeroTakesTheFirstImagesResolution) {
    const TempTree tree;
    WriteFile(tree.Path("0.jpg"), "no image sets nothing");
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {.dpi = 72});
    WriteTestImage(tree.Path("b.png"), "png", {}); // 96, as it states none
    WriteTestImage(tree.Path("c.jpg"), "jpeg", {.dpi = 300});
    Run(tree, {.dpi = 0}, false);
    EXPECT_EQ(Rows(), (Lines{"0.jpg|Not an image|| 0",
                             "a.jpg|" + list.Cell(1, 1) + "|64x48 -> 64x48|72 -> 72 1",
                             "b.png|" + list.Cell(2, 1) + "|64x48 -> 64x48|96 -> 72 1",
                             "c.jpg|" + list.Cell(3, 1) + "|64x48 -> 64x48|300 -> 72 1"}));
    EXPECT_EQ(std::get<ConvertParameters>(worker->Parameters()).encode.dpi, 72);
}

TEST_F(ConvertJobTest, BrokenFilesStayAsTheyWereAndLeaveNothing) {
    const TempTree tree;
    WriteTestImage(tree.Path("good.jpg"), "jpeg", {.width = 300, .height = 200});
    const std::string jpeg = ReadFile(tree.Path("good.jpg"));
    WriteFile(tree.Path("cut.jpg"), jpeg.substr(0, jpeg.size() / 2));
    chmod(tree.Path("good.jpg").c_str(), 0604);
    const auto before = Files(tree.Root());
    Run(tree, {.width = 100}, false);
    EXPECT_EQ(Rows(), (Lines{"cut.jpg|" + KbText(static_cast<int64_t>(jpeg.size() / 2)) +
                                 " (Failed)|300x200|96 3",
                             "good.jpg|" + list.Cell(1, 1) + "|300x200 -> 100x67|96 -> 300 1"}));
    const auto after = Files(tree.Root());
    EXPECT_EQ(after.at("cut.jpg"), before.at("cut.jpg"));
    EXPECT_EQ(after.size(), 2u);
    struct stat facts {};
    ASSERT_EQ(stat(tree.Path("good.jpg").c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0604u); // the new file keeps the permission bits
}

TEST_F(ConvertJobTest, NewFileKeepsTheOwnerWherePermitted) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file another owner";
    const TempTree tree;
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {});
    ASSERT_EQ(chown(tree.Path("a.jpg").c_str(), 4321, 4322), 0);
    Run(tree, {.width = 32}, false);
    struct stat facts {};
    ASSERT_EQ(stat(tree.Path("a.jpg").c_str(), &facts), 0);
    EXPECT_EQ(list.Light(0), StatusLight::Green);
    EXPECT_EQ(facts.st_uid, 4321u);
    EXPECT_EQ(facts.st_gid, 4322u);
}

TEST_F(ConvertJobTest, TemporaryNameStaysBesideTheFile) {
    // Hidden, so that one a kill strands stays out of sight.
    EXPECT_EQ(TemporaryPath("/x/a.jpg.d/b.jpg"), "/x/a.jpg.d/.b.qx58_sv.jpg");
    EXPECT_EQ(TemporaryPath("/x/b.tar.TIF"), "/x/.b.tar.qx58_sv.TIF");
    EXPECT_EQ(TemporaryPath("/x/b.jpg", "0f3a9c21"), "/x/.b.qx58_sv-0f3a9c21.jpg");
    EXPECT_EQ(TemporaryPath("/x/.b.jpg", "0f3a9c21"), "/x/..b.qx58_sv-0f3a9c21.jpg");
    const std::pair<const char*, bool> names[] = {{".b.qx58_sv.jpg", true},
                                                  {".b.qx58_sv-0f3a9c21.jpg", true},
                                                  {"b.qx58_sv.jpg", true},
                                                  {"b.qx58_sv.PNG", true},
                                                  {"b.qx58_sv-0f3a9c21.jpg", true},
                                                  {"b.qx58_sv-0f3a9c21.txt", false},
                                                  {"b.qx58_sv-.jpg", false},
                                                  {"b.qx58_sv-0F3A9C21.jpg", false},
                                                  {"b.qx58_sv-mine.jpg", false},
                                                  {"b.qx58_sv.txt", false},
                                                  {"b.qx58_sv", false},
                                                  {"qx58_sv.jpg", false},
                                                  {"b.jpg", false}};
    for (const auto& [name, temporary] : names)
        EXPECT_EQ(IsTemporaryName(name), temporary) << name;

    const TempTree tree;
    WriteTestImage(tree.Path("a.jpg.d/b.jpg"), "jpeg", {});
    app.settings.All_Subfolders = 1;
    Run(tree, {.width = 32}, false);
    EXPECT_EQ(Rows(),
              (Lines{"../a.jpg.d/b.jpg|" + list.Cell(0, 1) + "|64x48 -> 32x24|96 -> 300 1"}));
    EXPECT_EQ(Files(tree.Root()).size(), 1u);
}

// A file of the user's under the name the new image takes for a moment is left as it is.
TEST_F(ConvertJobTest, UsersFileUnderTheStagingNameSurvivesAnAppliedRun) {
    const TempTree tree;
    WriteTestImage(tree.Path("x.jpg"), "jpeg", {.width = 640, .height = 480});
    WriteTestImage(tree.Path("x.png"), "png", {.width = 640, .height = 480});
    WriteTestImage(tree.Path("x.qx58_sv.jpg"), "jpeg", {.width = 30, .height = 20});
    WriteFile(tree.Path("x.qx58_sv.png"), "the user's notes");
    // And under the hidden staging names themselves.
    WriteTestImage(tree.Path(".x.qx58_sv.jpg"), "jpeg", {.width = 30, .height = 20});
    WriteFile(tree.Path(".x.qx58_sv.png"), "the user's hidden notes");
    const auto before = Files(tree.Root());
    Run(tree, {.width = 320}, false);
    EXPECT_EQ(Rows(), (Lines{"x.jpg|" + list.Cell(0, 1) + "|640x480 -> 320x240|96 -> 300 1",
                             "x.png|" + list.Cell(1, 1) + "|640x480 -> 320x240|96 -> 300 1"}));
    const auto after = Files(tree.Root());
    EXPECT_EQ(after.size(), before.size());
    for (const char* kept : {"x.qx58_sv.jpg", "x.qx58_sv.png", ".x.qx58_sv.jpg", ".x.qx58_sv.png"})
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
    EXPECT_EQ(testing::ReadTestImage(tree.Path("x.jpg")).width, 320);
    EXPECT_EQ(testing::ReadTestImage(tree.Path("x.png")).width, 320);
}

TEST_F(ConvertJobTest, StopFinishesTheRowInProgressAndTouchesNoOther) {
    const TempTree tree;
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"})
        WriteTestImage(tree.Path(name), "jpeg", {.width = 800, .height = 600});
    const auto before = Files(tree.Root());
    // Stop as the first row of the pass shows its outcome, while the next files are being
    // drawn ahead.
    list.SetChangeNotifier([this] {
        if (app.jobState == JobState::Converting)
            worker->Stop();
    });
    Run(tree, {.width = 100}, false);
    list.SetChangeNotifier(nullptr);
    EXPECT_EQ(app.jobState, JobState::Interrupted);
    EXPECT_EQ(Rows(), (Lines{"p1.jpg|" + list.Cell(0, 1) + "|800x600 -> 100x75|96 -> 300 1",
                             "p2.jpg||| 0", "p3.jpg||| 0", "p4.jpg||| 0"}));
    const auto after = Files(tree.Root());
    EXPECT_EQ(after.size(), before.size());
    for (const char* name : {"p2.jpg", "p3.jpg", "p4.jpg"})
        EXPECT_EQ(after.at(name), before.at(name)) << name;
}

TEST(ConvertRows, DrawingAheadGivesWhatTheOneByOnePassGives) {
    const TempTree ahead, oneByOne;
    for (const TempTree* tree : {&ahead, &oneByOne}) {
        WriteTestImage(tree->Path("a.png"), "png", {.dpi = 200});
        WriteFile(tree->Path("b.jpg"), "no image");
        WriteTestImage(tree->Path("c.jpg"), "jpeg", {.width = 200, .height = 300});
        WriteTestImage(tree->Path("d.tif"), "tiff", {.bands = 2, .dpi = 96});
        WriteTestImage(tree->Path("e.jpg"), "jpeg", {.orientation = 8});
    }
    const auto run = [](const TempTree& tree, bool drawAhead) {
        ResultList list;
        list.InstallColumns(ColumnSetFor(JobMode::Convert));
        ConversionTotals totals;
        ConvertJob job{list,
                       tree.JobFolder(),
                       false,
                       {.encode = {15, false, 50, 50, 0}, .testRun = false},
                       totals};
        const std::atomic<bool> running{true};
        SearchFolder(
            {list, "", false, false, running, [&](int row) { ConvertStep(job, row, true); }},
            tree.JobFolder());
        if (drawAhead)
            ConvertRows(job, running);
        for (int row = 0; !drawAhead && row < list.RowCount(); ++row)
            ConvertStep(job, row, false);
        Lines rows;
        for (const Row& row : list.CopyRows(0, list.RowCount()))
            rows.push_back(std::string(row.Cell(1)) + "|" + std::string(row.Cell(2)) + "|" +
                           std::string(row.Cell(3)));
        return std::make_pair(rows, Files(tree.Root()));
    };
    const auto [aheadRows, aheadFiles] = run(ahead, true);
    const auto [oneRows, oneFiles] = run(oneByOne, false);
    EXPECT_EQ(aheadRows, oneRows);
    EXPECT_EQ(aheadFiles, oneFiles);
    // The first image settled the dpi for the files drawn ahead of their rows.
    ASSERT_EQ(aheadRows.size(), 5u);
    EXPECT_TRUE(aheadRows[3].ends_with("|96 -> 200")) << aheadRows[3];
    EXPECT_NE(aheadRows[4].find("|48x64 -> 38x50|"), std::string::npos) << aheadRows[4];
}

TEST(ConvertCells, KilobytesWithOneDecimal) {
    const std::pair<int64_t, const char*> cases[] = {{2048, "2.0"},
                                                     {1024, "1.0"},
                                                     {1023, "1.0"},
                                                     {51, "0.0"},
                                                     {52, "0.1"},
                                                     {int64_t{3} << 30, "3145728.0"},
                                                     {(int64_t{5} << 30) + 512, "5242880.5"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(KbText(bytes), text) << bytes;
}

} // namespace
} // namespace sorvane
