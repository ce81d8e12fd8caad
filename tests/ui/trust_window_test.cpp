// SPDX-License-Identifier: GPL-3.0-or-later
#include "opened_files.h"
#include "ui/undo_history_dialog.h"
#include "window_fixture.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <set>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Drives the real window through renames, a conversion, undo and redo, then checks the questions
// asked, the names on disk, and the rows and status shown. Each test builds a temporary tree,
// clicks the action button or presses a key, and waits for the worker before it looks at results.
// The window's confirmation goes to a hook that records the question and returns the current
// answer, so the answer must be set before the click. Recorded questions add up through a test, so
// later checks count the earlier ones too.
class TrustWindowTest : public WindowTest {
protected:
    void RenameLowerCase(const TempTree& tree, bool testRun) {
        SelectMode(JobMode::Rename);
        Check(kLowerCase)->setChecked(true);
        Check(kTestRun)->setChecked(testRun);
        // The check box and the state are set together, so the job gets the same choice whichever
        // of them it is read from.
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
    // Still one, as the test run added none. Its two rows supply the "2 files" in the text.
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
    // The refused rename, the accepted rename and this conversion make three.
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
    // With the test run off and a yes ready, a Return that reached the action button would ask and
    // really rename A.TXT. No question, an idle worker and the unchanged name together show that
    // it did not.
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
    // Lower-casing Photo.JPG gives photo.jpg, which is taken. The existing photo.jpg needs no
    // change and gets no row, so Z.TXT is row 1 and the status counts two files, the failed one
    // included.
    TempTree tree{{{"Photo.JPG", 1}, {"photo.jpg", 1}, {"Z.TXT", 1}}};
    RenameLowerCase(tree, true);
    EXPECT_EQ(Status(), "Completed - 2 files - 1 failed");
    const QModelIndex red = dialog->Model()->index(0, 0);
    EXPECT_EQ(red.data(Qt::ToolTipRole).toString(),
              "Photo.JPG\nA file named photo.jpg is already there");
    EXPECT_EQ(dialog->Model()->index(1, 0).data(Qt::ToolTipRole).toString(), "Z.TXT");
    // The reasons have a column of their own, after the list's, once a row has one.
    ResultModel* model = dialog->Model();
    // Columns count from zero, so the number of the list's own columns is also the index of the
    // reason column after them.
    const int reasons = model->ListColumnCount();
    ASSERT_EQ(model->columnCount(), reasons + 1);
    EXPECT_EQ(model->headerData(reasons, Qt::Horizontal, Qt::DisplayRole).toString(), "Reason");
    EXPECT_EQ(model->index(0, reasons).data().toString(),
              "A file named photo.jpg is already there");
    EXPECT_EQ(model->index(1, reasons).data().toString(), "");
    // A hidden header section has size 0, so this shows that the column can be seen.
    EXPECT_GT(dialog->ListView()->header()->sectionSize(reasons), 0);

    // The temporary tree lives until the end of this statement, and the helper waits for the job
    // before it returns.
    RenameLowerCase(TempTree{{{"a.txt", 1}}}, true); // a list without reasons has no such column
    EXPECT_EQ(model->columnCount(), model->ListColumnCount());
}

TEST_F(TrustWindowTest, UndoRenameGivesTheLastRunItsOldNamesAlsoAfterARestart) {
    TempTree tree{{{"A.TXT", 1}, {"B.TXT", 1}}};
    RenameLowerCase(tree, false);
    ASSERT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));

    Open(); // a new window, as after a restart
    // Starting from Find lets the later check show that the undo itself switches the window to
    // Rename.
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
    EXPECT_EQ(Status(), "Undo: Completed - 2 files");
}

class UndoWindowTest : public TrustWindowTest {
protected:
    void Key(Qt::KeyboardModifiers modifiers) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->ListView()->setFocus();
        QTest::keyClick(dialog->ListView(), Qt::Key_Z, modifiers);
        // An undo that is refused or not on offer starts no job, and then both the wait and its
        // status tick are skipped.
        if (worker.Busy())
            WaitForJob();
    }

    // The undo and redo questions name just the last part of the path: for /tmp/abc this gives
    // abc.
    static QString FolderName(const TempTree& tree) {
        return QString::fromStdString(tree.Root()).section('/', -1);
    }
};

// Ctrl+Z offers only a run made in the folder on screen, asks first, and an undo can be
// undone in turn with Ctrl+Shift+Z.
TEST_F(UndoWindowTest, UndoAsksKeepsToTheFolderOnScreenAndCanBeRedone) {
    const TempTree tree{{{"A.TXT", 1}, {"B.TXT", 1}}};
    const TempTree elsewhere{{{"C.TXT", 1}}};
    RenameLowerCase(tree, false);
    // Drops the question of the real rename, so the counts below start at zero.
    questions.clear();

    Edit(kFolder)->setText(QString::fromStdString(elsewhere.Root()));
    Key(Qt::ControlModifier);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Status(), "No rename in this folder to undo");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));

    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    answer = false;
    Key(Qt::ControlModifier);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Undo rename of 2 files in " + FolderName(tree) + "?");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));

    answer = true;
    Key(Qt::ControlModifier);
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(Status(), "Undo: Completed - 2 files");

    Key(Qt::ControlModifier | Qt::ShiftModifier);
    // The refused undo, the accepted undo and this redo.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2], "Redo rename of 2 files in " + FolderName(tree) + "?");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Status(), "Redo: Completed - 2 files");

    Key(Qt::ControlModifier); // the run stands as made again, and can be undone again
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT", "B.TXT"}));
}

// A run in another folder is undone from the history dialog, which lists it.
TEST_F(UndoWindowTest, TheHistoryDialogUndoesARunOfAnotherFolder) {
    const TempTree tree{{{"A.TXT", 1}}};
    const TempTree elsewhere{{{"C.TXT", 1}}};
    RenameLowerCase(tree, false);
    Edit(kFolder)->setText(QString::fromStdString(elsewhere.Root()));
    // Stands in for the user at the history dialog. It picks no row and just accepts, and the
    // question checked below names the run in the first row. Runs from elsewhere may be listed
    // too, hence at least one.
    dialog->runUndoHistory = [&](UndoHistoryDialog& history) {
        EXPECT_GE(history.Runs()->topLevelItemCount(), 1);
        EXPECT_EQ(history.Runs()->topLevelItem(0)->text(0).toStdString(), tree.Root());
        EXPECT_EQ(history.Runs()->topLevelItem(0)->text(2), "1");
        return true;
    };
    dialog->ShowUndoHistory();
    if (worker.Busy())
        WaitForJob();
    // The rename asked first, so the undo's question is the last one.
    EXPECT_EQ(questions.back(), "Undo rename of 1 file in " + FolderName(tree) + "?");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT"}));
}

} // namespace
} // namespace sorvane::ui
