// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QTest>

namespace sorvane::ui {
namespace {

using testing::TempTree;

class LivePreviewTest : public WindowTest {
protected:
    // Rename mode on tree, with a finished test run of it on screen.
    void PreviewOnScreen(const TempTree& tree) {
        SelectMode(JobMode::Rename);
        Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
        Button(kAction)->click();
        WaitForJob();
    }

    // Lets the window run until the list shows name as the new name of its first row.
    bool PreviewShows(const QString& name) {
        return QTest::qWaitFor([&] {
            dialog->StatusTick();
            return !worker.Busy() && list.RowCount() > 0 && list.Cell(0, 1) == name.toStdString();
        });
    }

    bool Stale() { return dialog->Model()->Stale(); }
};

TEST_F(LivePreviewTest, TypingInTheFindBoxUpdatesTheListWithoutTheActionButton) {
    const TempTree tree{{{"IMG_1.jpg", 1}}};
    PreviewOnScreen(tree);
    Check(kFindReplace)->click();
    QTest::keyClicks(Edit(kFindText), "IMG");
    QTest::keyClicks(Edit(kReplaceText), "photo");
    EXPECT_TRUE(dialog->PreviewPending());
    EXPECT_TRUE(Stale()); // until the new test run is on screen
    ASSERT_TRUE(PreviewShows("photo_1.jpg"));
    EXPECT_FALSE(Stale());
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"IMG_1.jpg"}));
}

TEST_F(LivePreviewTest, WithoutTestRunNothingStartsAndAStalePreviewIsSaidInTheQuestion) {
    const TempTree tree{{{"IMG_1.jpg", 1}}};
    PreviewOnScreen(tree);
    const std::string shown = list.Cell(0, 1);
    Check(kTestRun)->click(); // off: changes wait for the action button
    Check(kUpperCase)->click();
    EXPECT_FALSE(dialog->PreviewPending());
    EXPECT_FALSE(worker.Busy());
    EXPECT_EQ(list.Cell(0, 1), shown);
    EXPECT_TRUE(Stale());

    answer = false;
    Button(kAction)->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains("The preview does not match the options"))
        << questions[0].toStdString();
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"IMG_1.jpg"}));

    Check(kUpperCase)->click(); // back to the options of the preview on screen
    dialog->StatusTick();
    EXPECT_FALSE(Stale());
}

} // namespace
} // namespace sorvane::ui
