// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_images.h"
#include "ui/compare_pane.h"
#include "window_fixture.h"

#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Tests the pane that shows an image before and after its conversion. SetUp writes two images,
// turns the pane on in Convert mode, asks for a width of 100 and runs the job, so that a test
// starts with both files listed. A test then selects a row, and DrawnAfter waits for the result,
// as the images are drawn some time after the selection. Results are judged by pixel sizes and
// size labels, not by colours.
class ComparePaneTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        testing::WriteTestImage(tree.Path("a.png"), "png", {.width = 400, .height = 200});
        testing::WriteTestImage(tree.Path("b.jpg"), "jpeg", {.width = 300, .height = 600});
        SelectMode(JobMode::Convert);
        Check(kCompareBox)->click();
        Check(kWidthBox)->setChecked(true);
        Edit(kWidth)->setText("100");
        Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
        Button(kAction)->click();
        WaitForJob();
    }

    ComparePane* Pane() { return static_cast<ComparePane*>(dialog->Control(kComparePane)); }

    void SelectRow(int row) {
        QTreeView* view = dialog->ListView();
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
    }

    // The size of the "after" image once it is drawn.
    QSize DrawnAfter() {
        // An image counts as drawn once its pixmap is not null, so a second call relies on the
        // pane having dropped the old one when the row or the options changed.
        const auto drawn = [&] { return !Pane()->AfterImage()->pixmap().isNull(); };
        EXPECT_TRUE(QTest::qWaitFor(drawn, 30000));
        return Pane()->AfterImage()->pixmap().size();
    }

    TempTree tree;
};

TEST_F(ComparePaneTest, TheSelectedRowShowsBeforeAndAfterWithBothSizes) {
    ASSERT_TRUE(Shown(kComparePane));
    EXPECT_TRUE(Pane()->BeforeImage()->pixmap().isNull()); // no row selected yet
    SelectRow(0);
    // 400x200 brought to a width of 100 keeps its shape and becomes 100x50.
    EXPECT_EQ(DrawnAfter(), QSize(100, 50));
    EXPECT_EQ(Pane()->BeforeImage()->pixmap().size(), QSize(ComparePane::kSide, 120));
    EXPECT_TRUE(Pane()->BeforeSize()->text().startsWith("400x200, "))
        << Pane()->BeforeSize()->text().toStdString();
    EXPECT_TRUE(Pane()->BeforeSize()->text().endsWith(" KB"));
    EXPECT_TRUE(Pane()->AfterSize()->text().startsWith("100x50, "));
    EXPECT_TRUE(Pane()->AfterSize()->text().endsWith(" KB"));

    // The actions of the options are drawn too: a quarter turn stands the image up.
    app.settings.Convert_Rotate = 90;
    dialog->StatusTick();
    // The width applies before the turn: 400x200 becomes 100x50, then 50x100. Turned first, it
    // would end as 100x200.
    EXPECT_EQ(DrawnAfter(), QSize(50, 100));
}

TEST_F(ComparePaneTest, ImagesForARowNoLongerSelectedAreDropped) {
    SelectRow(0);
    SelectRow(1); // before the first row's images can have come
    // 300x600 at a width of 100 gives 100x200; the first row's late result would show as 100x50.
    EXPECT_EQ(DrawnAfter(), QSize(100, 200));
    EXPECT_EQ(Pane()->BeforeImage()->pixmap().size(), QSize(120, ComparePane::kSide));
    EXPECT_TRUE(Pane()->BeforeSize()->text().startsWith("300x600, "));
}

TEST_F(ComparePaneTest, TheBoxHidesThePaneAndTheChoiceIsKept) {
    ASSERT_TRUE(Shown(kComparePane));
    EXPECT_EQ(app.settings.Window_Before_After, 1);
    // SetUp has ticked the box, so this click clears it.
    Check(kCompareBox)->click();
    EXPECT_FALSE(Shown(kComparePane));
    EXPECT_EQ(app.settings.Window_Before_After, 0);
    SelectMode(JobMode::Find);
    SelectMode(JobMode::Convert);
    EXPECT_FALSE(Shown(kComparePane));
    // The old window goes before a new one opens, so the choice can only come back through the
    // settings.
    dialog.reset();
    Open();
    SelectMode(JobMode::Convert);
    EXPECT_FALSE(Check(kCompareBox)->isChecked());
    EXPECT_FALSE(Shown(kComparePane));
    Check(kCompareBox)->click();
    EXPECT_TRUE(Shown(kComparePane));
    SelectMode(JobMode::Rename); // Convert's alone
    EXPECT_FALSE(Shown(kComparePane));
    EXPECT_FALSE(Shown(kCompareBox));
}

} // namespace
} // namespace sorvane::ui
