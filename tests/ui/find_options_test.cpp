// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/find_options_dialog.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Checks that filters typed in the options dialog are kept on OK, narrow the searches of Find and
// Rename, and are refused when they cannot be read. PressOptions opens the dialog through the
// window's hook, and the answer it is given fills the boxes and usually ends with PressOk. The
// filters live in app.settings, so tests read them there after the dialog or write them there
// before RunFind.
class FindOptionsTest : public WindowTest {
protected:
    // Presses "Find options..." in Find mode; answer plays the user in the dialog and says
    // whether the dialog was accepted.
    void PressOptions(std::function<bool(FindOptionsDialog&)> answer) {
        SelectMode(JobMode::Find);
        bool shown = false;
        // The hook refers to this call's locals and stays set after it returns. A later press of
        // the button must therefore go through PressOptions again, which puts a fresh hook in
        // place.
        dialog->runFindOptions = [&](FindOptionsDialog& options) {
            shown = true;
            return answer(options);
        };
        Button(kFindOptions)->click();
        // Without this check a button that opened nothing would skip every expectation inside
        // answer unnoticed.
        EXPECT_TRUE(shown);
    }

    static bool PressOk(FindOptionsDialog& options) {
        // Clicking the real button runs the dialog's own checks; a refused value leaves the result
        // short of Accepted, and the caller gets false.
        options.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return options.result() == QDialog::Accepted;
    }

    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        // Column 5 holds the file's full path.
        for (int row = 0; row < list.RowCount(); ++row)
            paths.push_back(list.Cell(row, 5));
        return paths;
    }
};

TEST_F(FindOptionsTest, TheButtonShowsInFindModeOnly) {
    for (const JobMode mode : kJobModes) {
        SelectMode(mode);
        EXPECT_EQ(Shown(kFindOptions), mode == JobMode::Find);
    }
}

TEST_F(FindOptionsTest, OkKeepsTheFiltersAndTheNextSearchOfEveryModeHonoursThem) {
    // Each file but a.jpg fails a filter: b.JPG is under 1K, c.png has another extension and d.jpg
    // matches the excluded d.*.
    const TempTree tree{{{"a.jpg", 3000}, {"b.JPG", 10}, {"c.png", 3000}, {"d.jpg", 4000}}};
    app.settings.Find_Types = "f";
    PressOptions([&](FindOptionsDialog& options) {
        EXPECT_TRUE(options.FilesBox()->isChecked());
        EXPECT_FALSE(options.FoldersBox()->isChecked());
        options.ExtensionsBox()->setText(" jpg ");
        options.SizeBox()->setText("+1K");
        options.ExcludeBox()->setText("d.*");
        options.FilesBox()->setChecked(false);
        return PressOk(options);
    });
    EXPECT_EQ(app.settings.Find_Extensions, "jpg");
    EXPECT_EQ(app.settings.Find_Size, "+1K");
    EXPECT_EQ(app.settings.Find_Exclude, "d.*");
    EXPECT_EQ(app.settings.Find_Types, "");
    RunFind(tree.JobFolder());
    EXPECT_EQ(Paths(), (std::vector<std::string>{tree.Path("a.jpg")}));

    // Rename's search is narrowed alike: only a.jpg is listed to be renamed.
    SelectMode(JobMode::Rename);
    // The name a.jpg is already in lower case, so upper case is what gives Rename something to
    // change. The test run leaves the file under its old name.
    Check(kLowerCase)->setChecked(false);
    Check(kUpperCase)->setChecked(true);
    Check(kTestRun)->setChecked(true);
    Button(kAction)->click();
    WaitForJob();
    EXPECT_EQ(Paths(), (std::vector<std::string>{tree.Path("a.jpg")}));
}

TEST_F(FindOptionsTest, ABadValueIsSaidInTheDialogAndNothingIsKept) {
    // A copy of all settings shows up any single value that slipped through.
    const Settings before = app.settings;
    PressOptions([&](FindOptionsDialog& options) {
        // A group that is opened and never closed is no valid regular expression.
        options.NameRegexBox()->setText("(");
        EXPECT_FALSE(PressOk(options));
        EXPECT_TRUE(options.ProblemLine()->isVisibleTo(&options));
        EXPECT_TRUE(options.ProblemLine()->text().contains("is not valid"));
        // The first bad value is taken out so that the next message can only be about the date.
        options.NameRegexBox()->clear();
        options.NewerBox()->setText("soon");
        EXPECT_FALSE(PressOk(options));
        EXPECT_TRUE(options.ProblemLine()->text().contains("2024-06-01"));
        return false;
    });
    EXPECT_EQ(app.settings, before);
}

TEST_F(FindOptionsTest, AFilterThatDoesNotReadIsRefusedBeforeTheSearch) {
    const TempTree tree{{{"a.jpg", 1}}};
    // Written straight to the settings, the value never meets the dialog's check, so the search
    // has to refuse it by itself.
    app.settings.Find_Size = "big";
    RunFind(tree.JobFolder());
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(Status().contains("The size big does not read")) << Status().toStdString();
}

} // namespace
} // namespace sorvane::ui
