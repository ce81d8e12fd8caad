// SPDX-License-Identifier: GPL-3.0-or-later
#include "mnemonics.h"
#include "ui/convert_options_dialog.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Convert's options as the settings keep them.
struct StoredOptions {
    std::string output;
    int format = 0;
    int keepMetadata = 0, stripGps = 0, keepDates = 0, replaceOriginal = 0;
    int existing = 0;

    void Into(Settings& settings) const {
        settings.Convert_Output = output;
        settings.Convert_Format = format;
        settings.Convert_Keep_Metadata = keepMetadata;
        settings.Convert_Strip_GPS = stripGps;
        settings.Convert_Keep_Dates = keepDates;
        settings.Convert_Replace_Original = replaceOriginal;
        settings.Convert_Existing = existing;
    }
};

class ConvertOptionsTest : public WindowTest {
protected:
    // Presses "Options..." in Convert mode; answer plays the user in the dialog and says
    // whether OK was pressed.
    void PressOptions(std::function<bool(ConvertOptionsDialog&)> answer) {
        SelectMode(JobMode::Convert);
        bool shown = false;
        dialog->runConvertOptions = [&](ConvertOptionsDialog& options) {
            shown = true;
            return answer(options);
        };
        Button(kOptions)->click();
        EXPECT_TRUE(shown);
    }

    // The options a Convert test run of an empty folder is posted with.
    ConvertOptions PostedOptions() {
        const TempTree tree;
        SelectMode(JobMode::Convert);
        Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
        Button(kAction)->click();
        WaitForJob();
        return std::get<ConvertParameters>(worker.Parameters()).options;
    }
};

TEST_F(ConvertOptionsTest, TheButtonEndsItsRowAtTheFilterRightEdgeAsTheWindowGrows) {
    SelectMode(JobMode::Convert);
    const auto right = [&](int id) { return dialog->Control(id)->geometry().right(); };
    const auto middle = [&](int id) { return dialog->Control(id)->geometry().center().y(); };
    EXPECT_EQ(right(kOptions), right(kFilter));
    EXPECT_GT(dialog->Control(kOptions)->x(), right(kSizeCheck));
    dialog->resize(dialog->size() + QSize(300, 200));
    EXPECT_EQ(right(kOptions), right(kFilter));
    // In the row of the dimension list: the two stand on one middle line.
    EXPECT_NEAR(middle(kOptions), middle(kDimensionList), 1);
}

TEST_F(ConvertOptionsTest, TheActionsChosenInTheDialogReachTheJobAndStay) {
    EXPECT_EQ(PostedOptions().actions, ImageActions{}); // none by default, white background
    PressOptions([](ConvertOptionsDialog& options) {
        EXPECT_FALSE(options.CropFocusList()->isEnabled()); // no crop yet
        options.CropList()->setEditText("4:5");
        EXPECT_TRUE(options.CropFocusList()->isEnabled());
        options.CropFocusList()->setCurrentIndex(1);
        options.RotateList()->setCurrentIndex(3);
        options.FlipList()->setCurrentIndex(1);
        options.SharpenBox()->setChecked(true);
        options.BackgroundBox()->setText("#ff8000");
        return true;
    });
    const ImageActions expected{.cropWidth = 4,
                                .cropHeight = 5,
                                .cropFocus = CropFocus::Attention,
                                .rotate = 270,
                                .flip = Flip::Horizontal,
                                .sharpen = true,
                                .background = {255, 128, 0}};
    EXPECT_EQ(PostedOptions().actions, expected);
    EXPECT_EQ(app.settings.Convert_Crop, "4:5");
    EXPECT_EQ(app.settings.Convert_Rotate, 270);
    // Shown again as chosen.
    PressOptions([](ConvertOptionsDialog& options) {
        EXPECT_EQ(options.CropList()->currentText(), "4:5");
        EXPECT_EQ(options.RotateList()->currentIndex(), 3);
        EXPECT_EQ(options.BackgroundBox()->text(), "#ff8000");
        options.CropList()->setCurrentIndex(0); // "None"
        return true;
    });
    EXPECT_EQ(app.settings.Convert_Crop, "");
    EXPECT_EQ(PostedOptions().actions.cropWidth, 0);
}

TEST_F(ConvertOptionsTest, ACropBoxTypedInTheListReachesTheJob) {
    PressOptions([](ConvertOptionsDialog& options) {
        options.CropList()->lineEdit()->clear();
        QTest::keyClicks(options.CropList()->lineEdit(), "200x100+10+20");
        EXPECT_EQ(options.CropList()->currentText(), "200x100+10+20");
        EXPECT_FALSE(options.CropFocusList()->isEnabled()); // a box has no focus to choose
        return true;
    });
    EXPECT_EQ(app.settings.Convert_Crop, "200x100+10+20");
    const ImageActions actions = PostedOptions().actions;
    EXPECT_EQ(actions.cropBox, (CropBox{10, 20, 200, 100}));
    EXPECT_EQ(actions.cropWidth, 0);
}

TEST_F(ConvertOptionsTest, TheWatermarkChosenInTheDialogReachesTheJobAndStays) {
    EXPECT_FALSE(PostedOptions().actions.watermark.Present());
    PressOptions([](ConvertOptionsDialog& options) {
        const WatermarkControls& boxes = options.WatermarkBoxes();
        EXPECT_EQ(boxes.PositionList()->currentText(), "Bottom right");
        EXPECT_EQ(boxes.OpacityBox()->value(), 50);
        EXPECT_EQ(boxes.SizeBox()->value(), 20);
        boxes.TextBox()->setText("(c) Ana");
        boxes.ImageBox()->setText("/pictures/logo.png");
        boxes.PositionList()->setCurrentIndex(0);
        boxes.OpacityBox()->setValue(80);
        boxes.SizeBox()->setValue(35);
        boxes.FontBox()->setText("DejaVu Serif");
        boxes.ColourBox()->setText("black");
        return true;
    });
    const Watermark expected{.text = "(c) Ana",
                             .imagePath = "/pictures/logo.png",
                             .place = Place::TopLeft,
                             .opacity = 80,
                             .size = 35,
                             .font = "DejaVu Serif",
                             .colour = {0, 0, 0}};
    EXPECT_EQ(PostedOptions().actions.watermark, expected);
    EXPECT_EQ(app.settings.Convert_Watermark_Position, 0);
    PressOptions([](ConvertOptionsDialog& options) {
        EXPECT_EQ(options.WatermarkBoxes().TextBox()->text(), "(c) Ana");
        EXPECT_EQ(options.WatermarkBoxes().PositionList()->currentText(), "Top left");
        EXPECT_EQ(options.WatermarkBoxes().SizeBox()->value(), 35);
        return false;
    });
}

TEST_F(ConvertOptionsTest, TheDialogShowsTheSettingsAndOnlyOkWritesTheChangesBack) {
    const StoredOptions before{"/data/small", 3, 1, 0, 1, 0, 2};
    before.Into(app.settings);
    Settings expected = app.settings;
    const auto change = [](ConvertOptionsDialog& options) {
        options.OutputBox()->clear();
        options.FormatList()->setCurrentIndex(6);
        options.KeepMetadataBox()->setChecked(false);
        options.StripGpsBox()->setChecked(true);
        options.KeepDatesBox()->setChecked(false);
        options.ReplaceOriginalBox()->setChecked(true);
        options.ExistingList()->setCurrentIndex(1);
    };
    PressOptions([&](ConvertOptionsDialog& options) {
        EXPECT_EQ(options.OutputBox()->text(), "/data/small");
        EXPECT_EQ(options.FormatList()->currentText(), "TIFF");
        EXPECT_TRUE(options.KeepMetadataBox()->isChecked());
        EXPECT_FALSE(options.StripGpsBox()->isChecked());
        EXPECT_TRUE(options.KeepDatesBox()->isChecked());
        EXPECT_FALSE(options.ReplaceOriginalBox()->isChecked());
        EXPECT_EQ(options.ExistingList()->currentText(), "Keep it and write \"name (2).ext\"");
        change(options);
        return false; // Cancel
    });
    EXPECT_EQ(app.settings, expected);

    PressOptions([&](ConvertOptionsDialog& options) {
        change(options);
        return true;
    });
    StoredOptions{"", 6, 0, 1, 0, 1, 1}.Into(expected);
    EXPECT_EQ(app.settings, expected);

    // What OK wrote comes back the next time, even the ticks of boxes shown disabled.
    PressOptions([&](ConvertOptionsDialog& options) {
        EXPECT_EQ(options.FormatList()->currentText(), "WebP");
        EXPECT_TRUE(options.StripGpsBox()->isChecked());
        EXPECT_FALSE(options.StripGpsBox()->isEnabled());
        EXPECT_TRUE(options.ReplaceOriginalBox()->isChecked());
        EXPECT_EQ(options.ExistingList()->currentText(), "Replace it");
        return true;
    });
    EXPECT_EQ(app.settings, expected);
}

TEST_F(ConvertOptionsTest, BoxesThatCannotApplyAreDisabled) {
    struct Case {
        StoredOptions stored;
        bool stripGpsEnabled, replaceOriginalEnabled;
    };
    const Case cases[] = {
        {{"", 0, 0}, false, false}, // the own format is written in place: nothing to remove
        {{"", 0, 1}, true, false},  // GPS removal needs the metadata kept
        {{"", 1, 0}, false, true},  // JPEG beside the original
        {{"/data/small", 7, 1}, true, false}, // an output folder keeps the originals
        {{"", 99, 0}, false, false},          // a format out of the table is the own one
    };
    for (const Case& c : cases) {
        Settings settings;
        c.stored.Into(settings);
        ConvertOptionsDialog options;
        options.Fill(settings);
        EXPECT_EQ(options.StripGpsBox()->isEnabled(), c.stripGpsEnabled) << c.stored.format;
        EXPECT_EQ(options.ReplaceOriginalBox()->isEnabled(), c.replaceOriginalEnabled)
            << c.stored.format;
    }
    // The boxes follow what the user changes while the dialog is open.
    ConvertOptionsDialog options;
    options.Fill(Settings{});
    options.FormatList()->setCurrentIndex(2);
    EXPECT_TRUE(options.ReplaceOriginalBox()->isEnabled());
    QTest::keyClicks(options.OutputBox(), "/x");
    EXPECT_FALSE(options.ReplaceOriginalBox()->isEnabled());
    options.OutputBox()->clear();
    EXPECT_TRUE(options.ReplaceOriginalBox()->isEnabled());
    options.KeepMetadataBox()->click();
    EXPECT_TRUE(options.StripGpsBox()->isEnabled());
}

TEST_F(ConvertOptionsTest, ConvertPostsTheOptionsTheSettingsHold) {
    using F = OutputFormat;
    using E = ExistingFile;
    constexpr bool o = true, _ = false;
    // Stored: output folder, format index, keep metadata, strip GPS, keep dates, replace original.
    // Posted: output folder, format, replace original, keep metadata, strip GPS, keep dates, lossy.
    const std::pair<StoredOptions, ConvertOptions> cases[] = {
        {{}, {}},
        // An output folder keeps the originals.
        {{"/data/small", 2, 1, 1, 1, 1}, {"/data/small", F::Png, _, o, o, o, _}},
        // Without the metadata there is no GPS position to remove.
        {{"", 6, 0, 1, 0, 1}, {"", F::Webp, o, _, _, _, _}},
        // In its own format the new image takes the original's place: none is left to remove.
        {{"", 0, 0, 0, 0, 1}, {}},
        // A format out of the table is the own one.
        {{"", 99, 1, 0, 0, 1}, {"", F::Same, _, o, _, _, _}},
        {{"", -1, 0, 0, 1, 0}, {"", F::Same, _, _, _, o, _}},
        // What becomes of a file under a new image's name; an index out of the list skips.
        {{"/data/small", 0, 0, 0, 0, 0, 1},
         {.outputFolder = "/data/small", .existing = E::Replace}},
        {{"", 1, 0, 0, 0, 0, 2}, {.format = F::Jpeg, .existing = E::Rename}},
        {{"", 1, 0, 0, 0, 0, 3}, {.format = F::Jpeg}},
    };
    for (const auto& [stored, expected] : cases) {
        stored.Into(app.settings);
        EXPECT_EQ(PostedOptions(), expected) << stored.output << " " << stored.format;
    }
    // Through the dialog, as the user sets them.
    StoredOptions{}.Into(app.settings);
    PressOptions([](ConvertOptionsDialog& options) {
        options.FormatList()->setCurrentIndex(7);
        options.KeepMetadataBox()->setChecked(true);
        options.StripGpsBox()->setChecked(true);
        return true;
    });
    EXPECT_EQ(PostedOptions(), (ConvertOptions{"", F::Avif, _, o, o, _, _}));
}

TEST_F(ConvertOptionsTest, ARealConvertIntoAnOutputFolderSaysTheOriginalsStay) {
    const TempTree tree;
    app.settings.Convert_Output = "/data/small/";
    SelectMode(JobMode::Convert);
    Check(kTestRun)->click();
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    answer = false;
    Button(kAction)->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].toStdString(), "Convert the images in " + tree.Root() +
                                              "? The new images go to /data/small and the "
                                              "originals stay as they are.");
    // Replacing the files already there is said too.
    app.settings.Convert_Existing = 1;
    Button(kAction)->click();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[1].endsWith(
        "stay as they are. Files already under the new images' names are replaced."))
        << questions[1].toStdString();
    EXPECT_FALSE(worker.Busy());
}

TEST_F(ConvertOptionsTest, EveryChoiceHasAMnemonicOfItsOwnAndAName) {
    ConvertOptionsDialog options;
    options.show();
    QApplication::setActiveWindow(&options);
    QStringList captions;
    for (QAbstractButton* button : options.findChildren<QAbstractButton*>()) {
        // The button box's OK and Cancel answer to Enter and Escape.
        if (qobject_cast<QDialogButtonBox*>(button->parent()) == nullptr)
            captions << button->text();
    }
    for (QLabel* label : options.findChildren<QLabel*>()) {
        if (label != options.PresetProblem()) // no caption: it says what is wrong with the file
            captions << label->text();
    }
    EXPECT_EQ(captions.size(), 24);
    ExpectMnemonicsOfTheirOwn(captions);
    EXPECT_EQ(options.OutputBox()->accessibleName(), "Save to");
    EXPECT_EQ(options.FormatList()->accessibleName(), "Format");
    EXPECT_EQ(options.ExistingList()->accessibleName(), "If a file is there");
    EXPECT_EQ(options.OutputBox()->placeholderText(), "Empty: replace the originals");
    // A label's mnemonic takes the focus to its box.
    const std::pair<Qt::Key, QWidget*> buddies[] = {
        {Qt::Key_S, options.OutputBox()},
        {Qt::Key_F, options.FormatList()},
        {Qt::Key_T, options.ExistingList()},
        {Qt::Key_C, options.CropList()},
        {Qt::Key_O, options.RotateList()},
        {Qt::Key_K, options.BackgroundBox()},
        {Qt::Key_W, options.WatermarkBoxes().TextBox()},
        {Qt::Key_Y, options.WatermarkBoxes().OpacityBox()},
        {Qt::Key_P, options.PresetList()}};
    for (const auto& [key, box] : buddies) {
        options.KeepDatesBox()->setFocus();
        QTest::keyClick(&options, key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), box) << key;
    }
}

} // namespace
} // namespace sorvane::ui
