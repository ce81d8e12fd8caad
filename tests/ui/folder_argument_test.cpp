// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_tree.h"
#include "ui/folder_argument.h"

#include <QDir>
#include <gtest/gtest.h>

namespace sorvane::ui {
namespace {

using sorvane::testing::TempTree;

// Gives FolderFromArguments several argument lists and checks the folder it picks: a folder is
// taken as it is, a file gives the folder it lies in, a path that does not exist is passed over,
// and nothing usable gives an empty string.
TEST(FolderArgument, AFolderItselfAFilesFolderOrNothing) {
    TempTree tree{{{"photos/a.jpg", 1}}};
    const std::string photos = tree.Path("photos");
    const QString program = "sorvane";
    EXPECT_EQ(FolderFromArguments({program, QString::fromStdString(photos)}), photos);
    EXPECT_EQ(FolderFromArguments({program, QString::fromStdString(tree.Path("photos/a.jpg"))}),
              photos);
    EXPECT_EQ(FolderFromArguments({program, "/no/such/place", QString::fromStdString(photos)}),
              photos);
    EXPECT_EQ(FolderFromArguments({program}), "");
    EXPECT_EQ(FolderFromArguments({program, "/no/such/place"}), "");

    // A relative name is taken from the current folder, as the shell meant it.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(tree.Root()));
    EXPECT_EQ(FolderFromArguments({program, "photos"}), photos);
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(before);
}

} // namespace
} // namespace sorvane::ui
