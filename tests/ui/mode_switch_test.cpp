// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>
#include <set>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// The option controls each mode shows; every other option control is hidden.
const std::set<int> kShownIn[4] = {
    {kFilter, kFilterLabel, kSubfolders, kFindOptions},
    {kFilter, kFilterLabel, kSubfolders, kTestRun, kLowerCase, kUpperCase, kFindReplace,
     kIncremental, kSortKeyList, kFindText, kReplaceText, kWithLabel, kNumberPattern,
     kFormattedAsLabel, kRegex, kRenameOptions},
    {kFilter, kFilterLabel, kSubfolders, kTestRun, kDimensionList, kHeightBox, kWidthBox,
     kCompressionBox, kDpiBox, kSizeCheck, kOptions, kWidth, kHeight, kCompression, kDpi,
     kCompareBox},
    {kFilter, kFilterLabel, kRecurseLinks, kOverwrite, kAddress, kUrlLabel, kDownloadOptions},
};
// Shown in every mode and so left out of kShownIn. The tests check each entry of
// ControlDefinitions() against both sets in both directions: a new control listed in neither is
// expected to be hidden everywhere.
const std::set<int> kAlwaysShown = {kModeList, kFolderLabel, kFolder,     kBrowse,
                                    kAction,   kResultList,  kStatusLine, kMoreInfo};

// The list, with Convert's pane beside it when that shows.
QRect ListAndPane(const MainDialog& dialog) {
    // isVisibleTo() asks whether the pane would show if the dialog did, so the answer does not
    // depend on the dialog being on screen.
    const QWidget* pane = dialog.Control(kComparePane);
    // united() gives the smallest rectangle around both widgets, so the edges the callers measure
    // are those of the pair.
    const QRect list = dialog.ListView()->geometry();
    return pane->isVisibleTo(&dialog) ? list.united(pane->geometry()) : list;
}

// The list stands under every shown control of the rows above it, across the window.
void ExpectListUnderTheOptions(const MainDialog& dialog, const std::string& where) {
    // Geometry is relative to the parent widget, so the comparisons below need the list, the pane
    // and the controls to share one parent.
    const QRect list = ListAndPane(dialog);
    for (const ControlDefinition& definition : ControlDefinitions()) {
        const QWidget* control = dialog.Control(definition.id);
        if (definition.row < WindowRow::List && control->isVisibleTo(&dialog)) {
            // QRect::bottom() is the last pixel row inside the control: with top 0 and height 20
            // it is 19. A list that starts at 20, with no gap, still passes.
            EXPECT_GT(list.top(), control->geometry().bottom()) << where << " " << definition.id;
        }
    }
    // The mode list and the action button are the outer marks for the width; with the pane
    // showing, its right edge is the one that must meet the button's.
    EXPECT_EQ(list.left(), dialog.Control(kModeList)->geometry().left()) << where;
    EXPECT_EQ(list.right(), dialog.Control(kAction)->geometry().right()) << where;
}

TEST_F(WindowTest, OpensInFindWithOnlyItsControls) {
    // At a size that shows the Find columns whole, within the screen.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->geometry()));
    int columns = 0;
    // Sums the model's columns, which are the shown ones only, not the ten of the ResultList.
    // Their sum must fit the viewport, or the list would open with a part of them scrolled out of
    // sight.
    for (int column = 0; column < dialog->Model()->columnCount(); ++column)
        columns += dialog->ListView()->columnWidth(column);
    EXPECT_LE(columns, dialog->ListView()->viewport()->width());
    EXPECT_TRUE(dialog->windowTitle().startsWith("Sorvane v1.06 - "));
    EXPECT_EQ(Caption(), "Find");
    // The text before the first StatusTick; the tick further down replaces it with an empty one.
    EXPECT_EQ(Status(), ".");
    for (const ControlDefinition& definition : ControlDefinitions()) {
        // As after any switch to Find: "Include Subfolders" can be reached from the start.
        const bool expected = kAlwaysShown.count(definition.id) || kShownIn[0].count(definition.id);
        EXPECT_EQ(Shown(definition.id), expected) << definition.id;
    }
    ExpectListUnderTheOptions(*dialog, "Find");
    EXPECT_EQ(list.ColumnCount(), 10);
    EXPECT_EQ(list.ColumnAt(0).heading, "File Path");
    // The checks above must come before this tick, since it changes the status line.
    dialog->StatusTick();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(app.jobState, JobState::Idle);
    EXPECT_EQ(app.testRun, 1);
}

TEST_F(WindowTest, EachModeShowsItsControlsCaptionLabelListAndColumns) {
    struct Expected {
        JobMode mode;
        QString caption, label;
        bool listMovesDown; // under a second row of options
        std::string firstHeading;
        int shownColumns;
    };
    // Find comes last so that it is checked after real switches: coming back to it must undo
    // whatever the other modes showed, hid or moved.
    const Expected modes[] = {
        {JobMode::Rename, "Rename", "Look in", true, "Original File Name", 5},
        {JobMode::Convert, "Convert", "Look in", true, "File Name", 4},
        {JobMode::Download, "Download", "Save to", true, "File Name", 2},
        {JobMode::Find, "Find", "Look in", false, "File Path", 4},
    };
    // Taken before any switch, while the window is still in Find; the list of every mode is
    // measured against it.
    const QRect findList = dialog->ListView()->geometry();
    for (const Expected& expected : modes) {
        SelectMode(expected.mode);
        // The number of the mode is the index into kShownIn, so JobMode and that table must keep
        // the same order.
        const auto& shown = kShownIn[static_cast<int>(expected.mode)];
        for (const ControlDefinition& definition : ControlDefinitions()) {
            const bool visible = kAlwaysShown.count(definition.id) || shown.count(definition.id);
            EXPECT_EQ(Shown(definition.id), visible)
                << definition.label << " in " << expected.caption.toStdString();
        }
        EXPECT_EQ(Caption(), expected.caption);
        // text() returns a copy, so removing the mnemonic mark for the comparison leaves the label
        // itself as it is.
        EXPECT_EQ(static_cast<QLabel*>(dialog->Control(kFolderLabel))->text().remove('&'),
                  expected.label);
        const QRect shownList = ListAndPane(*dialog);
        ExpectListUnderTheOptions(*dialog, expected.caption.toStdString());
        // Find's list takes the room of the second option row, which it has not.
        EXPECT_EQ(shownList.top() > findList.top(), expected.listMovesDown);
        // With the bottom edge fixed, a list whose top moves down gets shorter instead of growing
        // the window.
        EXPECT_EQ(shownList.bottom(), findList.bottom());
        // The window keeps its size: it had room for every mode's controls from the start.
        EXPECT_EQ(shownList.width(), findList.width());
        EXPECT_EQ(list.ColumnCount(), 10);
        EXPECT_EQ(list.ColumnAt(0).heading, expected.firstHeading);
        EXPECT_EQ(list.ColumnAt(9).heading, "Sort Modified");
        // The hidden sort columns stay in the list but not in what the view and a screen
        // reader see.
        EXPECT_EQ(dialog->Model()->columnCount(), expected.shownColumns);
    }
}

// Goes from Find to Rename, back to Find and to Rename again. The rows must go with the switch,
// while what was entered in Rename must last through the time its controls are hidden.
TEST_F(WindowTest, ModeSwitchEmptiesTheListAndKeepsHiddenValues) {
    TempTree tree{{{"a.jpg", 1}}};
    RunFind(tree.Root());
    EXPECT_EQ(Status(), "Completed - 1 file");
    SelectMode(JobMode::Rename);
    Edit(kFindText)->setText("IMG");
    Check(kLowerCase)->click();
    SelectMode(JobMode::Find);
    // The ResultList and the model that the view reads are separate objects, so both are checked.
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(dialog->Model()->rowCount(), 0);
    dialog->StatusTick();
    // The status counts the emptied list, not the one file found before.
    EXPECT_EQ(Status(), "Completed - 0 files");
    SelectMode(JobMode::Rename);
    EXPECT_EQ(Edit(kFindText)->text(), "IMG");
    EXPECT_TRUE(Check(kLowerCase)->isChecked());
}

TEST_F(WindowTest, RenameBoxesExcludeEachOther) {
    SelectMode(JobMode::Rename);
    struct Case {
        std::vector<int> checkedBefore;
        int clicked;
        std::set<int> checkedAfter;
    };
    // Ticking Incremental clears the other three boxes, and ticking Find/Replace or Lower Case
    // clears Incremental. Lower and Upper Case clear each other but leave Find/Replace alone. In
    // the last row Lower Case was ticked before, so the click unticks it, and unticking changes no
    // other box.
    const Case cases[] = {
        {{kLowerCase, kUpperCase, kFindReplace}, kIncremental, {kIncremental}},
        {{kUpperCase}, kFindReplace, {kUpperCase, kFindReplace}},
        {{kUpperCase, kIncremental}, kLowerCase, {kLowerCase}},
        {{kLowerCase, kFindReplace}, kUpperCase, {kUpperCase, kFindReplace}},
        {{kIncremental}, kFindReplace, {kFindReplace}},
        {{kLowerCase, kUpperCase, kFindReplace, kIncremental},
         kLowerCase,
         {kUpperCase, kFindReplace, kIncremental}},
    };
    const int boxes[] = {kLowerCase, kUpperCase, kFindReplace, kIncremental};
    for (const Case& c : cases) {
        // Each case starts from four empty boxes, so nothing is left over from the case before.
        for (const int box : boxes)
            Check(box)->setChecked(false);
        // setChecked() emits no clicked signal, unlike click(). This allows starting points that
        // clicks would not lead to, such as all four boxes at once.
        for (const int box : c.checkedBefore)
            Check(box)->setChecked(true);
        Check(c.clicked)->click();
        for (const int box : boxes)
            EXPECT_EQ(Check(box)->isChecked(), c.checkedAfter.count(box) == 1)
                << "clicked " << c.clicked << ", box " << box;
    }
}

TEST_F(WindowTest, TestRunBoxSetsTheSharedValue) {
    SelectMode(JobMode::Rename);
    EXPECT_TRUE(Check(kTestRun)->isChecked());
    // No StatusTick is called between the click and the check: the box itself must write
    // app.testRun at once, in both directions.
    Check(kTestRun)->click();
    EXPECT_EQ(app.testRun, 0);
    Check(kTestRun)->click();
    EXPECT_EQ(app.testRun, 1);
}

} // namespace
} // namespace sorvane::ui
