// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::RunBatch;
using testing::TempTree;
using testing::WriteFile;
using testing::WriteTestImage;

// A configuration folder of the test's own, which sorvane-batch inherits.
class BatchPresets : public ::testing::Test {
protected:
    // The variable is set in the test process and passes to each child it starts. The test
    // framework builds a new fixture for every test, so each one begins with an empty
    // configuration folder.
    void SetUp() override { setenv("XDG_CONFIG_HOME", config.Root().c_str(), 1); }
    std::string PresetsFile() const { return config.Path("sorvane/presets.txt"); }

    // The dimensions cell of every image row of a JSON test run.
    static std::vector<std::string> Dimensions(const std::string& out) {
        // The closing status object has no cells and is passed over, so the result has one entry
        // for each image row.
        std::vector<std::string> cells;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            const auto object = nlohmann::json::parse(line);
            if (object.contains("cells"))
                cells.push_back(object["cells"][2]);
        }
        return cells;
    }

    TempTree config;
    TempTree photos;
};

TEST_F(BatchPresets, ASavedPresetIsUsedAndOptionsGivenWinOverIt) {
    WriteTestImage(photos.Path("wide.png"), "png", {.width = 2000, .height = 1000});
    // Saving a preset needs no FOLDER: the run stores the options and converts nothing.
    const auto saved = RunBatch({"convert", "--save-preset", "Square 800", "--width", "800",
                                 "--height", "800", "--crop", "1:1", "--format", "jpg"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_NE(saved.err.find("Saved the preset \"Square 800\" in " + PresetsFile()),
              std::string::npos)
        << saved.err;
    // The comparison starts at the first section, so any text before it in the file is left out.
    // If no section had been written, find would return npos and substr would throw.
    EXPECT_EQ(ReadFile(PresetsFile()).substr(ReadFile(PresetsFile()).find("\n[")),
              "\n[Square 800]\nConvert_Width_x=1\nConvert_Width=800\nConvert_Height_x=1\n"
              "Convert_Height=800\nConvert_Format=1\nConvert_Crop=1:1\n");

    const auto listed = RunBatch({"convert", "--list-presets"});
    // The shipped presets come first, and only the user's own carry the mark "(yours)".
    EXPECT_EQ(listed.out, "Web 1600 px\nPrint 4:5 300 DPI\nEmail 1024 px\nSquare 800 (yours)\n");

    const auto used = RunBatch({"convert", "--json", "--preset", "Square 800", photos.Root()});
    EXPECT_EQ(used.exitCode, 0) << used.err;
    // The 1:1 crop takes 1000x1000 out of 2000x1000, which is then scaled down to 800x800.
    EXPECT_EQ(Dimensions(used.out), (std::vector<std::string>{"2000x1000 -> 800x800"}));
    const auto over = RunBatch({"convert", "--json", "--preset", "Square 800", "--crop", "2:1",
                                "--width", "400", photos.Root()});
    // The crop and the width given here replace the preset's, while its height of 800 stays. The
    // picture is 2:1 already, so nothing is cut off, and the width of 400 is the tighter limit:
    // 400x200.
    EXPECT_EQ(Dimensions(over.out), (std::vector<std::string>{"2000x1000 -> 400x200"}));
    // A preset over a preset: the saved one holds both.
    const auto stacked = RunBatch({"convert", "--preset", "Square 800", "--save-preset",
                                   "Square 800 turned", "--rotate", "90"});
    ASSERT_EQ(stacked.exitCode, 0) << stacked.err;
    EXPECT_NE(ReadFile(PresetsFile()).find("[Square 800 turned]\nConvert_Width_x=1\n"),
              std::string::npos);
    // The section of "Square 800" was compared in full above and has no rotation, so this line can
    // only come from the new preset.
    EXPECT_NE(ReadFile(PresetsFile()).find("Convert_Rotate=90\n"), std::string::npos);
}

TEST_F(BatchPresets, AShippedPresetWorksUntilTheUserSavesOneByItsName) {
    WriteTestImage(photos.Path("tall.jpg"), "jpeg", {.width = 1000, .height = 3000});
    const auto shipped = RunBatch({"convert", "--json", "--preset", "Web 1600 px", photos.Root()});
    // The longer side is brought to 1600: 1000 * 1600 / 3000 = 533.
    EXPECT_EQ(Dimensions(shipped.out), (std::vector<std::string>{"1000x3000 -> 533x1600"}));
    const auto print =
        RunBatch({"convert", "--json", "--preset", "Print 4:5 300 DPI", photos.Root()});
    // At a ratio of 4:5 the full width of 1000 allows a height of 1250. The rest is cropped and
    // the picture is not scaled.
    EXPECT_EQ(Dimensions(print.out), (std::vector<std::string>{"1000x3000 -> 1000x1250"}));
    // From here the name stands for the user's preset, which limits the height to 300: a tenth of
    // 3000, so the width becomes 100.
    ASSERT_EQ(RunBatch({"convert", "--save-preset", "Web 1600 px", "--height", "300"}).exitCode, 0);
    const auto own = RunBatch({"convert", "--json", "--preset", "Web 1600 px", photos.Root()});
    EXPECT_EQ(Dimensions(own.out), (std::vector<std::string>{"1000x3000 -> 100x300"}));
}

TEST_F(BatchPresets, ABrokenPresetsFileIsNamedAndKept) {
    WriteTestImage(photos.Path("a.jpg"), "jpeg", {});
    const std::string broken = "[Mine]\nConvert_Width 100\n";
    std::filesystem::create_directories(config.Path("sorvane"));
    WriteFile(PresetsFile(), broken);
    const std::string problem = "sorvane-batch: The presets file " + PresetsFile() +
                                " is not used, line 2: neither \"[name]\" nor \"Key=value\"; it "
                                "is left as it is until it is mended";
    // The preset asked for is a shipped one, yet the run is refused: the user may have saved a
    // preset by the same name, and a file that cannot be read cannot rule that out.
    const auto used = RunBatch({"convert", "--preset", "Web 1600 px", photos.Root()});
    EXPECT_EQ(used.exitCode, 2);
    EXPECT_TRUE(used.err.starts_with(problem + "\n")) << used.err;
    // Saving is refused as well, since writing the file anew would lose what the user has in it.
    const auto saved = RunBatch({"convert", "--save-preset", "Other", "--width", "10"});
    EXPECT_EQ(saved.exitCode, 2);
    EXPECT_TRUE(saved.err.starts_with(problem + "\n")) << saved.err;
    const auto listed = RunBatch({"convert", "--list-presets"});
    // Listing still prints the shipped presets, but the exit code of 1 tells that the list is not
    // complete.
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(listed.out, "Web 1600 px\nPrint 4:5 300 DPI\nEmail 1024 px\n");
    EXPECT_EQ(ReadFile(PresetsFile()), broken);
    // Without --preset the file is not needed.
    EXPECT_EQ(RunBatch({"convert", photos.Root()}).exitCode, 0);
}

TEST_F(BatchPresets, AnUnknownPresetOrAMissingFolderIsRefused) {
    // No presets file exists in this test, which is no error in itself: the name is simply not
    // found.
    const auto unknown = RunBatch({"convert", "--preset", "Nope", photos.Root()});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.starts_with(
        "sorvane-batch: no preset is named 'Nope' (--list-presets lists them)\n"))
        << unknown.err;
    const auto folderless = RunBatch({"convert", "--preset", "Web 1600 px"});
    EXPECT_EQ(folderless.exitCode, 2);
    EXPECT_TRUE(folderless.err.starts_with("sorvane-batch: convert needs FOLDER\n"))
        << folderless.err;
}

} // namespace
} // namespace sorvane
