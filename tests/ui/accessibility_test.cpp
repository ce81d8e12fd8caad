// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTreeView>

namespace sorvane::ui {
namespace {

using testing::TempTree;

std::string NameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(QAccessible::Name).toStdString() : std::string();
}

std::string LabelOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? std::string()
                            : labels.first().first->text(QAccessible::Name).toStdString();
}

TEST_F(WindowTest, EveryControlThatTakesTheFocusHasAName) {
    for (const JobMode mode : kJobModes) {
        SelectMode(mode);
        for (const ControlDefinition& definition : ControlDefinitions()) {
            QWidget* control = dialog->Control(definition.id);
            if (!Shown(definition.id) || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            EXPECT_FALSE(NameOf(control).empty())
                << "control " << definition.id << " in " << Caption().toStdString();
        }
        const std::string folderName = mode == JobMode::Download ? "Save to" : "Look in";
        EXPECT_EQ(NameOf(dialog->Control(kFolder)), folderName);
        EXPECT_EQ(NameOf(dialog->Control(kAction)), Caption().toStdString());
    }
    // A list box is named by its chosen entry; its label comes as a relation.
    EXPECT_EQ(LabelOf(dialog->Control(kModeList)), "Mode");
    EXPECT_EQ(LabelOf(dialog->Control(kSortKeyList)), "Sort by");
    EXPECT_EQ(NameOf(dialog->Control(kResultList)), "Results");
    EXPECT_EQ(NameOf(dialog->Control(kWidth)), "Pixel width of image");
    SelectMode(JobMode::Rename);
    EXPECT_EQ(NameOf(dialog->Control(kReplaceText)), "with");
}

TEST_F(WindowTest, TheListShowsAScreenReaderOnlyItsVisibleColumnsAndSaysTheLight) {
    TempTree tree{{{"A.txt", 1}}};
    SelectMode(JobMode::Rename);
    Check(kLowerCase)->setChecked(true);
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click(); // a test run: a yellow light
    WaitForJob();
    ASSERT_EQ(list.RowCount(), 1);
    QApplication::processEvents(); // the view lays out its rows
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog->ListView());
    ASSERT_NE(face, nullptr);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 5); // not the hidden sort columns
    EXPECT_EQ(table->columnDescription(4), "Modified");
    QAccessibleInterface* cell = table->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "A.txt, preview");
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), "a.txt");
}

// The status line is named, and a screen reader finds a job's end and a refused start in its
// description. (The offscreen platform has no accessibility bridge to hear its alerts.)
TEST_F(WindowTest, TheStatusLineIsNamedAndDescribesAJobsEndAndARefusal) {
    const TempTree tree{{{"a.txt", 1}}};
    QWidget* status = dialog->Control(kStatusLine);
    EXPECT_EQ(NameOf(status), "Status");
    RunFind(tree.Root());
    EXPECT_EQ(status->accessibleDescription(), "Completed - 1 file");
    EXPECT_EQ(status->accessibleDescription(), Status());

    Edit(kFolder)->setText("");
    Button(kAction)->click();
    EXPECT_EQ(status->accessibleDescription(), "Type the folder to look in first");
}

} // namespace
} // namespace sorvane::ui
