// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"
#include "results/column_sets.h"
#include "results/find_row.h"
#include "results/search_folder.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::TempTree;

// Runs SearchChosen over entries of a temporary tree and checks which become rows, in what order,
// and with what light and reason. FindChosen sets up a Find list, lets the job's callback complete
// each row while the search runs, and then copies the three facts of each row into a Shown, whose
// equality lets whole lists be compared. Two tests drive the job directly, since they look at
// other cells or stop the search part way.
struct Shown {
    std::string path; // column 5
    StatusLight light;
    std::string reason;
    bool operator==(const Shown&) const = default;
};

// Lets gtest print a readable row when a comparison fails. The light is a scoped enum, which has
// no stream output of its own, so it is printed as its number.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.path << " " << static_cast<int>(shown.light) << " " << shown.reason;
}

// A Find over the chosen entries, every row completed as the job completes it.
std::vector<Shown> FindChosen(const std::vector<std::string>& chosen, const std::string& filter,
                              bool subfolders) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    // An atomic cannot be copied, so the job refers to this flag and to the list; both must
    // outlive the search.
    const std::atomic<bool> running{true};
    const SearchJob job{list,       filter,
                        subfolders, false,
                        running,    [&](int row) { CompleteFindRow(list, row, "", subfolders); }};
    SearchChosen(job, chosen);
    std::vector<Shown> shown;
    for (int row = 0; row < list.RowCount(); ++row)
        shown.push_back({list.Cell(row, 5), list.Light(row), list.Reason(row)});
    return shown;
}

constexpr auto kGreen = StatusLight::Green;
constexpr auto kRed = StatusLight::Red;

// gtest builds a new fixture, and with it a new tree, for each test, so a mode change, link or
// added file in one test does not reach the next.
class SearchChosenTest : public ::testing::Test {
protected:
    TempTree tree{{
        {"b.txt", 10},
        {"a.jpg", 1024},
        {"album/one.jpg", 1},
        {"album/notes.txt", 1},
        {"album/inner/two.jpg", 1},
        {"z.png", 3},
    }};
};

// The list's order stands, a chosen file is taken whatever the filter says, and the filter
// and the subfolder setting narrow what a chosen folder holds.
TEST_F(SearchChosenTest, ListsEntriesInTheirOrderFilteringOnlyInsideFolders) {
    // Neither "z.png" nor "b.txt" contains "jpg", yet both are listed because they are chosen
    // themselves; "album/notes.txt" is dropped because the filter applies inside a folder.
    const std::vector<std::string> chosen{tree.Path("z.png"), tree.Path("album"),
                                          tree.Path("b.txt")};
    EXPECT_EQ(FindChosen(chosen, "jpg", false),
              (std::vector<Shown>{{tree.Path("z.png"), kGreen, ""},
                                  {tree.Path("album/one.jpg"), kGreen, ""},
                                  {tree.Path("b.txt"), kGreen, ""}}));
    // Inside the album the entries go in name order and a subfolder is listed where it is met, so
    // "inner/two.jpg" comes before "one.jpg".
    EXPECT_EQ(FindChosen(chosen, "jpg", true),
              (std::vector<Shown>{{tree.Path("z.png"), kGreen, ""},
                                  {tree.Path("album/inner/two.jpg"), kGreen, ""},
                                  {tree.Path("album/one.jpg"), kGreen, ""},
                                  {tree.Path("b.txt"), kGreen, ""}}));
}

TEST_F(SearchChosenTest, MissingEntryIsARedRowWithItsReasonAndTheRestGoOn) {
    const std::vector<std::string> chosen{tree.Path("gone.jpg"), tree.Path("a.jpg")};
    EXPECT_EQ(FindChosen(chosen, "", false),
              (std::vector<Shown>{{tree.Path("gone.jpg"), kRed, "The file or its folder is gone"},
                                  {tree.Path("a.jpg"), kGreen, ""}}));
}

TEST_F(SearchChosenTest, SomethingNeitherFileNorFolderIsRefused) {
    ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0600), 0);
    // The link itself exists but its target does not. The search looks through the link, so the
    // reason is that of a missing file and not that of the pipe.
    ASSERT_EQ(symlink("nowhere", tree.Path("broken").c_str()), 0);
    EXPECT_EQ(FindChosen({tree.Path("pipe"), tree.Path("broken")}, "", false),
              (std::vector<Shown>{{tree.Path("pipe"), kRed, "Neither a file nor a folder"},
                                  {tree.Path("broken"), kRed, "The file or its folder is gone"}}));
}

TEST_F(SearchChosenTest, UnreadableFileIsARedRow) {
    // Mode 0 does not keep root from reading, so the refusal expected below could not occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    ASSERT_EQ(chmod(tree.Path("a.jpg").c_str(), 0), 0);
    EXPECT_EQ(FindChosen({tree.Path("a.jpg")}, "", false),
              (std::vector<Shown>{{tree.Path("a.jpg"), kRed, "Permission denied"}}));
}

// A name may hold any byte but "/" and NUL; relative entries are made absolute as a folder is.
TEST_F(SearchChosenTest, OddNamesAndRelativePathsAreListed) {
    const std::string odd = "new\nline \xff\xfe.jpg";
    tree.Add({odd, 5});
    const std::string relative = "./album/../" + odd;
    // The working folder belongs to the whole process. It is changed just around the search that
    // has to resolve the relative entry, and put back before the result is compared.
    const std::string before = CurrentFolder();
    ASSERT_EQ(chdir(tree.Root().c_str()), 0);
    const std::vector<Shown> shown = FindChosen({relative}, "", false);
    ASSERT_EQ(chdir(before.c_str()), 0);
    // The expected path has no "./album/.." in it: the entry must come out in the same absolute
    // form that a folder gets.
    EXPECT_EQ(shown, (std::vector<Shown>{{AbsoluteFolderForm(tree.Path(odd)), kGreen, ""}}));
}

TEST_F(SearchChosenTest, ChosenFileRowCarriesItsSize) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    const std::atomic<bool> running{true};
    SearchChosen(
        {list, "", false, false, running, [&](int row) { CompleteFindRow(list, row, "", false); }},
        {tree.Path("a.jpg")});
    ASSERT_EQ(list.RowCount(), 1);
    // The callback passes an empty folder, so the first column shows the full path.
    EXPECT_EQ(list.Cell(0, 0), tree.Path("a.jpg"));
    // The size is shown in whole units of 1024 bytes plus one: 1024 / 1024 + 1 = 2.
    EXPECT_EQ(list.Cell(0, 1), "2");
}

TEST_F(SearchChosenTest, StopTakesNoFurtherEntry) {
    ResultList list;
    std::atomic<bool> running{true};
    // The callback clears the flag while the first row is being handled, so the remaining file and
    // the folder must not be taken.
    SearchChosen({list, "", false, false, running, [&](int) { running = false; }},
                 {tree.Path("a.jpg"), tree.Path("b.txt"), tree.Path("album")});
    EXPECT_EQ(list.RowCount(), 1);
}

} // namespace
} // namespace sorvane
