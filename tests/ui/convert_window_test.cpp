// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_images.h"
#include "window_fixture.h"

#include <QRegularExpression>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Runs Convert jobs from the main window and checks both what the boxes ask for and what the job
// does to a picture. The first test compares the parameters handed to the worker with the state of
// the boxes. The second runs one picture as a preview and then for real, reading the status line,
// the result row and the file after each run. Both wait for the job to end before they look at
// anything.
TEST_F(WindowTest, ConvertReadsTheBoxesAsTheButtonDoes) {
    struct Boxes {
        bool width, height, compression, dpi, sizeCheck;
        const char *widthText, *heightText, *compressionText, *dpiText;
        int dimension; // 0 "Dimensions (Exact)", 1 "Dimensions (Max)"
    };
    struct Expected {
        int width, height, compression, dpi, skipIfNotSmaller;
        bool exact;
    };
    // Unticked boxes ignore their text and give 0x0, compression 15 and 300 DPI. Ticked ones pass
    // their numbers on. A ticked box with empty text gives 0, not the default: the third case
    // expects compression 0, not 15.
    const std::pair<Boxes, Expected> cases[] = {
        {{false, false, false, false, false, "800", "600", "50", "72", 1},
         {0, 0, 15, 300, 0, false}},
        {{true, true, true, true, true, "800", "600", "50", "72", 0}, {800, 600, 50, 72, 1, true}},
        {{true, false, true, true, false, "", "", "", "0", 1}, {0, 0, 0, 0, 0, false}},
    };
    // Holds no pictures, so each job ends quickly and only its parameters matter.
    const TempTree tree;
    SelectMode(JobMode::Convert);
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    for (const auto& [boxes, expected] : cases) {
        // One window serves all the cases, so every box is set each time; otherwise a tick would
        // carry over from the case before.
        Check(kWidthBox)->setChecked(boxes.width);
        Check(kHeightBox)->setChecked(boxes.height);
        Check(kCompressionBox)->setChecked(boxes.compression);
        Check(kDpiBox)->setChecked(boxes.dpi);
        Check(kSizeCheck)->setChecked(boxes.sizeCheck);
        Edit(kWidth)->setText(boxes.widthText);
        Edit(kHeight)->setText(boxes.heightText);
        Edit(kCompression)->setText(boxes.compressionText);
        Edit(kDpi)->setText(boxes.dpiText);
        Combo(kDimensionList)->setCurrentIndex(boxes.dimension);
        Button(kAction)->click();
        WaitForJob();
        // Stops the test here if another kind of job was started, since std::get would throw on
        // it.
        ASSERT_TRUE(std::holds_alternative<ConvertParameters>(worker.Parameters()));
        const auto& job = std::get<ConvertParameters>(worker.Parameters());
        const EncodeSettings& encode = job.encode;
        EXPECT_EQ(job.search.folder, tree.JobFolder());
        // Compares all six values as one tuple, so a single wrong one fails the case.
        EXPECT_EQ(std::tie(encode.width, encode.height, encode.compression, encode.dpi,
                           job.skipIfNotSmaller, encode.exact),
                  std::tie(expected.width, expected.height, expected.compression, expected.dpi,
                           expected.skipIfNotSmaller, expected.exact));
    }
}

TEST_F(WindowTest, ConvertPreviewsThenConvertsWithTheSizesOnTheStatusLine) {
    const TempTree tree;
    testing::WriteTestImage(tree.Path("a.jpg"), "jpeg", {.width = 640, .height = 480});
    // Kept to prove that the preview leaves the file's bytes alone.
    const std::string original = testing::ReadFile(tree.Path("a.jpg"));
    SelectMode(JobMode::Convert);
    Check(kWidthBox)->setChecked(true);
    Edit(kWidth)->setText("320");
    Combo(kDimensionList)->setCurrentIndex(1);
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    // Matches the whole line, with two decimals and any padding, because the encoded sizes
    // themselves may vary.
    const QRegularExpression summary(R"(^Completed - 1 file \( *\d+\.\d\d vs +\d+\.\d\d KB\)$)");
    EXPECT_TRUE(summary.match(Status()).hasMatch()) << Status().toStdString();
    ResultModel* model = dialog->Model();
    ASSERT_EQ(model->rowCount(), 1);
    // Width 320 is half of 640, so the height follows to 240 although its box is not used.
    EXPECT_EQ(model->index(0, 2).data().toString(), "640x480 -> 320x240");
    EXPECT_EQ(list.Light(0), StatusLight::Yellow); // "Test run" is on at start
    EXPECT_EQ(testing::ReadFile(tree.Path("a.jpg")), original);

    // The click turns "Test run" off, so the same job now writes its result.
    Check(kTestRun)->click();
    Button(kAction)->click();
    WaitForJob();
    EXPECT_EQ(list.Light(0), StatusLight::Green);
    EXPECT_TRUE(summary.match(Status()).hasMatch()) << Status().toStdString();
    // Read back from the disk, as the row would show the new size even in a preview.
    EXPECT_EQ(testing::ReadTestImage(tree.Path("a.jpg")).width, 320);
}

} // namespace
} // namespace sorvane::ui
