// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QApplication>
#include <QCompleter>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QMimeData>
#include <QUrl>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Drops local paths on a widget as a file manager would: the drag enters, then it drops.
bool Drop(QWidget* target, const std::vector<std::string>& paths) {
    // Both events only point to this data. That holds because sendEvent returns after the widget
    // has handled the event, while data is still alive.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A drop reaches only a widget that accepted the drag, so a refused drag ends here as a
    // refused drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST_F(WindowTest, ADroppedFolderOrFilesFolderGoesInTheFolderBox) {
    TempTree tree{{{"photos/a.jpg", 1}}};
    const std::string photos = tree.Path("photos");
    EXPECT_TRUE(Drop(dialog.get(), {photos}));
    EXPECT_EQ(Edit(kFolder)->text().toStdString(), photos);
    // Emptied so that the second drop has to fill the box itself and cannot pass on the first
    // one's text.
    Edit(kFolder)->clear();
    Edit(kFilter)->setText("jpg");
    // On a text box too, and a file gives its folder; the box keeps its own text.
    EXPECT_TRUE(Drop(Edit(kFilter), {tree.Path("photos/a.jpg")}));
    EXPECT_EQ(Edit(kFolder)->text().toStdString(), photos);
    EXPECT_EQ(Edit(kFilter)->text(), "jpg");
    // With no paths there is nothing to take a folder from, and the drop is refused.
    EXPECT_FALSE(Drop(dialog.get(), {}));
}

TEST_F(WindowTest, SeveralDroppedFilesAreTheSourceInTheirOrder) {
    TempTree tree{{{"a.jpg", 1}, {"b.jpg", 1}, {"c.jpg", 1}, {"photos/d.jpg", 1}}};
    // The order is neither alphabetical nor that of the tree, so a list that was sorted on the way
    // would show.
    const std::vector<std::string> dropped{tree.Path("c.jpg"), tree.Path("photos"),
                                           tree.Path("a.jpg")};
    EXPECT_TRUE(Drop(Edit(kFilter), dropped));
    WaitForJob(); // Find lists them at once
    // The count is of dropped paths, with the folder counted as one, whatever number of files it
    // holds.
    EXPECT_EQ(Edit(kFolder)->text(), "3 chosen files");
    EXPECT_EQ(dialog->ChosenFiles(), dropped);
    // A folder among them is searched as a folder is.
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(0, 5), tree.Path("c.jpg"));
    EXPECT_EQ(list.Cell(1, 5), tree.Path("photos/d.jpg"));
    EXPECT_EQ(list.Cell(2, 5), tree.Path("a.jpg"));
    // The job gets the paths as they were dropped; photos is still a folder here and is opened up
    // only by the search.
    EXPECT_EQ(std::get<FindParameters>(worker.Parameters()).search.chosen, dropped);

    // One folder dropped afterwards is the folder again.
    EXPECT_TRUE(Drop(dialog.get(), {tree.Path("photos")}));
    EXPECT_TRUE(dialog->ChosenFiles().empty());
    EXPECT_EQ(Edit(kFolder)->text().toStdString(), tree.Path("photos"));
}

TEST_F(WindowTest, TheFolderBoxListsTheLastTenFoldersAndCompletesPaths) {
    TempTree tree;
    std::vector<std::string> folders;
    // Twelve searches go into a list of ten, so the two oldest, f0 and f1, fall off the end.
    for (int n = 0; n < 12; ++n) {
        // The closing slash is already there, as a job adds it to the box's text and the
        // comparisons below are exact.
        folders.push_back(tree.Path("f" + std::to_string(n)) + "/");
        std::filesystem::create_directory(folders.back());
        RunFind(folders.back());
    }
    // The list ran from f11 down to f2. Moving f5 up gives f5, f11, f10, f9, f8, f7, f6, f4, f3,
    // f2, so f11 is at index 1 and f2 still at index 9.
    RunFind(folders[5]); // again: it moves to the top and is listed once
    auto* box = Combo(kFolder);
    ASSERT_EQ(box->count(), 10);
    EXPECT_EQ(box->itemText(0).toStdString(), folders[5]);
    EXPECT_EQ(box->itemText(1).toStdString(), folders[11]);
    EXPECT_EQ(box->itemText(9).toStdString(), folders[2]);
    EXPECT_EQ(Edit(kFolder)->text().toStdString(), folders[5]);
    EXPECT_EQ(app.settings.Recent_Folder[0], folders[5]);
    // The test must stop here if there is no completer, since the next line reads its model.
    ASSERT_NE(box->completer(), nullptr);
    EXPECT_NE(qobject_cast<QFileSystemModel*>(box->completer()->model()), nullptr);

    // The list comes back with the settings.
    Open();
    EXPECT_EQ(Combo(kFolder)->count(), 10);
    EXPECT_EQ(Combo(kFolder)->itemText(0).toStdString(), folders[5]);
}

TEST_F(WindowTest, DownloadKeepsAFolderOfItsOwn) {
    // Typed before Download is chosen, so this is the folder that the other modes share.
    Edit(kFolder)->setText("/photos/");
    SelectMode(JobMode::Download);
    EXPECT_EQ(Edit(kFolder)->text(), "");
    Edit(kFolder)->setText("/downloads/");
    SelectMode(JobMode::Convert);
    // Convert shows the folder typed in the starting mode, not the one just typed for Download.
    EXPECT_EQ(Edit(kFolder)->text(), "/photos/");
    // One tick brings both folders to the settings, although only one of them is in the box at
    // this moment.
    dialog->StatusTick();
    EXPECT_EQ(app.settings.All_Folder, "/photos/");
    EXPECT_EQ(app.settings.Download_Folder, "/downloads/");
    SelectMode(JobMode::Download);
    EXPECT_EQ(Edit(kFolder)->text(), "/downloads/");
    Edit(kFolder)->setText("/other/");
    // In Download mode the tick writes the new text to that mode's folder alone.
    dialog->StatusTick();
    EXPECT_EQ(app.settings.Download_Folder, "/other/");
    EXPECT_EQ(app.settings.All_Folder, "/photos/");
}

} // namespace
} // namespace sorvane::ui
