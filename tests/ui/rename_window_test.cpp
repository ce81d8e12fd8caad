// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rename_options_dialog.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <filesystem>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Drives Rename through the window's own controls and looks for the outcome in the job parameters
// held by the worker, in the list and its model, and on disk. A test picks the mode, sets the
// options and the folder, and clicks the action button; WaitForJob comes before any result of a
// started job is read. While "Test run" is ticked, as it is at the start, a job only lists the new
// names. Choices of the options dialog are made inside the runRenameOptions callback, which has to
// be set before its button is clicked.
TEST_F(WindowTest, RenamePreviewsFirstThenRenamesAndKeepsNoStalePath) {
    TempTree tree{{{"B.JPG", 1}, {"a.jpg", 1}, {"notes.txt", 1}}};
    SelectMode(JobMode::Rename);
    Edit(kFilter)->setText("jpg");
    Check(kIncremental)->click();
    Edit(kNumberPattern)->setText("pic<01>");
    // Letter case does not count in this order: a.jpg comes before B.JPG and gets 01. In plain
    // character order "B" would come before "a".
    Combo(kSortKeyList)->setCurrentIndex(1); // "Name"
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    EXPECT_EQ(Status(), "Completed - 2 files");
    ResultModel* model = dialog->Model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), "a.jpg");
    EXPECT_EQ(model->index(0, 1).data().toString(), "pic01.jpg");
    // This row is B.JPG: the numbered name has its extension in lower case.
    EXPECT_EQ(model->index(1, 1).data().toString(), "pic02.jpg");
    EXPECT_EQ(list.Light(0), StatusLight::Yellow); // "Test run" is on at start
    EXPECT_TRUE(std::filesystem::exists(tree.Path("B.JPG")));

    Check(kTestRun)->click();
    Button(kAction)->click();
    WaitForJob();
    EXPECT_EQ(list.Light(0), StatusLight::Green);
    EXPECT_EQ(list.Light(1), StatusLight::Green);
    EXPECT_TRUE(std::filesystem::exists(tree.Path("pic02.jpg")));
    EXPECT_EQ(list.Cell(1, 5), tree.Path("pic02.jpg")); // what a double-click opens

    // A second job lists the files under their new names.
    SelectMode(JobMode::Find);
    // Filter and folder still hold their values from the Rename run, so notes.txt stays out of
    // this list too.
    Button(kAction)->click();
    WaitForJob();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), "pic01.jpg");
    EXPECT_EQ(model->index(1, 0).data().toString(), "pic02.jpg");
}

TEST_F(WindowTest, RenameGathersEveryBoxIntoTheJob) {
    TempTree tree{{{"A.txt", 1}}};
    SelectMode(JobMode::Rename);
    Check(kUpperCase)->click();
    Check(kFindReplace)->click();
    Edit(kFindText)->setText("A");
    Edit(kReplaceText)->setText("b");
    // Incremental is off, but the pattern is still split for the job: "x" before the brackets, "y"
    // after them, and a width of 3 from "-05", sign included.
    Edit(kNumberPattern)->setText("x<-05..9>y");
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    // Ends the test here if the job is of another kind, since std::get would throw.
    ASSERT_TRUE(std::holds_alternative<RenameParameters>(worker.Parameters()));
    const auto& job = std::get<RenameParameters>(worker.Parameters());
    const RenameOptions& options = job.options;
    EXPECT_EQ(job.search.folder, tree.JobFolder());
    EXPECT_EQ(
        std::tie(options.lowerCase, options.upperCase, options.findReplace, options.incremental),
        std::make_tuple(0, 1, 1, 0));
    EXPECT_EQ(std::tie(options.findText, options.replaceText), std::make_tuple("A", "b"));
    EXPECT_EQ(std::tie(options.prefix, options.suffix, options.padWidth),
              std::make_tuple("x", "y", 3));
    // Upper case comes first and gives A.TXT, then "A" becomes "b". In the other order the name
    // would end as B.TXT.
    EXPECT_EQ(list.Cell(0, 1), "b.TXT");
}

TEST_F(WindowTest, RegexDateTakenAndTheOptionsReachTheJob) {
    TempTree tree{{{"IMG_7.JPG", 1}, {".hidden.JPG", 1}}};
    SelectMode(JobMode::Rename);
    bool shown = false;
    dialog->runRenameOptions = [&](RenameOptionsDialog& options) {
        shown = true;
        EXPECT_TRUE(options.SkipHiddenBox()->isChecked()); // on until unticked
        options.IgnoreCaseBox()->setChecked(true);
        options.NumberPerFolderBox()->setChecked(true);
        // True accepts the dialog: its choices are then found in app.settings.
        return true;
    };
    Button(kRenameOptions)->click();
    // The checks inside the callback count only if it ran.
    EXPECT_TRUE(shown);
    EXPECT_EQ(std::tie(app.settings.Rename_Ignore_Case, app.settings.Rename_Number_Per_Folder,
                       app.settings.Rename_Skip_Hidden),
              std::make_tuple(1, 1, 1));
    Check(kFindReplace)->click();
    Check(kRegex)->click();
    // The pattern is in lower case and matches IMG_7 only because the dialog set case to be
    // ignored. Group 1 holds 7, so IMG_7.JPG becomes p7.JPG.
    Edit(kFindText)->setText("^img_(\\d+)");
    Edit(kReplaceText)->setText("p$1");
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    const auto& job = std::get<RenameParameters>(worker.Parameters());
    EXPECT_TRUE(job.options.regex && job.options.ignoreCase && job.search.skipHidden &&
                job.numberPerFolder);
    // The skip-hidden choice leaves .hidden.JPG out.
    EXPECT_EQ(Status(), "Completed - 1 file");
    EXPECT_EQ(list.Cell(0, 1), "p7.JPG");
    EXPECT_EQ(app.settings.Rename_Regex, 1);

    Combo(kSortKeyList)->setCurrentIndex(5);
    EXPECT_EQ(Combo(kSortKeyList)->currentText(), "Date Taken");
    // This also clears Find/Replace, so the second job numbers the files instead.
    Check(kIncremental)->click();
    Button(kAction)->click();
    WaitForJob();
    EXPECT_EQ(std::get<RenameParameters>(worker.Parameters()).sortKey, kSortByTaken);
}

TEST_F(WindowTest, LetterCaseAndClashChoicesOfTheOptionsDialogReachTheJob) {
    TempTree tree{{{"my TRIP.JPG", 1}}};
    app.settings.Rename_Extension_Case = 7; // edited by hand: kept as it is
    SelectMode(JobMode::Rename);
    dialog->runRenameOptions = [&](RenameOptionsDialog& options) {
        // The stored 7 shows as the first entry. Only the choice made below replaces it, with 1.
        EXPECT_EQ(options.ExtensionCaseList()->currentIndex(), 0);
        EXPECT_EQ(options.WordCaseList()->currentText(), "As it is");
        options.WordCaseList()->setCurrentIndex(1);
        EXPECT_EQ(options.WordCaseList()->currentText(), "Title Case");
        options.ExtensionCaseList()->setCurrentIndex(1);
        EXPECT_FALSE(options.SuffixTakenNamesBox()->isChecked());
        options.SuffixTakenNamesBox()->setChecked(true);
        return true;
    };
    Button(kRenameOptions)->click();
    EXPECT_EQ(std::tie(app.settings.Rename_Word_Case, app.settings.Rename_Extension_Case,
                       app.settings.Rename_On_Clash),
              std::make_tuple(1, 1, 1));
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    const auto& job = std::get<RenameParameters>(worker.Parameters());
    EXPECT_EQ(job.options.wordCase, WordCase::Title);
    EXPECT_EQ(job.options.extensionCase, ExtensionCase::Lower);
    EXPECT_TRUE(job.suffixTakenNames);
    // Title case turns "my TRIP" into "My Trip"; the extension has a choice of its own, which
    // makes it "jpg".
    EXPECT_EQ(list.Cell(0, 1), "My Trip.jpg");
}

TEST_F(WindowTest, ABadExpressionIsSaidAndNothingStarts) {
    TempTree tree{{{"IMG_7.JPG", 1}}};
    SelectMode(JobMode::Rename);
    Check(kFindReplace)->click();
    Check(kRegex)->click();
    Edit(kFindText)->setText("IMG_(");
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    // Checked straight after the click, without WaitForJob, because no job may have started.
    EXPECT_FALSE(worker.Busy());
    // The expression is five characters long and ends inside an open group, so offset 5 is just
    // past its last character.
    EXPECT_EQ(Status(),
              "The expression IMG_( is not valid: missing closing parenthesis at offset 5");
    EXPECT_EQ(list.RowCount(), 0);
}

} // namespace
} // namespace sorvane::ui
