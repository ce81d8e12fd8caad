// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/column_sets.h"
#include "results/find_row.h"
#include "results/search_folder.h"
#include "support/temp_tree.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace sorvane {
namespace {

using testing::TempTree;

// Runs SearchFolder over temporary trees and checks the rows it adds: which files, in what order,
// with what cells. Find installs the columns and completes rows through the job's callback, and
// Column reads one column back as text. Column 0 is the shown name, 5 the full path, 6 the bare
// name, and 7 and 9 hold keys for size and time. The last two tests use larger trees to check that
// order, calling thread and stopping hold while many files are searched.
std::vector<std::string> Column(const ResultList& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.RowCount(); ++row)
        cells.push_back(list.Cell(row, column));
    return cells;
}

// Runs a Find search the way the job does: every row completed as it is added.
void Find(ResultList& list, const std::string& folder, const std::string& filter, bool subfolders,
          const std::atomic<bool>& running = std::atomic<bool>{true}) {
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    // The job refers to the list and the flag. The default flag is a temporary that lives until
    // the call of Find is over, which is long enough because the search has ended by then.
    const SearchJob job{
        list,  filter,  subfolders,
        false, running, [&](int row) { CompleteFindRow(list, row, folder, subfolders); }};
    SearchFolder(job, folder);
}

// The tree has "jpg" as an extension in both cases, as the start of a name and as a folder's name,
// so the tests can tell a matching file from a matching folder.
class SearchFolderTest : public ::testing::Test {
protected:
    TempTree tree{{
        {"b.txt", 10},
        {"a.JPG", 1024},
        {"jpg/inside.png", 1},
        {"jpg_notes.txt", 0},
        {"sub/c.jpg", 2048},
        {"sub/deep/d.jpg", 5},
        {"zz.jpg", 3},
    }};
};

TEST_F(SearchFolderTest, ListsMatchingFilesOfTheFolderOnly) {
    ResultList list;
    Find(list, tree.JobFolder(), "jpg", false);
    // The folder "jpg" matches the filter but is not a file, so it gives no row.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a.JPG", "jpg_notes.txt", "zz.jpg"}));
    EXPECT_EQ(Column(list, 5),
              (std::vector<std::string>{tree.Path("a.JPG"), tree.Path("jpg_notes.txt"),
                                        tree.Path("zz.jpg")}));
    // Sizes show as whole units of 1024 bytes plus one: 1024 bytes give 2, while 0 and 3 bytes
    // both give 1. Column 7 holds the same number padded with zeros to 15 digits, so that text
    // order is number order.
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(Column(list, 7),
              (std::vector<std::string>{"000000000000002", "000000000000001", "000000000000001"}));
    EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"", "", ""}));
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(list.Light(row), StatusLight::Green);
}

TEST_F(SearchFolderTest, SubfoldersAreListedDepthFirstWhereTheyAreMet) {
    ResultList list;
    Find(list, tree.JobFolder(), "", true);
    // "jpg" sorts before "jpg_notes.txt", so its content is listed first. With subfolders on, the
    // start folder is shown as "..".
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{
                                   "../a.JPG", "../b.txt", "../jpg/inside.png", "../jpg_notes.txt",
                                   "../sub/c.jpg", "../sub/deep/d.jpg", "../zz.jpg"}));
    EXPECT_EQ(Column(list, 6)[5], "d.jpg");
}

TEST_F(SearchFolderTest, DatesSizesAndHiddenKeysFillTheirCells) {
    // The time lies in the middle of June 2005, so the month checked below is the same in any time
    // zone. The size needs more than 32 bits: 5 GiB are 5,242,880 units of 1024 bytes, and one
    // more is shown.
    TempTree dated{{{"old.txt", 5ull << 30, 1118498639}}}; // sparse 5 GiB file
    ResultList list;
    Find(list, dated.JobFolder(), "", false);
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 1), "5,242,881");
    EXPECT_EQ(list.Cell(0, 7), "000000005242881");
    EXPECT_EQ(list.Cell(0, 3).size(), 8u); // mm/dd/yy
    EXPECT_EQ(list.Cell(0, 9).substr(0, 8), "2005 06 ");
    // Birth times exist where the file system keeps them; then both cells are filled.
    EXPECT_EQ(list.Cell(0, 2).empty(), list.Cell(0, 8).empty());
}

TEST_F(SearchFolderTest, LinksToFilesCountButLinkedFoldersAreNotEntered) {
    namespace fs = std::filesystem;
    // The targets live in a tree of their own, so "hidden.jpg" could turn up only if the search
    // entered the linked folder.
    TempTree outside{{{"target.jpg", 4096}, {"folder/hidden.jpg", 1}}};
    fs::create_symlink(outside.Path("target.jpg"), tree.Path("link.jpg"));
    fs::create_symlink(outside.Path("folder"), tree.Path("linked-folder"));
    fs::create_symlink(tree.Path("missing"), tree.Path("dangling.jpg"));
    ResultList list;
    Find(list, tree.JobFolder(), "", true);
    const auto names = Column(list, 6);
    EXPECT_NE(std::find(names.begin(), names.end(), "link.jpg"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "hidden.jpg"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "dangling.jpg"), names.end());
    // The distance from the start of the column is the row number.
    const auto link = std::find(names.begin(), names.end(), "link.jpg") - names.begin();
    // The size is that of the target, not of the link: 4096 / 1024 + 1 = 5.
    EXPECT_EQ(list.Cell(static_cast<int>(link), 1), "5");
}

TEST_F(SearchFolderTest, MissingFolderAndBlankFilterListNothing) {
    ResultList list;
    Find(list, tree.Path("nope/"), "", true);
    EXPECT_EQ(list.RowCount(), 0);
    // Blanks hold no word, so nothing is selected, unlike the empty filter, which lists all files.
    Find(list, tree.JobFolder(), "   ", true);
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(SearchFolderTest, ClearedRunFlagTakesNoEntry) {
    ResultList list;
    const std::atomic<bool> stopped{false};
    Find(list, tree.JobFolder(), "", true, stopped);
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(SearchFolderTest, ColumnZeroNarrowsWhenRowsExceedThePage) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    // Seven rows fit a page of ten and column 0 keeps its 459. With three rows per page they do
    // not fit, and it becomes 17 narrower, 442.
    list.SetRowsPerPage(10);
    Find(list, tree.JobFolder(), "", true);
    EXPECT_EQ(list.ColumnAt(0).width, 459);
    list.SetRowsPerPage(3);
    list.SetColumnWidth(6, 80); // a hidden column dragged open
    list.Clear();
    const std::atomic<bool> running{true};
    // Built here and not through Find, which would install the columns again; the search itself
    // must bring column 6 back to width 0.
    const SearchJob job{
        list,  "",      true,
        false, running, [&](int row) { CompleteFindRow(list, row, tree.JobFolder(), true); }};
    SearchFolder(job, tree.JobFolder());
    EXPECT_EQ(list.ColumnAt(0).width, 442);
    EXPECT_EQ(list.ColumnAt(6).width, 0);
}

// Paths of the files under folder, depth first with each folder's entries in byte order:
// the order the search must keep however its work is shared out.
void DepthFirst(const std::filesystem::path& folder, const std::string& filter,
                std::vector<std::string>& paths) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries.push_back(entry.path());
    // A directory_iterator gives entries in no fixed order. They share one parent, so sorting the
    // paths sorts the names.
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        // The filter is not applied to folders: they are entered whatever their name, and just the
        // file's own name is compared.
        if (std::filesystem::is_directory(entry))
            DepthFirst(entry, filter, paths);
        else if (entry.filename().string().find(filter) != std::string::npos)
            paths.push_back(entry.string());
    }
}

TEST(SearchFolderOrderTest, ManyFilesKeepDepthFirstOrderAndRowsComeOnTheCallingThread) {
    TempTree tree(TempTree::Place::Memory);
    // Odd numbers give "f" names, 450 of them, and those of 7, 307 and 607 go into folders of
    // their own. Every 200th number adds a folder "f...x/sub" that holds a "g" file: the folder's
    // name matches, but the file must not be listed.
    for (int i = 0; i < 900; ++i) {
        const std::string name = (i % 2 ? "f" : "g") + std::to_string(1000 + i);
        tree.Add({(i % 300 == 7 ? "m" + std::to_string(i) + "/" : "") + name + ".jpg"});
        if (i % 200 == 0)
            tree.Add({"f" + std::to_string(1000 + i) + "x/sub/" + name + ".jpg"});
    }
    std::vector<std::string> expected;
    DepthFirst(tree.Root(), "f", expected);
    ASSERT_GT(expected.size(), 400u);

    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    const std::atomic<bool> running{true};
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    // The row callback works on the list and must run on the calling thread, which it checks. The
    // last callback gets a single Row and does not touch the list, and its thread is left open.
    const SearchJob job{list,
                        "f",
                        true,
                        false,
                        running,
                        [&](int row) {
                            elsewhere |= std::this_thread::get_id() != caller;
                            CompleteFindRow(list, row, tree.JobFolder(), true);
                        },
                        [&](Row& row) { ShapeFindRow(row, tree.JobFolder(), true); }};
    SearchFolder(job, tree.JobFolder());
    EXPECT_EQ(Column(list, 5), expected);
    EXPECT_FALSE(elsewhere);
    // The last row is already complete when SearchFolder returns.
    EXPECT_EQ(list.Light(list.RowCount() - 1), StatusLight::Green);
}

TEST(SearchFolderOrderTest, StopDuringTheSearchAddsNoFurtherRow) {
    TempTree tree(TempTree::Place::Memory);
    // Makes twelve folders, "d0" to "d11", of 100 files each.
    for (int i = 0; i < 1200; ++i)
        tree.Add({"d" + std::to_string(i / 100) + "/" + std::to_string(10000 + i)});
    ResultList list;
    std::atomic<bool> running{true};
    const SearchJob job{list, "", true, false, running, [&](int row) {
                            // Row 299 is the 300th. Files already found beyond it must not be
                            // added once the flag is cleared, so the count is exactly 300.
                            if (row == 299)
                                running = false;
                        }};
    SearchFolder(job, tree.JobFolder());
    EXPECT_EQ(list.RowCount(), 300);
}

} // namespace
} // namespace sorvane
