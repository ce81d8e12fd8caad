// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/changed_part_delegate.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QTreeView>

namespace sorvane::ui {
namespace {

using testing::TempTree;

TEST(ChangedPart, TheMiddleBetweenTheCommonStartAndEnd) {
    struct Case {
        QString before, after;
        std::pair<int, int> part;
    };
    const Case cases[] = {
        {"IMG_0001.JPG", "photo_0001.JPG", {0, 5}}, // a replaced start
        {"IMG_0001.JPG", "IMG_0001.jpg", {9, 3}},   // a lowered extension
        {"a.txt", "a.txt", {5, 0}},                 // unchanged
        {"aa", "aaa", {2, 1}},                      // the ends may overlap: counted once
        {"track2.mp3", "01.mp3", {0, 2}},
        {"", "x", {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangedPart(c.before, c.after), c.part) << c.before.toStdString();
}

// Rename's new names are drawn by the delegate; other modes' lists draw plain text.
TEST_F(WindowTest, RenameMarksWhatChangedInEachNewName) {
    const TempTree tree{{{"IMG_1.JPG", 1}}};
    SelectMode(JobMode::Rename);
    Check(kLowerCase)->setChecked(true);
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    QTreeView* view = dialog->ListView();
    EXPECT_NE(dynamic_cast<ChangedPartDelegate*>(view->itemDelegateForColumn(1)), nullptr);
    EXPECT_FALSE(view->grab().isNull()); // paints the marked name
    SelectMode(JobMode::Find);
    EXPECT_EQ(view->itemDelegateForColumn(1), nullptr);
}

} // namespace
} // namespace sorvane::ui
