// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QTest>
#include <QTreeView>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Checks how a job starts, stops and reports in the window, and how the list is sorted around it.
// Tests fill the boxes, press the action button or call RunFind, and use WaitForJob before reading
// final results; StatusTick carries option boxes to the settings and the job's state to the status
// line. ManyFiles builds trees big enough that a search is still running when a test looks at it.
// It spreads empty files over 50 folders, so file 51 is d1/f51, and they are found only with
// subfolders on.
std::vector<TempTree::File> ManyFiles(int count) {
    std::vector<TempTree::File> files;
    for (int i = 0; i < count; ++i)
        files.push_back({"d" + std::to_string(i % 50) + "/f" + std::to_string(i), 0});
    return files;
}

// A job that cannot start says why, keeps the list as it was and adds nothing to the recent
// folders.
TEST_F(WindowTest, AJobThatCannotStartSaysWhyAndChangesNothing) {
    const TempTree tree{{{"a.txt", 1}}};
    // Nothing creates this path under the fresh temporary root, so it is certain not to exist.
    const std::string missing = tree.Root() + "/gone";
    struct Case {
        JobMode mode;
        std::string folder;
        QString address;
        QString status;
    };
    const Case cases[] = {
        {JobMode::Find, "", "", "Type the folder to look in first"},
        {JobMode::Rename, missing, "", QString::fromStdString("Cannot read the folder " + missing)},
        {JobMode::Download, tree.Root(), "", "Type the address to download in the URL box first"},
        {JobMode::Download, "", "http://127.0.0.1/a.jpg", "Type the folder to save to first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        SelectMode(c.mode);
        // Each case starts from one known row, so a count of 1 afterwards means that the refused
        // start neither emptied the list nor added to it.
        list.Clear();
        list.AppendRow(Row::FromCells({"old", "", "", "", "", "", "", "", "", ""}));
        Edit(kFolder)->setText(QString::fromStdString(c.folder));
        Edit(kAddress)->setText(c.address);
        Button(kAction)->click();
        EXPECT_FALSE(worker.Busy());
        EXPECT_EQ(list.RowCount(), 1);
        EXPECT_EQ(Status(), c.status);
        dialog->StatusTick(); // the reason stays until a job starts
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(Combo(kModeList)->isEnabled());
        // The top entry is still empty although some cases had a folder in the box: a folder is
        // remembered only when its job starts.
        EXPECT_EQ(app.settings.Recent_Folder[0], "");
    }
}

TEST_F(WindowTest, FolderGetsItsSlashAndTheJobListsTheFiles) {
    TempTree tree{{{"b.jpg", 2048}, {"a.txt", 1}, {"sub/c.jpg", 1}}};
    // The filter leaves out a.txt, and sub/c.jpg is not reached without subfolders, so one file
    // remains.
    Edit(kFilter)->setText("jpg");
    RunFind(tree.Root());
    // Root has no closing slash and JobFolder has one; both the box and the job must end up with
    // the second form.
    EXPECT_EQ(Edit(kFolder)->text().toStdString(), tree.JobFolder());
    const auto& job = std::get<FindParameters>(worker.Parameters());
    EXPECT_EQ(job.search.folder, tree.JobFolder());
    EXPECT_EQ(job.search.filter, "jpg");
    EXPECT_EQ(Status(), "Completed - 1 file");
    ASSERT_EQ(dialog->Model()->rowCount(), 1);
    const QModelIndex first = dialog->Model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), "b.jpg");
    EXPECT_FALSE(first.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(dialog->Model()->index(0, 1).data().toString(), "3");

    // The same folder with subfolders, now that the box is shown.
    SelectMode(JobMode::Find);
    dialog->StatusTick();
    Check(kSubfolders)->setChecked(true);
    // The tick box reaches the settings only with a tick made before the job starts.
    dialog->StatusTick();
    RunFind(tree.JobFolder());
    EXPECT_EQ(Edit(kFolder)->text().toStdString(), tree.JobFolder());
    EXPECT_EQ(Status(), "Completed - 2 files");
    // A file below the searched folder is listed with its subfolder in the name.
    EXPECT_EQ(dialog->Model()->index(1, 0).data().toString(), "../sub/c.jpg");
}

TEST_F(WindowTest, StatusLineFollowsTheJob) {
    TempTree tree(ManyFiles(20000));
    SelectMode(JobMode::Find);
    Check(kSubfolders)->setChecked(true);
    dialog->StatusTick();
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    ASSERT_TRUE(worker.Running()); // 20,000 files take far longer than the next lines
    EXPECT_EQ(Caption(), "Stop");
    // Option boxes are locked while the job runs and come back as soon as it is stopped.
    EXPECT_FALSE(Check(kSubfolders)->isEnabled());
    dialog->StatusTick();
    EXPECT_EQ(Status(), "Searching...");
    Button(kAction)->click(); // Stop
    // The state changes within the click, while the worker may still be finishing, so rows are
    // counted only after WaitForJob.
    EXPECT_EQ(app.jobState, JobState::Interrupted);
    EXPECT_EQ(Caption(), "Find");
    EXPECT_TRUE(Check(kSubfolders)->isEnabled());
    WaitForJob();
    const int rows = list.RowCount();
    // How many rows were listed before the stop depends on timing. The expected text is therefore
    // built from the count, with its own wording for a single file.
    EXPECT_LT(rows, 20000);
    EXPECT_EQ(Status(), rows == 1 ? QString("Interrupted - 1 file")
                                  : QString("Interrupted - %1 files").arg(rows));
    EXPECT_TRUE(Button(kAction)->isEnabled());
}

TEST_F(WindowTest, ConvertSummaryCarriesTheSizes) {
    // No job runs here: the state and totals are set by hand. In MB they are 2048 / 1024 = 2.00
    // and 1536 / 1024 = 1.50.
    app.jobState = JobState::Completed;
    app.conversionTotals.oldKB = 2048;
    app.conversionTotals.newKB = 1536;
    SelectMode(JobMode::Convert);
    dialog->StatusTick();
    EXPECT_EQ(Status(), "Completed - 0 files (2.00 vs 1.50 MB)");
    // The totals are still set, but Find's summary must leave them out.
    SelectMode(JobMode::Find);
    dialog->StatusTick();
    EXPECT_EQ(Status(), "Completed - 0 files");
}

TEST_F(WindowTest, HeaderClicksRememberTheDirection) {
    // The sizes put the files in another order than the names do: a, c, b by size against a, b, c
    // by name. Each sort is thus told apart from the other.
    TempTree tree{{{"b.jpg", 5000}, {"a.jpg", 1}, {"c.jpg", 3000}}};
    RunFind(tree.Root());
    const auto names = [&] {
        std::vector<std::string> shown;
        for (int row = 0; row < list.RowCount(); ++row)
            shown.push_back(list.Cell(row, 0));
        return shown;
    };
    // One header click and what must hold after it. The steps build on each other, since the
    // direction depends on the header clicked before.
    struct Step {
        int header;
        bool ascending;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {1, true, {"a.jpg", "c.jpg", "b.jpg"}},  // size, by the hidden key
        {1, false, {"b.jpg", "c.jpg", "a.jpg"}}, // same header: reversed
        {1, true, {"a.jpg", "c.jpg", "b.jpg"}},
        {0, true, {"a.jpg", "b.jpg", "c.jpg"}}, // another header: ascending
        {4, true, {"a.jpg", "b.jpg", "c.jpg"}}, // no sort, but remembered
        {4, false, {"a.jpg", "b.jpg", "c.jpg"}},
    };
    for (const Step& step : steps) {
        dialog->OnHeaderClicked(step.header);
        EXPECT_EQ(dialog->SortAscending(), step.ascending) << step.header;
        EXPECT_EQ(dialog->LastSortColumn(), step.header);
        EXPECT_EQ(names(), step.order) << step.header;
    }
    // The selection moves with its row.
    dialog->ListView()->setCurrentIndex(dialog->Model()->index(0, 0));
    // The loop ended on header 4, so the first click here sorts upwards and the second reverses
    // it, taking a.jpg from row 0 to row 2.
    dialog->OnHeaderClicked(0);
    dialog->OnHeaderClicked(0); // descending: "a.jpg" goes last
    EXPECT_EQ(dialog->ListView()->currentIndex().row(), 2);
    EXPECT_EQ(dialog->ListView()->currentIndex().data().toString(), "a.jpg");
}

TEST_F(WindowTest, HeaderClicksAreIgnoredWhileAJobRuns) {
    TempTree tree(ManyFiles(20000));
    Check(kSubfolders)->setChecked(true);
    // A column is remembered first, so that the -1 after the start shows a reset and not just the
    // starting value.
    dialog->OnHeaderClicked(2);
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    // No tick comes between the check box and the click below, so the setting is written directly.
    app.settings.All_Subfolders = 1;
    Button(kAction)->click();
    EXPECT_EQ(dialog->LastSortColumn(), -1); // a start forgets the last column
    ASSERT_TRUE(worker.Running());
    dialog->OnHeaderClicked(1);
    EXPECT_EQ(dialog->LastSortColumn(), -1);
    // The ignored click must not turn the direction round either.
    EXPECT_TRUE(dialog->SortAscending());
    worker.Stop();
    // The job has to end before the tree it is reading is removed at the end of the test.
    WaitForJob();
}

TEST_F(WindowTest, EscapeKeepsTheWindowAndEnterStartsTheJob) {
    TempTree tree{{{"a.jpg", 1}}};
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Edit(kFolder)->setFocus();
    // Escape goes to the text box and then to the window itself, as the key could close the window
    // by either way.
    QTest::keyClick(Edit(kFolder), Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // Return in the folder box does what the action button does.
    QTest::keyClick(Edit(kFolder), Qt::Key_Return);
    WaitForJob();
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(Status(), "Completed - 1 file");
}

} // namespace
} // namespace sorvane::ui
