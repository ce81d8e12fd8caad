// SPDX-License-Identifier: GPL-3.0-or-later
#include "opened_files.h"
#include "window_fixture.h"

#include <QKeyEvent>
#include <QTest>
#include <QTreeView>
#include <set>

namespace sorvane::ui {
namespace {

using testing::TempTree;

class TrustWindowTest : public WindowTest {
protected:
    void RenameLowerCase(const TempTree& tree, bool testRun) {
        SelectMode(JobMode::Rename);
        Check(kLowerCase)->setChecked(true);
        Check(kTestRun)->setChecked(testRun);
        app.testRun = testRun ? 1 : 0;
        Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
        Button(kAction)->click();
        WaitForJob();
    }
};

TEST_F(TrustWindowTest, RealRenameAndConvertAskFirstAndCancelChangesNothing) {
    TempTree tree{{{"A.TXT", 1}, {"B.TXT", 1}}};
    RenameLowerCase(tree, true);
    EXPECT_TRUE(questions.empty()); // a test run asks nothing

    answer = false;
    RenameLowerCase(tree, false);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].toStdString(),
              "Rename the files in " + tree.Root() + "? The last test run listed 2 files.");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(list.Light(0), StatusLight::Yellow); // the test run's rows stay

    answer = true;
    RenameLowerCase(tree, false);
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));

    SelectMode(JobMode::Convert);
    Check(kSubfolders)->setChecked(true);
    app.settings.All_Subfolders = 1;
    answer = false;
    Button(kAction)->click();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2].toStdString(), "Convert and replace the images in " + tree.Root() +
                                              " and its subfolders? The originals cannot be "
                                              "restored.");
    EXPECT_FALSE(worker.Busy());

    SelectMode(JobMode::Find);
    RunFind(tree.Root());
    EXPECT_EQ(questions.size(), 3u); // Find asks nothing
}

TEST_F(TrustWindowTest, EnterOnTheListOpensTheFileAndStartsNoJob) {
    TempTree tree{{{"A.TXT", 1}}};
    RenameLowerCase(tree, true);
    answer = true;
    Check(kTestRun)->setChecked(false);
    app.testRun = 0;
    QTreeView* view = dialog->ListView();
    view->setCurrentIndex(dialog->Model()->index(0, 0));
    view->setFocus();
    OpenedFiles opened;
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened.paths, std::vector<std::string>{tree.Path("A.TXT")});
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(worker.Busy());
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT"}));
}

TEST_F(TrustWindowTest, RedRowSaysWhyInItsTooltipAndTheStatusCountsIt) {
    TempTree tree{{{"Photo.JPG", 1}, {"photo.jpg", 1}, {"Z.TXT", 1}}};
    RenameLowerCase(tree, true);
    EXPECT_EQ(Status(), "Completed - 2 files - 1 failed");
    const QModelIndex red = dialog->Model()->index(0, 0);
    EXPECT_EQ(red.data(Qt::ToolTipRole).toString(),
              "Photo.JPG\nA file named photo.jpg is already there");
    EXPECT_EQ(dialog->Model()->index(1, 0).data(Qt::ToolTipRole).toString(), "Z.TXT");
}

TEST_F(TrustWindowTest, UndoRenameGivesTheLastRunItsOldNamesAlsoAfterARestart) {
    TempTree tree{{{"A.TXT", 1}, {"B.TXT", 1}}};
    RenameLowerCase(tree, false);
    ASSERT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));

    Open(); // a new window, as after a restart
    SelectMode(JobMode::Find);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->ListView()->setFocus();
    QTest::keyClick(dialog->ListView(), Qt::Key_Z, Qt::ControlModifier);
    WaitForJob();
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(Combo(kModeList)->currentIndex(), static_cast<int>(JobMode::Rename));
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Light(0), StatusLight::Green);
    EXPECT_EQ(list.Cell(0, 0), tree.Path("b.txt")); // newest first
    EXPECT_EQ(Status(), "Completed - 2 files");
}

} // namespace
} // namespace sorvane::ui
