// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_worker.h"
#include "numbering/range_pattern.h"
#include "platform/local_time.h"
#include "rename/undo_history.h"
#include "rename/undo_log.h"
#include "rename/undo_run.h"
#include "results/column_sets.h"
#include "support/audio_files.h"
#include "support/case_folding_folder.h"
#include "support/photo_metadata.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace sorvane {
namespace {

using namespace std::chrono_literals;
using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

// Runs whole rename and undo jobs through JobWorker on temporary folders, then compares the rows
// of the ResultList and the files on disk with what is expected. A test describes a job with
// Options, usually built by Lower, ReplaceBy or Numbered, and hands it to Run, which prepares the
// shared AppState and list, starts the worker and waits for it. Rows, Outcomes and Reasons turn
// the list into strings to compare. The fixture's app, list and worker live through a test, so
// settings made for one job still hold for the next. Undo tests start the worker directly from a
// journal, after the same preparation.
struct Options {
    int lower = 0, upper = 0, replace = 0;
    std::string find, with;
    int number = 0, sortKey = 0;
    std::string pattern;
    RenameChoices choices{};
};

Options Lower() {
    Options o;
    o.lower = 1;
    return o;
}
Options ReplaceBy(std::string find, std::string with) {
    Options o;
    o.replace = 1;
    o.find = std::move(find);
    o.with = std::move(with);
    return o;
}
// The pattern holds the text around the number, its start and its width: "n<01>" counts n01, n02
// and so on. As the tests below show, sort key 0 leaves the search's order, 1 sorts by name, 2 by
// size and 4 by modification time.
Options Numbered(std::string pattern, int sortKey = 0) {
    Options o;
    o.number = 1;
    o.sortKey = sortKey;
    o.pattern = std::move(pattern);
    return o;
}

using Lines = std::vector<std::string>;

// Defined below, where it is described.
std::vector<std::string> Outcomes(const ResultList& list);

class RenameJobTest : public ::testing::Test {
protected:
    // The columns have to be there before a job fills rows, since the tests read cells by their
    // index in the Rename set: 0 is the original name, 1 the new one, 5 the path and 6 the file
    // name.
    void SetUp() override { list.InstallColumns(ColumnSetFor(JobMode::Rename)); }

    // What the window's button does, then waits for the end.
    void Run(const TempTree& tree, const Options& o, bool testRun,
             std::shared_ptr<UndoLog> undo = nullptr) {
        Run(tree.JobFolder(), o, testRun, std::move(undo));
    }
    // The ASSERT lines leave this helper alone and not the test that called it, so after a timeout
    // the test's own checks still run, on whatever the list holds then.
    void Run(const std::string& folder, const Options& o, bool testRun,
             std::shared_ptr<UndoLog> undo = nullptr) {
        // A job still running would write to the list and the state that the next lines reset, so
        // the worker has to be idle first.
        ASSERT_TRUE(worker->WaitUntilIdle(10s));
        app.testRun = testRun ? 1 : 0;
        app.jobState = JobState::Searching;
        list.Clear();
        const RangePattern pattern = ParseRangePattern(o.pattern);
        // The replacement goes in before the text to find. Both are strings, so the compiler would
        // not notice a swap. With undo left null, a real run writes its journal into the undo
        // history folder, which the history test below relies on.
        worker->StartRename(folder, "", o.lower, o.upper, o.replace, o.with, o.find, o.number,
                            o.sortKey, pattern.prefix, pattern.suffix, pattern.rangeBegin,
                            pattern.padWidth, std::move(undo), o.choices);
        ASSERT_TRUE(worker->WaitUntilIdle(30s));
    }

    // The outcomes of a test run of o over the files of tree that filter lists, and then of the
    // real run.
    std::pair<Lines, Lines> PreviewThenApply(const TempTree& tree, const std::string& filter,
                                             const Options& o) {
        std::pair<Lines, Lines> outcomes;
        // Both runs use the same tree, the test run first, since it leaves the files as they were
        // and the real run does not. The waits use EXPECT_TRUE because ASSERT_TRUE contains a
        // plain return and does not compile in a function that returns a value.
        for (Lines* lines : {&outcomes.first, &outcomes.second}) {
            EXPECT_TRUE(worker->WaitUntilIdle(10s));
            // The address tells the two passes apart: the one that fills the first member of the
            // pair is the test run.
            app.testRun = lines == &outcomes.first ? 1 : 0;
            list.Clear();
            const RangePattern pattern = ParseRangePattern(o.pattern);
            worker->StartRename(tree.JobFolder(), filter, o.lower, o.upper, o.replace, o.with,
                                o.find, o.number, o.sortKey, pattern.prefix, pattern.suffix,
                                pattern.rangeBegin, pattern.padWidth, nullptr, o.choices);
            EXPECT_TRUE(worker->WaitUntilIdle(30s));
            *lines = Outcomes(list);
        }
        return outcomes;
    }

    // Each row as "original>new light".
    std::vector<std::string> Rows() {
        // The light is written as its number: 1 is green for a finished row, 2 yellow for a
        // previewed one and 3 red for a failed one. "a.jpg>n2.jpg 1" is thus a rename that was
        // made.
        std::vector<std::string> rows;
        for (int row = 0; row < list.RowCount(); ++row)
            rows.push_back(list.Cell(row, 0) + ">" + list.Cell(row, 1) + " " +
                           std::to_string(static_cast<int>(list.Light(row))));
        return rows;
    }

    AppState app;
    ResultList list;
    // Declared after app and list because members are destroyed in reverse order: the worker built
    // on those two goes first, while both still exist.
    std::unique_ptr<JobWorker> worker = std::make_unique<JobWorker>(app, list);
};

// done.jpg is lower case already, so it gets no row in either run; it is in the tree to show that
// unchanged names stay out of the list.
TEST_F(RenameJobTest, TestRunShowsTheNamesThatTheRealRunGives) {
    TempTree tree{{{"IMG_1.JPG", 1}, {"IMG_2.JPG", 1}, {"done.jpg", 1}}};
    Run(tree, Lower(), true);
    const Lines preview = {"IMG_1.JPG>img_1.jpg 2", "IMG_2.JPG>img_2.jpg 2"};
    EXPECT_EQ(Rows(), preview);
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"IMG_1.JPG", "IMG_2.JPG", "done.jpg"}));
    EXPECT_EQ(app.jobState, JobState::Completed);

    Run(tree, Lower(), false);
    EXPECT_EQ(Rows(), (Lines{"IMG_1.JPG>img_1.jpg 1", "IMG_2.JPG>img_2.jpg 1"}));
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"img_1.jpg", "img_2.jpg", "done.jpg"}));
    // The row now leads to the file under its new name.
    EXPECT_EQ(list.Cell(0, 5), tree.Path("img_1.jpg"));
    EXPECT_EQ(list.Cell(0, 6), "img_1.jpg");

    Run(tree, Lower(), false); // nothing left to change
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(RenameJobTest, NumbersGivenBackInTheSearchAndTakenInThePass) {
    // abc1.jpg would keep its name with number 1: its row goes and takes the number along.
    TempTree found{{{"abc1.jpg", 1}, {"a.jpg", 1}, {"b.jpg", 1}}};
    Run(found, Numbered("abc<1>"), false);
    EXPECT_EQ(Rows(), (Lines{"a.jpg>abc2.jpg 1", "b.jpg>abc3.jpg 1"}));

    // Sorted by name, abc2.jpg meets number 2 in the pass: it keeps its row, unchanged, and
    // b.jpg is not skipped.
    TempTree sorted{{{"b.jpg", 1}, {"abc2.jpg", 1}, {"a.jpg", 1}}};
    Run(sorted, Numbered("abc<1>", 1), false);
    EXPECT_EQ(Rows(), (Lines{"a.jpg>abc1.jpg 1", "abc2.jpg>abc2.jpg 1", "b.jpg>abc3.jpg 1"}));
    // The light cannot tell the two cases apart, as it is green for the renamed rows and for this
    // one; the status in the table can.
    EXPECT_EQ(list.Read([](const ResultTable& t) { return t.rows[1].status; }),
              RowStatus::Unchanged);
    EXPECT_EQ(sorted.Names(), (std::set<std::string>{"abc1.jpg", "abc2.jpg", "abc3.jpg"}));
}

// Chosen files are renamed in the list's order and nothing else is touched; a missing entry
// stays red with its reason and takes no number.
TEST_F(RenameJobTest, RenamesOnlyTheChosenFilesInTheirOrder) {
    TempTree tree{{{"a.jpg", 1}, {"b.jpg", 1}, {"c.jpg", 1}, {"sub/x.jpg", 1}}};
    // Chosen files take the place of the folder's own listing, so b.jpg gets no row though it lies
    // in the job folder. A chosen folder stands for the files in it: "sub" brings in sub/x.jpg.
    // The numbers go 1 to c.jpg, none to the missing file, 2 to a.jpg and 3 to sub/x.jpg.
    app.chosenFiles = {tree.Path("c.jpg"), tree.Path("gone.jpg"), tree.Path("a.jpg"),
                       tree.Path("sub")};
    Run(tree, Numbered("n<1>"), false);
    EXPECT_EQ(Rows(),
              (Lines{"c.jpg>n1.jpg 1", "gone.jpg> 3", "a.jpg>n2.jpg 1", "sub/x.jpg>sub/n3.jpg 1"}));
    EXPECT_EQ(list.Reason(1), "The file or its folder is gone");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"n1.jpg", "n2.jpg", "b.jpg", "sub"}));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("sub/n3.jpg")));

    // A missing entry stays red also where the options would leave its name as it is.
    app.chosenFiles = {tree.Path("gone.jpg"), tree.Path("b.jpg")};
    Run(tree, ReplaceBy("b", "B"), true);
    EXPECT_EQ(Rows(), (Lines{"gone.jpg> 3", "b.jpg>B.jpg 2"}));
}

// Find's filters narrow Rename's search too; folders listed with the files below them come
// after those files, so that every rename finds its file where the list says.
TEST_F(RenameJobTest, FiltersNarrowTheSearchAndListedFoldersAreRenamedLast) {
    TempTree tree{{{"A/B/X.JPG", 1}, {"A/B/Y.TXT", 1}, {"A/Z.JPG", 1}}};
    app.settings.All_Subfolders = 1;
    app.settings.Find_Types = "f,d";
    app.settings.Find_Exclude = "*.TXT";
    Run(tree, Lower(), false);
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(list.Light(row), StatusLight::Green) << list.Cell(row, 0);
    // The rows are X.JPG, Z.JPG and the folders A and B. Y.TXT is excluded and keeps its own name,
    // yet its path changes because both folders above it are renamed.
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_TRUE(std::filesystem::exists(tree.Path("a/b/x.jpg")));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("a/b/Y.TXT")));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("a/z.jpg")));
}

TEST_F(RenameJobTest, SortsByTheChosenKeyBeforeNumbering) {
    TempTree tree{{{"a.jpg", 3000}, {"b.jpg", 10}, {"c.jpg", 2000}}};
    // Sizes of 10, 2000 and 3000 bytes put b.jpg first, so the numbers follow the size and not the
    // names.
    Run(tree, Numbered("n<01>", 2), true);
    EXPECT_EQ(Rows(), (Lines{"b.jpg>n01.jpg 2", "c.jpg>n02.jpg 2", "a.jpg>n03.jpg 2"}));
    // ">" before "<": the text around them stays, numbers from 0 without padding, no sort.
    Run(tree, Numbered("x>y<z", 0), true);
    // The prefix is what stands before "<" and the suffix what follows ">", so with the signs
    // reversed the text between them lands in both: "x>y", then the number 0, then "y<z".
    EXPECT_EQ(Rows(), (Lines{"a.jpg>x>y0y<z.jpg 2", "b.jpg>x>y1y<z.jpg 2", "c.jpg>x>y2y<z.jpg 2"}));
}

// Numbering follows the order a file manager shows: digits by value, sizes by their bytes,
// and files with equal keys by name.
TEST_F(RenameJobTest, NumbersFollowNaturalOrderExactSizesAndNamesOnTies) {
    // Compared character by character, track10 would come before track2; by the value of their
    // digits, 1, 2 and 10 become 01, 02 and 03.
    TempTree byName{{{"track10.mp3", 1}, {"track2.mp3", 1}, {"track1.mp3", 1}}};
    Run(byName, Numbered("track<01>", 1), true);
    EXPECT_EQ(Rows(), (Lines{"track1.mp3>track01.mp3 2", "track2.mp3>track02.mp3 2",
                             "track10.mp3>track03.mp3 2"}));

    // Both files are smaller than one kilobyte. Compared in whole kilobytes they would tie and the
    // name would put a.bin first; compared in bytes, 2 comes before 300.
    TempTree bySize{{{"a.bin", 300}, {"b.bin", 2}}};
    Run(bySize, Numbered("n<1>", 2), true);
    EXPECT_EQ(Rows(), (Lines{"b.bin>n1.bin 2", "a.bin>n2.bin 2"}));

    std::vector<TempTree::File> files;
    // Even files share one time and odd files share another an hour later, so the sort meets just
    // two keys and has to settle the order within each by name.
    for (int n = 1; n <= 20; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.txt", n);
        files.push_back({name, 1, n % 2 ? 1700000000 + 3600 : 1700000000});
    }
    TempTree byTime(files);
    Run(byTime, Numbered("g<01>", 4), true);
    Lines expected;
    // Builds the order that follows from those times: first 0 starts at 2 and walks the even
    // files, first 1 starts at 1 and walks the odd ones. The number is one more than the rows
    // built so far, so f02 gets g01, f20 gets g10 and f01 gets g11.
    for (const int first : {0, 1})
        for (int n = 2 - first; n <= 20; n += 2) {
            char row[48];
            std::snprintf(row, sizeof row, "f%02d.txt>g%02d.txt 2", n,
                          static_cast<int>(expected.size()) + 1);
            expected.push_back(row);
        }
    EXPECT_EQ(Rows(), expected);
}

TEST_F(RenameJobTest, NumbersGoOnPastTheLargestInt) {
    TempTree tree{{{"a.txt", 1}, {"b.txt", 1}, {"c.txt", 1}}};
    // The second file takes 2147483647, the largest 32-bit int, and the third must go on to
    // 2147483648 instead of wrapping to a negative number.
    Run(tree, Numbered("x<2147483646>"), true);
    EXPECT_EQ(Rows(), (Lines{"a.txt>x2147483646.txt 2", "b.txt>x2147483647.txt 2",
                             "c.txt>x2147483648.txt 2"}));
}

// The search leaves the size and dates to the pass unless it sorts by them; either way every
// row that the pass reaches shows them.
TEST_F(RenameJobTest, SizeAndDatesAreShownForEveryRenamedRow) {
    for (const bool testRun : {true, false}) {
        // Key 0 is the case in which the search does not need the size, key 2 the one in which it
        // sorts by it. A fresh tree for each round is needed, as the real run renames the file.
        for (const int sortKey : {0, 2}) {
            SCOPED_TRACE(::testing::Message() << "test run " << testRun << ", sort " << sortKey);
            TempTree tree{{{"OLD.TXT", 3000, 1118498639}}};
            Run(tree, sortKey == 0 ? Lower() : Numbered("new<1>", sortKey), testRun);
            ASSERT_EQ(list.RowCount(), 1);
            EXPECT_EQ(list.Cell(0, 2), "3");
            EXPECT_EQ(list.Cell(0, 7), "000000000000003");
            // The time given is 11 June 2005 in UTC. Comparing just year and month keeps the
            // result the same in every time zone, where the day or the hour could differ.
            EXPECT_EQ(list.Cell(0, 9).substr(0, 8), "2005 06 ");
            EXPECT_EQ(list.Cell(0, 4).size(), 8u);
        }
    }
}

TEST_F(RenameJobTest, NeverReplacesAFile) {
    TempTree tree{{{"A.jpg", 1}, {"a.jpg", 2}, {"x1.jpg", 3}, {"x2.jpg", 4}}};
    // The different contents show whether one file was written over the other, which the names
    // alone would not reveal. The tree needs a file system that tells A.jpg from a.jpg.
    WriteFile(tree.Path("A.jpg"), "upper");
    WriteFile(tree.Path("a.jpg"), "lower");
    Run(tree, Lower(), false);
    EXPECT_EQ(Rows(), (Lines{"A.jpg>a.jpg 3"}));
    EXPECT_EQ(ReadFile(tree.Path("A.jpg")), "upper");
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), "lower");

    // Two rows wanting one name: the first gets it, the second stays as it was.
    Run(tree, ReplaceBy("1", "2"), false);
    // x2.jpg has no "1" in it, so it gets no row and never moves away; the name x1.jpg wants
    // therefore stays taken. With "x" replaced by "y" next, both files move to free names and both
    // rows end green.
    EXPECT_EQ(Rows(), (Lines{"x1.jpg>x2.jpg 3"}));
    Run(tree, ReplaceBy("x", "y"), false);
    EXPECT_EQ(Rows(), (Lines{"x1.jpg>y1.jpg 1", "x2.jpg>y2.jpg 1"}));
    Run(tree, ReplaceBy("y1", "y2"), false);
    EXPECT_EQ(Rows(), (Lines{"y1.jpg>y2.jpg 3"}));
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.jpg", "a.jpg", "y1.jpg", "y2.jpg"}));
}

TEST_F(RenameJobTest, NamesThatWouldLeaveTheFolderEndRed) {
    TempTree tree{{{"a.jpg", 1}, {"sub/keep", 0}}};
    const std::string tooLong(300, 'n');
    // These give a name with a slash, an empty name, "..", a path into the parent folder, a name
    // of 304 bytes and a numbered name with a slash. The folder sub exists, so a plain move to
    // "sub/a.jpg" would succeed: the red row has to come from a check of the name, not from a
    // failing move.
    const Options cases[] = {ReplaceBy("a", "sub/a"),  ReplaceBy("a.jpg", ""),
                             ReplaceBy("a.jpg", ".."), ReplaceBy("a", "../a"),
                             ReplaceBy("a", tooLong),  Numbered("sub/<1>")};
    for (const bool testRun : {true, false}) {
        for (const Options& o : cases) {
            Run(tree, o, testRun);
            // Stops before Light(0) would ask for a row that is not there. The text after << names
            // the case that failed.
            ASSERT_EQ(list.RowCount(), 1) << o.with;
            EXPECT_EQ(list.Light(0), StatusLight::Red) << o.with << o.pattern;
            EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.jpg", "sub"}));
            EXPECT_TRUE(std::filesystem::is_directory(tree.Path("sub")));
        }
    }
}

// Each row as "original light status: reason", with the light and status a real run would
// give a yellow preview row, so that a test run and a real run can be compared.
std::vector<std::string> Outcomes(const ResultList& list) {
    std::vector<std::string> rows;
    list.Read([&](const ResultTable& table) {
        for (const Row& row : table.rows) {
            // A previewed row is written as "done", the word that a renamed row gets from its
            // status, so equal strings mean that the preview foretold the result. Other statuses
            // keep their own word in both runs.
            const bool preview = row.status == RowStatus::Preview;
            rows.push_back(std::string(row.Cell(0)) + " " +
                           (preview ? "done" : std::string(StatusWord(row.status))) + ": " +
                           std::string(row.Reason()));
        }
        // Read hands back what its callback returns. The rows are collected through the reference,
        // so this value goes unused.
        return 0;
    });
    return rows;
}

TEST_F(RenameJobTest, TestRunPredictsTheRealRunsLightsAndReasons) {
    struct Case {
        const char* what;
        std::vector<TempTree::File> files;
        Options options;
        std::string filter;
        Lines expected;
    };
    const std::string tooLong(300, 'n');
    // In "free once a later row moves away", replacing "ab" by "b" turns aab.txt into ab.txt, a
    // name still held by the next row until that one becomes b.txt. In "freed by an earlier row",
    // 1.txt becomes 0.txt and 2.txt then takes 1.txt. The name that is too long counts 300 letters
    // and the four bytes of ".txt".
    const Case cases[] = {
        {"case clash",
         {{"Photo.JPG", 1}, {"photo.jpg", 2}},
         Lower(),
         "",
         {"Photo.JPG failed: A file named photo.jpg is already there"}},
        {"two rows want one name",
         {{"A.TXT", 1}, {"a.TXT", 1}},
         Lower(),
         "",
         {"A.TXT done: ", "a.TXT failed: Another listed file takes the name a.txt"}},
        {"taken by a file that is not listed",
         {{"x1.txt", 1}, {"y1.txt", 1}},
         ReplaceBy("x1", "y1"),
         "x1",
         {"x1.txt failed: A file named y1.txt is already there"}},
        {"free once a later row moves away",
         {{"aab.txt", 1}, {"ab.txt", 1}},
         ReplaceBy("ab", "b"),
         "",
         {"aab.txt done: ", "ab.txt done: "}},
        {"freed by an earlier row",
         {{"1.txt", 1}, {"2.txt", 1}},
         Numbered("<0>"),
         "",
         {"1.txt done: ", "2.txt done: "}},
        {"too long",
         {{"a.txt", 1}},
         ReplaceBy("a", tooLong),
         "",
         {"a.txt failed: The new name is 304 bytes long; at most 255 fit"}},
        {"a slash",
         {{"a.txt", 1}},
         ReplaceBy("a", "b/c"),
         "",
         {"a.txt failed: A file's name cannot contain \"/\""}},
    };
    for (const Case& c : cases) {
        TempTree tree(c.files);
        const auto [preview, applied] = PreviewThenApply(tree, c.filter, c.options);
        EXPECT_EQ(preview, c.expected) << c.what;
        // The real run is held against the preview and not against the expected lines, so a
        // failure here means that the two runs disagree, whichever of them is right.
        EXPECT_EQ(applied, preview) << c.what;
    }
}

TEST_F(RenameJobTest, TakenNamesGetANumberInTheTestRunAsInTheRealRun) {
    struct Case {
        const char* what;
        std::vector<TempTree::File> files;
        Options options;
        std::string filter;
        Lines expected;
        std::set<std::string> after;
    };
    // Matches "a" or "b (2)" at the start of a name, so a.txt and b (2).txt both want b.txt. The
    // second finds it taken, tries (2) next and meets its own name, which is why its row ends
    // unchanged.
    Options regex = ReplaceBy(R"(^(a|b \(2\)))", "b");
    regex.choices.regex = true;
    // In the second case q.txt wants p.txt, which an unlisted file holds. The next try, p (2).txt,
    // is held by another unlisted file, and p (3).txt goes to the row of q (3).txt, so the first
    // free name is p (4).txt.
    const Case cases[] = {
        {"two rows want one name",
         {{"A.TXT", 1}, {"a.TXT", 1}},
         Lower(),
         "",
         {"A.TXT done: ", "a.TXT done: a.txt is taken: named a (2).txt"},
         {"a.txt", "a (2).txt"}},
        {"a file that is not listed, its (2) and another row's new name",
         {{"p.txt", 1}, {"p (2).txt", 1}, {"q.txt", 1}, {"q (3).txt", 1}},
         ReplaceBy("q", "p"),
         "q",
         {"q (3).txt done: ", "q.txt done: p.txt is taken: named p (4).txt"},
         {"p.txt", "p (2).txt", "p (3).txt", "p (4).txt"}},
        {"its own name comes up first",
         {{"a.txt", 1}, {"b (2).txt", 1}},
         regex,
         "",
         {"a.txt done: ", "b (2).txt unchanged: b.txt is taken: keeps its name"},
         {"b.txt", "b (2).txt"}},
    };
    for (const Case& c : cases) {
        TempTree tree(c.files);
        Options options = c.options;
        // Set on a copy because the cases are const, and set for all of them, so the table need
        // not repeat it. Without it the taken names would end as failed rows, as in the test
        // above.
        options.choices.suffixTakenNames = true;
        const auto [preview, applied] = PreviewThenApply(tree, c.filter, options);
        EXPECT_EQ(preview, c.expected) << c.what;
        EXPECT_EQ(applied, preview) << c.what;
        EXPECT_EQ(tree.Names(), c.after) << c.what;
    }
}

TEST_F(RenameJobTest, StopWhileSearchingRenamesNothing) {
    std::vector<TempTree::File> files;
    // Spreads 20000 files over 100 folders, so the search has a long way to go after its first row
    // appears and Stop can arrive while it is still under way.
    for (int i = 0; i < 20000; ++i)
        files.push_back({"d" + std::to_string(i % 100) + "/F" + std::to_string(i), 0});
    TempTree tree(files);
    app.settings.All_Subfolders = 1;
    app.testRun = 0;
    app.jobState = JobState::Searching;
    // Starts the job directly because Run returns only once the worker is idle, which would be too
    // late to stop anything.
    worker->StartRename(tree.JobFolder(), "", 1, 0, 0, "", "", 0, 0, "", "", 0, 0);
    // Waits for the first row, so that Stop meets a search that has begun. The check of Busy ends
    // the loop if the job finishes without listing a row.
    while (list.RowCount() == 0 && worker->Busy())
        std::this_thread::yield();
    worker->Stop();
    ASSERT_TRUE(worker->WaitUntilIdle(30s));
    EXPECT_EQ(app.jobState, JobState::Interrupted);
    EXPECT_TRUE(std::filesystem::exists(tree.Path("d0/F0")));
    // Rows found before the stop stay in the list, but no light is set on them because the
    // renaming pass never reached them.
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(list.Light(row), StatusLight::Empty);
}

TEST_F(RenameJobTest, RealRunKeepsAJournalInTheHistoryAndUndoRestoresIt) {
    TempTree tree{{{"A.JPG", 1}, {"B.JPG", 1}}};
    Run(tree, Lower(), false);
    // The history lists its newest run last, so back() is the journal of the run just made. The
    // ASSERT after it guards that call against an empty list.
    const auto runs = UndoHistory(UndoHistoryFolder());
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(ReadUndoLog(runs.back()).entries.size(), 2u);

    app.jobState = JobState::Searching;
    list.Clear();
    worker->StartUndo(runs.back());
    ASSERT_TRUE(worker->WaitUntilIdle(30s));
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.JPG", "B.JPG"}));
    // The journal is undone from its end: A.JPG was renamed first and B.JPG second, so b.jpg goes
    // back first.
    EXPECT_EQ(Rows(), (Lines{tree.Path("b.jpg") + ">" + tree.Path("B.JPG") + " 1",
                             tree.Path("a.jpg") + ">" + tree.Path("A.JPG") + " 1"}));
    // A test run keeps no journal.
    Run(tree, Lower(), true);
    EXPECT_EQ(UndoHistory(UndoHistoryFolder()), runs);
}

TEST_F(RenameJobTest, UndoFollowsNoEntryOutOfItsFolderAndShowsWhyInARedRow) {
    TempTree tree{{{"a.jpg", 1}, {"sub/victim", 1}}}, logs;
    // A crafted line would move sub/victim up into the renamed folder; the good one is kept.
    const UndoEntry outside{tree.Path("victim"), tree.Path("sub/victim"),
                            IdentityOf(tree.Path("sub/victim")).value()};
    const UndoEntry good{tree.Path("A.JPG"), tree.Path("a.jpg"),
                         IdentityOf(tree.Path("a.jpg")).value()};
    WriteFile(logs.Path("journal"), UndoLine(outside) + "\n" + UndoLine(good) + "\n");
    app.jobState = JobState::Searching;
    worker->StartUndo(logs.Path("journal"));
    ASSERT_TRUE(worker->WaitUntilIdle(30s));
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.JPG", "sub"}));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("sub/victim")));
    // The refused entry is shown under the path of the journal, since it is the line that is at
    // fault, with the line number in column 6. The good entry still ends done: one refused line
    // does not stop the undo.
    EXPECT_EQ(Outcomes(list),
              (std::vector<std::string>{
                  logs.Path("journal") + " failed: " + std::string(kUndoLeavesTheFolder) + "; " +
                      tree.Path("sub/victim") + " keeps its name",
                  tree.Path("a.jpg") + " done: ",
              }));
    EXPECT_EQ(list.Read([](const ResultTable& t) { return std::string(t.rows[0].Cell(6)); }),
              "line 1");
}

TEST_F(RenameJobTest, AJournalThatCannotBeWrittenStopsTheJobBeforeAnyMove) {
    TempTree tree{{{"A.JPG", 1}, {"B.JPG", 1}}};
    // /dev/full is a Linux device that opens normally and fails each write with "no space left".
    // The journal therefore exists but cannot record the first rename, and that rename must not
    // happen without its record.
    Run(tree, Lower(), false, UndoLog::Open("/dev/full"));
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.JPG", "B.JPG"}));
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Light(0), StatusLight::Red);
    EXPECT_EQ(list.Read([](const ResultTable& t) { return std::string(t.rows[0].Reason()); }),
              "Not renamed: the undo journal could not be written (No space left on the disk)");
    // The job ended at the first row, so the second was never tried: no light, rather than a
    // second red one.
    EXPECT_EQ(list.Light(1), StatusLight::Empty);
}

TEST_F(RenameJobTest, UndoLogRecordsEveryRename) {
    TempTree tree{{{"A.JPG", 1}, {"B.JPG", 1}}};
    TempTree logs;
    Run(tree, Lower(), false, UndoLog::Open(logs.Path("undo.jsonl")));
    std::istringstream lines(ReadFile(logs.Path("undo.jsonl")));
    std::vector<UndoEntry> entries;
    // One line of the file is one rename. value() throws on a line that does not parse, and the
    // test then fails there instead of comparing a shorter list.
    for (std::string line; std::getline(lines, line);)
        entries.push_back(ParseUndoLine(line).value());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].from, tree.Path("A.JPG"));
    EXPECT_EQ(entries[0].to, tree.Path("a.jpg"));
    EXPECT_EQ(entries[1].to, tree.Path("b.jpg"));
}

} // namespace
} // namespace sorvane

namespace sorvane {
namespace {

// Files whose contents are their first names, so that where each one ended shows, with the
// modification times given (0: now).
struct NamedFiles {
    explicit NamedFiles(const std::vector<std::pair<std::string, int64_t>>& files) {
        for (const auto& [name, mtime] : files) {
            WriteFile(tree.Path(name), name);
            if (mtime != 0) {
                // The first element is the access time and the second the modification time, each
                // as seconds and nanoseconds. Both get the same value; the modification time is
                // the one that sort key 4 uses.
                const timespec times[2] = {{mtime, 0}, {mtime, 0}};
                utimensat(AT_FDCWD, tree.Path(name).c_str(), times, 0);
            }
        }
    }
    TempTree tree;
};

// "content@name" for every file directly in the tree.
std::set<std::string> WhereEachFileIs(const TempTree& tree) {
    std::set<std::string> found;
    for (const std::string& name : tree.Names())
        found.insert(ReadFile(tree.Path(name)) + "@" + name);
    return found;
}

TEST_F(RenameJobTest, ChainsSwapsAndRingsRenameAsAWhole) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int64_t>> files; // name, modification time
        Options options;
        std::set<std::string> expected;
    };
    // Numbers go by age, oldest first. In the ring, 3.txt at 100 becomes 1.txt, 1.txt at 200
    // becomes 2.txt and 2.txt at 300 becomes 3.txt: each target is held by another file of the
    // ring, so one file has to step aside under a parked name first. The trip photos form a chain
    // instead, which can start from its free end, trip_4.jpg.
    const Case cases[] = {
        {"a swap",
         {{"1.txt", 200}, {"2.txt", 100}},
         Numbered("<1>", 4),
         {"2.txt@1.txt", "1.txt@2.txt"}},
        {"a ring of three",
         {{"1.txt", 200}, {"2.txt", 300}, {"3.txt", 100}},
         Numbered("<1>", 4),
         {"3.txt@1.txt", "1.txt@2.txt", "2.txt@3.txt"}},
        {"renumbering in date order with names that fit and an older photo",
         {{"trip_1.jpg", 200}, {"trip_2.jpg", 300}, {"trip_3.jpg", 400}, {"IMG_9.jpg", 100}},
         Numbered("trip_<1>", 4),
         {"IMG_9.jpg@trip_1.jpg", "trip_1.jpg@trip_2.jpg", "trip_2.jpg@trip_3.jpg",
          "trip_3.jpg@trip_4.jpg"}},
    };
    for (const Case& c : cases) {
        for (const bool testRun : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << (testRun ? ", test run" : ""));
            // Made anew for each round, so the real run starts from the same names and times as
            // the test run before it.
            const NamedFiles named(c.files);
            const TempTree& tree = named.tree;
            const std::set<std::string> before = WhereEachFileIs(tree);
            Run(tree, c.options, testRun);
            for (int row = 0; row < list.RowCount(); ++row)
                EXPECT_EQ(list.Light(row), testRun ? StatusLight::Yellow : StatusLight::Green)
                    << list.Cell(row, 0);
            // Nothing is left under a parked name.
            EXPECT_EQ(WhereEachFileIs(tree), testRun ? before : c.expected);
        }
    }
}

// A ring renamed for real, then one of its files replaced as an editor saves (a new file
// renamed over it): the undo leaves the new file where it is and no file under a hidden name.
TEST_F(RenameJobTest, UndoOfARingWithAReplacedFileHidesNoFile) {
    // Tries each name of the ring in turn, because the undo meets the replaced file at a different
    // step each time.
    for (const char* replaced : {"1.txt", "2.txt", "3.txt"}) {
        SCOPED_TRACE(replaced);
        const NamedFiles named({{"1.txt", 200}, {"2.txt", 300}, {"3.txt", 100}});
        const TempTree& tree = named.tree;
        TempTree logs;
        Run(tree, Numbered("<1>", 4), false, UndoLog::Open(logs.Path("j")));
        // Written beside the target and then renamed over it, so the name now leads to a new file
        // whose identity differs from the one in the journal. Writing into the existing file would
        // keep that identity and test something else.
        WriteFile(tree.Path("saved.tmp"), "edited");
        std::filesystem::rename(tree.Path("saved.tmp"), tree.Path(replaced));
        const std::set<std::string> before = WhereEachFileIs(tree);

        app.jobState = JobState::Searching;
        list.Clear();
        worker->StartUndo(logs.Path("j"));
        ASSERT_TRUE(worker->WaitUntilIdle(30s));
        const std::set<std::string> after = WhereEachFileIs(tree);
        // Three files remain: the edited one and the two of the ring that it did not replace. The
        // file that was replaced is gone from the disk, and no undo can bring it back.
        EXPECT_EQ(after.size(), 3u);
        EXPECT_TRUE(after.contains(std::string("edited@") + replaced));
        // Parked names begin with a dot, so a name that does would mean a file left halfway
        // through the ring.
        for (const std::string& name : tree.Names())
            EXPECT_FALSE(name.starts_with(".")) << name;
        // Every file the undo did not bring back is where it was, with a row that says why.
        for (int row = 0; row < list.RowCount(); ++row) {
            // A red row names a file that was not brought back. Its path and name columns must
            // lead to content that stood under that same name before the undo.
            if (list.Light(row) == StatusLight::Red) {
                EXPECT_TRUE(before.contains(ReadFile(list.Cell(row, 5)) + "@" + list.Cell(row, 6)));
            }
        }
    }
}

// A kill inside a ring leaves its journal whole and the moves half made: the undo brings every
// file back and has nothing to complain of; a second undo finds them all back.
TEST_F(RenameJobTest, UndoAfterAKillInsideARingRestoresEveryFileQuietly) {
    const NamedFiles named({{"a", 0}, {"b", 0}, {"c", 0}});
    const TempTree& tree = named.tree;
    TempTree logs;
    const std::string parked = ".sorvane-0123456789ab-0.renaming";
    // Called for a, b and c before any move. A rename keeps a file's identity, so the one read
    // from "a" also holds for the last entry, which moves that file from its parked name to b.
    const auto id = [&](const char* name) { return IdentityOf(tree.Path(name)).value(); };
    // a -> b -> c -> a, as the pass journals it: a parked, c and b moved, a unparked.
    const std::vector<UndoEntry> ring = {{tree.Path("a"), tree.Path(parked), id("a")},
                                         {tree.Path("c"), tree.Path("a"), id("c")},
                                         {tree.Path("b"), tree.Path("c"), id("b")},
                                         {tree.Path(parked), tree.Path("b"), id("a")}};
    std::string journal;
    for (const UndoEntry& entry : ring)
        journal += UndoLine(entry) + "\n";
    WriteFile(logs.Path("j"), journal);
    // Tries a kill at each point, from before the first move to after the last, always with the
    // whole journal on disk. With two moves made, a is parked, c stands at a, and b has not moved:
    // the undo must take c back first to free the name a, and pass over the two entries that never
    // happened.
    for (size_t made = 0; made <= ring.size(); ++made) {
        SCOPED_TRACE(made);
        // Can start again from the first entry in every round because the undo of the round before
        // put all three files back.
        for (size_t step = 0; step < made; ++step)
            std::filesystem::rename(ring[step].from, ring[step].to);
        for (int attempt = 0; attempt < 2; ++attempt) {
            app.jobState = JobState::Searching;
            list.Clear();
            worker->StartUndo(logs.Path("j"));
            ASSERT_TRUE(worker->WaitUntilIdle(30s));
            EXPECT_EQ(WhereEachFileIs(tree), (std::set<std::string>{"a@a", "b@b", "c@c"}));
            for (int row = 0; row < list.RowCount(); ++row)
                EXPECT_EQ(list.Light(row), StatusLight::Green) << list.Cell(row, 0);
            // When nothing was moved, or the first undo has restored everything already, there is
            // nothing to bring back, and the list stays empty instead of showing a row for each
            // entry.
            if (attempt == 1 || made == 0) {
                EXPECT_EQ(list.RowCount(), 0);
            }
        }
    }
}

TEST_F(RenameJobTest, AChainOfAThousandShiftsByOne) {
    std::vector<std::pair<std::string, int64_t>> files;
    for (int i = 1; i <= 1000; ++i)
        files.emplace_back("n" + FormatRangeNumber(i, 4) + ".txt", 0);
    // Each file holds its own old name, which the check after the run reads to see that none was
    // lost or swapped on the way.
    const NamedFiles named(files);
    const TempTree& tree = named.tree;
    // Sorted by name and counted from 2, each file wants the name of the next one: n0001.txt wants
    // n0002.txt, and so on up to n1000.txt, which wants the free n1001.txt. The moves can start
    // only from that end.
    Run(tree, Numbered("n<0002>", 1), false);
    ASSERT_EQ(list.RowCount(), 1000);
    // ASSERT here and in the next loop stops at the first wrong file, so a broken chain does not
    // print a thousand failures.
    for (int row = 0; row < list.RowCount(); ++row)
        ASSERT_EQ(list.Light(row), StatusLight::Green) << list.Cell(row, 0);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_EQ(ReadFile(tree.Path("n" + FormatRangeNumber(i + 1, 4) + ".txt")),
                  "n" + FormatRangeNumber(i, 4) + ".txt");
    EXPECT_FALSE(std::filesystem::exists(tree.Path("n0001.txt")));
}

TEST_F(RenameJobTest, NumbersRestartInEveryFolderWhenAsked) {
    TempTree tree{{{"a/x.jpg", 0}, {"a/y.jpg", 0}, {"b/z.jpg", 0}}};
    app.settings.All_Subfolders = 1;
    Options numbered = Numbered("p<1>", 1);
    // With the count kept per folder, z.jpg is the first in b and gets p1. Without it the count
    // runs on from the two files in a and gives p3. Both jobs are test runs, so the second sees
    // the same names as the first.
    numbered.choices.numberPerFolder = true;
    Run(tree, numbered, true);
    EXPECT_EQ(Rows(), (Lines{"../a/x.jpg>../a/p1.jpg 2", "../a/y.jpg>../a/p2.jpg 2",
                             "../b/z.jpg>../b/p1.jpg 2"}));
    numbered.choices.numberPerFolder = false;
    Run(tree, numbered, true);
    EXPECT_EQ(Rows(), (Lines{"../a/x.jpg>../a/p1.jpg 2", "../a/y.jpg>../a/p2.jpg 2",
                             "../b/z.jpg>../b/p3.jpg 2"}));
}

TEST_F(RenameJobTest, HiddenNamesStayOutWhenAsked) {
    // HEAD has no dot of its own but lies in a hidden folder, and must stay out with it. Each name
    // has a capital letter, so lowering would give every listed file a row, and a count of 4 in
    // the second run shows that nothing was left out.
    TempTree tree{{{"A.txt", 0}, {".Hidden", 0}, {".git/HEAD", 0}, {"sub/B.txt", 0}}};
    app.settings.All_Subfolders = 1;
    Options lower = Lower();
    lower.choices.skipHidden = true;
    Run(tree, lower, true);
    EXPECT_EQ(Rows(), (Lines{"../A.txt>../a.txt 2", "../sub/B.txt>../sub/b.txt 2"}));
    lower.choices.skipHidden = false;
    Run(tree, lower, true);
    EXPECT_EQ(list.RowCount(), 4);
}

TEST_F(RenameJobTest, RegularExpressionsWithGroupsAndTokens) {
    struct Case {
        const char* what;
        Options options;
        Lines expected;
    };
    // The group holds the digits, so $1 puts "0042" back after "photo-". img_x.png does not match
    // and gets no row.
    Options regex = ReplaceBy("^IMG_(\\d+)", "photo-$1");
    regex.choices.regex = true;
    Options caseless = ReplaceBy("img", "pic");
    caseless.choices.ignoreCase = true;
    Options keepName = Numbered("{name}_<01>");
    // With numberInName off the pattern makes up the whole name, extension included, and {ext}
    // gives it as it stands: JPG stays in capitals. The numbered patterns add the extension
    // themselves, in lower case.
    Options onlyTokens = Numbered("{parent}-{name}.{ext}");
    onlyTokens.choices.numberInName = false;
    Options dated = Numbered("{modified:%Y}_<1>");
    const Case cases[] = {
        {"groups", regex, {"IMG_0042.JPG>photo-0042.JPG 2"}},
        {"any letter case", caseless, {"IMG_0042.JPG>pic_0042.JPG 2", "img_x.png>pic_x.png 2"}},
        {"the old name kept",
         keepName,
         {"IMG_0042.JPG>IMG_0042_01.jpg 2", "img_x.png>img_x_02.png 2"}},
        {"tokens without a number", onlyTokens, {}},
        {"a date", dated, {"IMG_0042.JPG>2005_1.jpg 2", "img_x.png>2005_2.png 2"}},
    };
    TempTree tree{{{"IMG_0042.JPG", 0, 1118498639}, {"img_x.png", 0, 1118498639}}};
    const std::string parent = std::filesystem::path(tree.Root()).filename().string();
    for (const Case& c : cases) {
        Run(tree, c.options, true);
        // The parent folder's name is known only once the temporary tree exists, so that case
        // leaves its lines empty in the table and gets them here.
        const Lines expected = c.expected.empty()
                                   ? Lines{"IMG_0042.JPG>" + parent + "-IMG_0042.JPG 2",
                                           "img_x.png>" + parent + "-img_x.png 2"}
                                   : c.expected;
        EXPECT_EQ(Rows(), expected) << c.what;
    }
}

TEST_F(RenameJobTest, ACaseOnlyRenameOnAFileSystemThatFoldsCase) {
    // Such a folder cannot be had on every machine; without one the test is skipped with the
    // reason and does not fail.
    const testing::CaseFoldingFolder folder;
    if (!folder.Ready())
        GTEST_SKIP() << folder.WhyNot();
    WriteFile(folder.Root() + "Photo.JPG", "photo");
    WriteFile(folder.Root() + "NOTES.TXT", "notes");
    WriteFile(folder.Root() + "Other.txt", "other");
    Options lower = Lower();
    lower.choices.skipHidden = true;
    Run(folder.Root(), lower, true);
    EXPECT_EQ(Rows(),
              (Lines{"NOTES.TXT>notes.txt 2", "Other.txt>other.txt 2", "Photo.JPG>photo.jpg 2"}));
    // On this file system photo.jpg already leads to Photo.JPG itself. A check that only asks
    // whether the new name exists would refuse the rename, so the job has to see that both names
    // are one file.
    Run(folder.Root(), lower, false);
    EXPECT_EQ(Rows(),
              (Lines{"NOTES.TXT>notes.txt 1", "Other.txt>other.txt 1", "Photo.JPG>photo.jpg 1"}));
    // The names come from the directory listing because a lookup would find a file under either
    // spelling and prove nothing about the one stored.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"notes.txt", "other.txt", "photo.jpg"}));
    EXPECT_EQ(ReadFile(folder.Root() + "photo.jpg"), "photo");
}

// The reason of each row, in list order.
std::vector<std::string> Reasons(const ResultList& list) {
    return list.Read([](const ResultTable& table) {
        std::vector<std::string> reasons;
        for (const Row& row : table.rows)
            reasons.emplace_back(row.Reason());
        return reasons;
    });
}

TEST_F(RenameJobTest, PhotosAreNamedAndSortedByTheDateTheyWereTaken) {
    TempTree tree{{{"c.txt", 1, 1118498639}}};
    testing::WriteJpegWithExif(
        tree.Path("b.jpg"),
        testing::ExifWithDates({.original = "2021:03:04 05:06:07", .originalOffset = "+02:00"}));
    testing::WriteJpegWithExif(tree.Path("a.jpg"),
                               testing::ExifWithDates({.original = "2020:01:02 03:04:05"}));
    // The sort follows the date that {taken} shows: the text file's modification time in 2005,
    // then the photos of 2020 and 2021. The order is the reverse of how the files were made here.
    Run(tree, Numbered("{taken:%Y-%m-%d %H.%M%z}_<1>", kSortByTaken), true);
    // The text file's time is turned into local time with the program's own functions, so the
    // expected name is right in whatever time zone the test runs.
    std::tm modified{};
    ASSERT_TRUE(ToLocalTime(1118498639, modified));
    // The offset in a photo comes from its own tags: b.jpg records +02:00 and shows +0200, while
    // a.jpg records none and has nothing after its minutes. Only the fallback for c.txt uses the
    // machine's zone.
    EXPECT_EQ(Rows(),
              (Lines{"c.txt>" + FormatTimeC(modified, "%Y-%m-%d %H.%M%z") + "_1.txt 2",
                     "a.jpg>2020-01-02 03.04_2.jpg 2", "b.jpg>2021-03-04 05.06+0200_3.jpg 2"}));
    EXPECT_EQ(Reasons(list),
              (Lines{"No date taken in the file: its modification time stands in", "", ""}));
}

TEST_F(RenameJobTest, PhotosAreNamedByTheirCameraLensAndSettings) {
    TempTree tree{{{"notes.txt", 1}}};
    // A HEIC as libvips writes a camera's EXIF: make and model, nothing of the lens or settings.
    testing::WriteTestImage(tree.Path("a.heic"), "heic", {.cameraExif = true});
    // A WebP whose model repeats the make, and whose lens has a "/" in its name.
    testing::WriteTestImage(tree.Path("b.webp"), "webp", {});
    testing::WriteTagsWithExiv2(tree.Path("b.webp"), {{"Exif.Image.Make", "Canon"},
                                                      {"Exif.Image.Model", "Canon EOS R6"},
                                                      {"Exif.Photo.LensModel", "EF 24-70mm f/2.8L"},
                                                      {"Exif.Photo.ISOSpeedRatings", "400"},
                                                      {"Exif.Photo.FocalLength", "70/1"}});
    // A TIFF-based raw with a camera's padded fields and a focal length with a fraction.
    testing::WriteTestImage(tree.Path("c.tif"), "tiff", {});
    testing::WriteTagsWithExiv2(tree.Path("c.tif"), {{"Exif.Image.Make", "SONY  "},
                                                     {"Exif.Image.Model", "ILCE-7M3"},
                                                     {"Exif.Photo.ISOSpeedRatings", "100"},
                                                     {"Exif.Photo.FocalLength", "42/10"}});
    // The number is switched off, so the tokens and the underscores between them make up the whole
    // stem, and a value that is missing shows as two underscores side by side.
    Options byCamera = Numbered("{camera}_{lens}_{iso}_{focal}");
    byCamera.choices.numberInName = false;
    Run(tree, byCamera, true);
    // A make that the model already begins with is not written twice, otherwise make and model are
    // joined by one space and the padding goes. The focal lengths are fractions: 70/1 becomes 70
    // and 42/10 becomes 4.2. The text file has no values at all, which leaves the three
    // separators.
    EXPECT_EQ(Rows(), (Lines{"a.heic>Sorvane Optics Field Camera 2___.heic 2",
                             "b.webp>Canon EOS R6_EF 24-70mm f_2.8L_400_70.webp 2",
                             "c.tif>SONY ILCE-7M3__100_4.2.tif 2", "notes.txt>___.txt 2"}));
    const std::string noLens = "No lens in the file: {lens} is empty";
    // A row can have several reasons; they are joined with "; " in the order of the tokens in the
    // pattern. None of them makes the row red: the name is still formed, and the row stays yellow.
    EXPECT_EQ(Reasons(list),
              (Lines{noLens + "; No ISO in the file: {iso} is empty; No focal length in the "
                              "file: {focal} is empty",
                     "The lens holds \"/\" or a control character, which cannot be in a name: "
                     "{lens} has \"_\" for each",
                     noLens,
                     "No camera in the file: {camera} is empty; " + noLens +
                         "; No ISO in the file: {iso} is empty; No focal length in the file: "
                         "{focal} is empty"}));
}

TEST_F(RenameJobTest, SongsAreNamedByTheirTags) {
    TempTree tree{{{"c.txt", 1}}};
    testing::WriteTaggedMp3(tree.Path("a.mp3"), {.artist = "AC/DC",
                                                 .album = "Back in Black",
                                                 .title = "Hells Bells",
                                                 .genre = "Rock",
                                                 .track = 1,
                                                 .year = 1980});
    testing::WriteTaggedFlac(tree.Path("b.flac"), {.artist = "Björk",
                                                   .album = "Début",
                                                   .title = "Human Behaviour",
                                                   .track = 12,
                                                   .year = 1993});
    // {track:02} pads to two digits, so track 1 becomes 01 and 12 stays as it is.
    Options bySong = Numbered("{artist} - {album} ({year}) {track:02} {title} [{genre}]");
    bySong.choices.numberInName = false;
    Run(tree, bySong, true);
    // Text outside the tokens stays even when a value is missing: without a genre the second song
    // ends in "[]", and the text file keeps just the dashes, spaces and brackets. The slash in the
    // artist's name becomes "_", as it would otherwise part the name into folders.
    EXPECT_EQ(Rows(), (Lines{"a.mp3>AC_DC - Back in Black (1980) 01 Hells Bells [Rock].mp3 2",
                             "b.flac>Björk - Début (1993) 12 Human Behaviour [].flac 2",
                             "c.txt> -  ()   [].txt 2"}));
    EXPECT_EQ(Reasons(list),
              (Lines{"The artist holds \"/\" or a control character, which cannot be in a name: "
                     "{artist} has \"_\" for each",
                     "No genre in the file: {genre} is empty",
                     "No artist in the file: {artist} is empty; No album in the file: {album} is "
                     "empty; No year in the file: {year} is empty; No track number in the file: "
                     "{track} is empty; No title in the file: {title} is empty; No genre in the "
                     "file: {genre} is empty"}));

    // A track's width is digits alone; anything else after the colon is no token.
    Run(tree, Numbered("<1>_{track:3}_{track:x}"), true);
    // Width 3 gives 001 and 012. {track:x} is copied as plain text, while the text file's valid
    // but missing track leaves nothing between its two underscores.
    EXPECT_EQ(Rows(), (Lines{"a.mp3>1_001_{track:x}.mp3 2", "b.flac>2_012_{track:x}.flac 2",
                             "c.txt>3__{track:x}.txt 2"}));
}

TEST_F(RenameJobTest, ImagesAreNamedByTheirSize) {
    TempTree tree{{{"notes.txt", 1}}};
    testing::WriteTestImage(tree.Path("shot.png"), "png", {.width = 64, .height = 48});
    Run(tree, Numbered("{width}x{height}-<1>"), true);
    EXPECT_EQ(Rows(), (Lines{"notes.txt>x-1.txt 2", "shot.png>64x48-2.png 2"}));
    // Width and height come from the same reading of the image, so a file that is no image gets
    // one reason for both tokens and not one for each.
    EXPECT_EQ(Reasons(list),
              (Lines{"Not an image the program reads: {width} and {height} are empty", ""}));
}

} // namespace
} // namespace sorvane
