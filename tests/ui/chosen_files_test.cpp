// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Tests jobs that work on picked files in place of a folder, driven through the window. The choice
// arrives by three ways: the command line, the menu of the result list, and a direct call of
// UseChosenFiles. Each test builds its tree from these files, waits for the job and compares the
// listed paths with the chosen ones. The folder box shows which source is in force, with a text
// such as "2 chosen files" for a choice.
const std::vector<TempTree::File> kFiles{
    {"p1.txt", 1}, {"p2.txt", 1}, {"p3.txt", 1}, {"p4.txt", 1}, {"sub/p5.txt", 1}};

// The paths in column 5 of every row, in the list's order.
std::vector<std::string> ListedPaths(ResultList& list) {
    std::vector<std::string> paths;
    for (int row = 0; row < list.RowCount(); ++row)
        paths.push_back(list.Cell(row, 5));
    return paths;
}

QAction* MenuEntry(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    // This marks the test as failed but does not stop it, and the caller gets null.
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    return nullptr;
}

// The old selection is cleared first, so that the given rows are the whole selection. Select
// without Clear then adds row after row, which allows rows that are not neighbours.
void SelectRows(QTreeView* view, std::initializer_list<int> rows) {
    view->selectionModel()->clearSelection();
    for (const int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TEST_F(WindowTest, StartedWithThreeFilesInRenameItListsAndRenamesOnlyThem) {
    TempTree tree(kFiles);
    Check(kFindReplace)->click();
    Edit(kFindText)->setText("p");
    Edit(kReplaceText)->setText("done-");
    // Neither sorted nor all from one folder: the list has to keep the order given, and a chosen
    // file in a subfolder has to be taken as well.
    const std::vector<std::string> chosen{tree.Path("p3.txt"), tree.Path("p1.txt"),
                                          tree.Path("sub/p5.txt")};
    dialog->OpenWith(ParseWindowArguments({"--rename", chosen[0], chosen[1], chosen[2]}));
    WaitForJob(); // the test run of the chosen files starts at once
    EXPECT_EQ(Caption(), "Rename");
    EXPECT_EQ(Edit(kFolder)->text(), "3 chosen files");
    for (const std::string& path : chosen)
        EXPECT_TRUE(Edit(kFolder)->toolTip().contains(QString::fromStdString(path)));
    EXPECT_EQ(ListedPaths(list), chosen);
    // Row 0 is p3.txt, the first one chosen, and replacing "p" with "done-" gives done-3.txt.
    EXPECT_EQ(dialog->Model()->index(0, 1).data().toString(), "done-3.txt");

    // The click turns the test run off, so the next job really renames, and asks first.
    Check(kTestRun)->click();
    Button(kAction)->click();
    WaitForJob();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].startsWith("Rename the 3 chosen files?"))
        << questions[0].toStdString();
    // p2.txt and p4.txt contain a "p" too, so they would have new names had the job taken the
    // whole folder. Names looks only in the root, which is why the file in sub is checked by
    // itself.
    EXPECT_EQ(tree.Names(),
              (std::set<std::string>{"done-1.txt", "p2.txt", "done-3.txt", "p4.txt", "sub"}));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("sub/done-5.txt")));
    // The folder setting is the one from before; the box's text never becomes a folder.
    EXPECT_NE(app.settings.All_Folder, "3 chosen files");
}

TEST_F(WindowTest, FindsSelectionGoesToRenameAndItsPathsToTheClipboardAndDrags) {
    TempTree tree(kFiles);
    Check(kUpperCase)->click(); // so that the test run in Rename has new names to show
    RunFind(tree.Root());
    // Four of the five files: sub/p5.txt is in a subfolder, which this search does not enter.
    ASSERT_EQ(list.RowCount(), 4);
    QTreeView* view = dialog->ListView();
    SelectRows(view, {1, 3});
    const std::string second = tree.Path("p2.txt");
    const std::string fourth = tree.Path("p4.txt");

    // Qt matches shortcuts against the active window and the focus, so both are set before the key
    // is sent.
    QApplication::setActiveWindow(dialog.get());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), second + "\n" + fourth);

    // Dragged out, the rows are the files themselves.
    std::unique_ptr<QMimeData> dragged(
        dialog->Model()->mimeData(view->selectionModel()->selectedIndexes()));
    ASSERT_NE(dragged, nullptr);
    // A selected row has an index for each of its columns, yet its file must come out once.
    EXPECT_EQ(dragged->urls(), (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(second)),
                                            QUrl::fromLocalFile(QString::fromStdString(fourth))}));

    QMenu menu;
    dialog->FillListMenu(menu);
    for (const char* entry : {"Convert these…", "Open containing folder", "Copy path"})
        EXPECT_TRUE(MenuEntry(menu, entry)->isEnabled()) << entry;
    QAction* rename = MenuEntry(menu, "Rename these…");
    ASSERT_NE(rename, nullptr);
    // The entry switches the mode and starts a job by itself, so there is no click on the action
    // button here.
    rename->trigger();
    WaitForJob();
    EXPECT_EQ(Caption(), "Rename");
    EXPECT_EQ(Edit(kFolder)->text(), "2 chosen files");
    EXPECT_EQ(ListedPaths(list), (std::vector<std::string>{second, fourth}));

    // Nothing selected: nothing to hand on or copy.
    view->selectionModel()->clearSelection();
    // A menu filled anew, so that its entries answer to the empty selection.
    QMenu empty;
    dialog->FillListMenu(empty);
    for (const char* entry : {"Rename these…", "Convert these…", "Copy path"})
        EXPECT_FALSE(MenuEntry(empty, entry)->isEnabled()) << entry;
}

TEST_F(WindowTest, ChosenFilesStayTheSourceAcrossModesUntilAFolderIsTyped) {
    TempTree tree(kFiles);
    const std::string root = tree.Root();
    Edit(kFolder)->setText(QString::fromStdString(root));
    dialog->UseChosenFiles({tree.Path("p2.txt")});
    WaitForJob();
    EXPECT_EQ(Edit(kFolder)->text(), "1 chosen file");
    EXPECT_EQ(ListedPaths(list), (std::vector<std::string>{tree.Path("p2.txt")}));

    // Download's box is its save folder; coming back shows the choice again.
    SelectMode(JobMode::Download);
    EXPECT_NE(Edit(kFolder)->text(), "1 chosen file");
    // Key clicks count as the user's editing, which a QLineEdit reports with a signal that setText
    // does not send. In Download such typing must leave the choice alone.
    QTest::keyClicks(Edit(kFolder), "x"); // the save folder, not a source
    EXPECT_EQ(dialog->ChosenFiles().size(), 1u);
    SelectMode(JobMode::Find);
    EXPECT_EQ(Edit(kFolder)->text(), "1 chosen file");

    // Typing a folder brings the box back to it.
    const QString tip = Edit(kFolder)->toolTip();
    // With everything selected the first key replaces "1 chosen file"; otherwise the path would be
    // added to that text.
    Edit(kFolder)->selectAll();
    QTest::keyClicks(Edit(kFolder), QString::fromStdString(root));
    EXPECT_TRUE(dialog->ChosenFiles().empty());
    EXPECT_NE(Edit(kFolder)->toolTip(), tip);
    Button(kAction)->click();
    WaitForJob();
    // The four files in the root instead of the one chosen: the job took the folder again.
    EXPECT_EQ(list.RowCount(), 4);
}

} // namespace
} // namespace sorvane::ui
