// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "settings/preset_book.h"
#include "support/test_images.h"
#include "ui/convert_options_dialog.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace sorvane::ui {
namespace {

using testing::ReadFile;
using testing::TempTree;

// Tests how the Convert options dialog and its presets work with the main window, the settings,
// the presets file and the batch command. Each test presses "Options..." through PressOptions,
// whose callback acts in the dialog while the click is still running, and then looks at the window
// or the files. The presets live under a temporary configuration folder, which SetUp puts in place
// before the base fixture starts. That folder is how a preset saved in the window comes to be
// found by a batch run.
class ConvertPresetsTest : public WindowTest {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", config.Root().c_str(), 1);
        WindowTest::SetUp();
        SelectMode(JobMode::Convert);
    }

    // Presses "Options..."; answer plays the user in the dialog and says whether OK was pressed.
    void PressOptions(const std::function<bool(ConvertOptionsDialog&)>& answer) {
        dialog->runConvertOptions = answer;
        Button(kOptions)->click();
    }

    // Looks a preset up by its bare name, held as item data, because the visible text can carry "
    // (yours)". An unknown name gives index -1, which clears the selection.
    static void Choose(ConvertOptionsDialog& options, const QString& name) {
        options.PresetList()->setCurrentIndex(options.PresetList()->findData(name));
    }

    std::string PresetsFile() const { return config.Path("sorvane/presets.txt"); }

    TempTree config;
};

TEST_F(ConvertPresetsTest, APresetSavedInTheWindowIsUsedBySorvaneBatch) {
    // The window's own boxes belong to a preset as much as the dialog's choices.
    Check(kWidthBox)->setChecked(true);
    // Typed before the dialog opens, so the 600 can reach the preset only from the window's own
    // box.
    Edit(kWidth)->setText("600");
    PressOptions([](ConvertOptionsDialog& options) {
        options.CropList()->setEditText("1:1");
        options.SharpenBox()->setChecked(true);
        // Set so that the exact comparison below shows the output folder being left out of the
        // saved section.
        options.OutputBox()->setText("/not/in/a/preset");
        // Stands in for the name prompt. The spaces around the name must be gone from both the
        // list and the file.
        options.askPresetName = [] { return QString("  Squares  "); };
        options.SavePresetButton()->click();
        EXPECT_EQ(options.PresetList()->currentText(), "Squares (yours)");
        EXPECT_TRUE(options.DeletePresetButton()->isEnabled());
        return false; // a saved preset stays saved whatever the dialog's end
    });
    // Compares from the first section header on, so text ahead of it is free to change. Only the
    // values set above appear in the section.
    EXPECT_EQ(ReadFile(PresetsFile()).substr(ReadFile(PresetsFile()).find("\n[")),
              "\n[Squares]\nConvert_Width_x=1\nConvert_Width=600\nConvert_Crop=1:1\n"
              "Convert_Sharpen=1\n");

    const TempTree photos;
    testing::WriteTestImage(photos.Path("wide.png"), "png", {.width = 1200, .height = 800});
    // The batch run gets nothing but the preset's name, so size, crop and sharpening have to come
    // from the file.
    const auto batch =
        testing::RunBatch({"convert", "--json", "--preset", "Squares", photos.Root()});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    // Only the first output line is parsed as the row.
    const auto row = nlohmann::json::parse(batch.out.substr(0, batch.out.find('\n')));
    // The 1:1 crop takes 1200x800 to 800x800, and width 600 then gives 600x600. Without the crop
    // it would be 600x400.
    EXPECT_EQ(row["cells"][2], "1200x800 -> 600x600");
}

TEST_F(ConvertPresetsTest, AChosenPresetSetsTheDialogAndTheWindowsBoxes) {
    PressOptions([](ConvertOptionsDialog& options) {
        EXPECT_EQ(options.PresetList()->count(), 3);
        // No preset is selected when the dialog opens, so choosing one is always a change of
        // index.
        EXPECT_EQ(options.PresetList()->currentIndex(), -1);
        options.OutputBox()->setText("/srv/out");
        options.RotateList()->setCurrentIndex(1);
        Choose(options, "Print 4:5 300 DPI");
        EXPECT_EQ(options.CropList()->currentText(), "4:5");
        EXPECT_TRUE(options.KeepMetadataBox()->isChecked());
        EXPECT_EQ(options.RotateList()->currentIndex(), 0);      // the preset's, not left over
        EXPECT_EQ(options.OutputBox()->text(), "/srv/out");      // where to is no preset's business
        EXPECT_FALSE(options.DeletePresetButton()->isEnabled()); // a shipped one
        // A second choice before OK has to replace the first one whole: the empty Convert_Crop
        // checked below shows that 4:5 did not linger.
        Choose(options, "Web 1600 px");
        return true;
    });
    EXPECT_TRUE(Check(kWidthBox)->isChecked());
    EXPECT_EQ(Edit(kWidth)->text(), "1600");
    EXPECT_EQ(Edit(kDpi)->text(), "72");
    EXPECT_EQ(app.settings.Convert_Crop, "");
    EXPECT_EQ(app.settings.Convert_Sharpen, 1);
    EXPECT_EQ(app.settings.Convert_Output, "/srv/out");

    // Saved under a shipped name it replaces that one until deleted.
    PressOptions([](ConvertOptionsDialog& options) {
        options.askPresetName = [] { return QString("Web 1600 px"); };
        options.RotateList()->setCurrentIndex(2);
        options.SavePresetButton()->click();
        // Still three entries, as the saved preset takes the place of the shipped one instead of
        // joining it.
        EXPECT_EQ(options.PresetList()->count(), 3);
        EXPECT_EQ(options.PresetList()->currentText(), "Web 1600 px (yours)");
        options.DeletePresetButton()->click();
        EXPECT_EQ(options.PresetList()->currentIndex(), -1);
        Choose(options, "Web 1600 px");
        // Rotation 2 went with the deleted preset, and the shipped one brings back 0.
        EXPECT_EQ(options.RotateList()->currentIndex(), 0);
        return true;
    });
    // All() counts the shipped presets too, so three means that none of the user's is left in the
    // file.
    EXPECT_EQ(PresetBook::Load(PresetsFile()).All().size(), 3u);
}

TEST_F(ConvertPresetsTest, ABrokenPresetsFileIsShownAndLeftAsItIs) {
    std::filesystem::create_directories(config.Path("sorvane"));
    const std::string broken = "[Mine]\nConvert_Crop=1:1\nConvert_Crop_Focus=centre\n";
    testing::WriteFile(PresetsFile(), broken);
    PressOptions([&](ConvertOptionsDialog& options) {
        // isVisibleTo asks whether the label would show along with its dialog, so it works even if
        // the dialog itself is not on screen.
        EXPECT_TRUE(options.PresetProblem()->isVisibleTo(&options));
        EXPECT_TRUE(options.PresetProblem()->text().contains(
            "line 3: Convert_Crop_Focus takes a whole number"))
            << options.PresetProblem()->text().toStdString();
        // With saving off, the dialog cannot write over a file it failed to read.
        EXPECT_FALSE(options.SavePresetButton()->isEnabled());
        EXPECT_EQ(options.PresetList()->count(), 3); // the shipped ones still serve
        Choose(options, "Email 1024 px");
        return true;
    });
    EXPECT_EQ(Edit(kWidth)->text(), "1024");
    EXPECT_EQ(ReadFile(PresetsFile()), broken);
}

} // namespace
} // namespace sorvane::ui
