// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/search_folder.h"
#include "settings/find_settings.h"
#include "support/temp_tree.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::TempTree;
using Paths = std::set<std::string>;

// Holds the filters of SearchFolder against GNU find. FilterTree builds a tree with fixed sizes
// and dates; its Search runs a job with the filters of a case, its Find runs the matching find
// expression, and the test compares the two sets of paths, so order plays no part. LocalDate
// supplies the seconds both for the files' times and for the filters' bounds, and they must mean
// the same moment that find reads from the same text. It dereferences the parsed result, so pass
// it a text that parses.
int64_t LocalDate(const char* text) {
    return *ParseTimeBound(text, 0);
}

// A tree with every kind of entry the filters tell apart: names in both letter cases, sizes
// and dates on both sides of the bounds below, hidden and excluded folders, a folder whose
// name looks like a file's, and links to a file and to a folder (their own dates set to
// their targets', so that find, which looks at the link, and the search, which looks through
// it, see the same).
class FilterTree {
public:
    FilterTree() {
        // Some sizes sit exactly on a bound used below: "pics.jpg/g.txt" has the 2 MiB of "at
        // most", and "sub/deep/f.jpg" the 1 MiB that ends the size range. Both must be kept.
        const std::pair<const char*, std::pair<uint64_t, const char*>> files[] = {
            {"a.jpg", {150 * 1024, "2023-01-10 12:00"}},
            {"B.JPG", {50 * 1024, "2024-07-01 12:00"}},
            {"c.png", {3 * 1024 * 1024, "2024-08-01 12:00"}},
            {"notes.txt", {1024, "2024-06-15 12:00"}},
            {"photo.jpeg", {200 * 1024, "2022-03-03 12:00"}},
            {".hidden.jpg", {120 * 1024, "2024-09-01 12:00"}},
            {"sub/d.jpg", {300 * 1024, "2024-10-01 12:00"}},
            {"sub/e.PNG", {10, "2021-05-05 12:00"}},
            {"sub/deep/f.jpg", {1024 * 1024, "2024-06-20 12:00"}},
            {".git/config.jpg", {200 * 1024, "2024-11-01 12:00"}},
            {"node_modules/x.jpg", {500 * 1024, "2024-11-02 12:00"}},
            {"pics.jpg/g.txt", {2 * 1024 * 1024, "2024-12-01 12:00"}},
        };
        for (const auto& [path, facts] : files)
            tree.Add({path, facts.first, LocalDate(facts.second)});
        Link("sub/e.PNG", "link.jpg", "2021-05-05 12:00");
        Link("sub", "dirlink", "2021-05-05 12:00");
        // Folders are dated last, because creating an entry in a folder sets that folder's
        // modification time anew.
        for (const char* folder : {"sub", "sub/deep", ".git", "node_modules", "pics.jpg"})
            Date(folder, "2024-06-10 12:00", 0);
    }

    // Makes a link at the root of the tree; a relative target is resolved from there. ASSERT_EQ
    // needs a function that returns void, so it could not stand in the constructor itself. When it
    // fails it leaves this function, not the constructor.
    void Link(const char* target, const char* name, const char* date) const {
        ASSERT_EQ(symlink(target, tree.Path(name).c_str()), 0);
        // Without this flag utimensat would follow the link and date the target instead.
        Date(name, date, AT_SYMLINK_NOFOLLOW);
    }

    void Date(const char* name, const char* date, int flags) const {
        // The first entry is the access time, the second the modification time, both on a whole
        // second.
        const timespec times[2] = {{LocalDate(date), 0}, {LocalDate(date), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, tree.Path(name).c_str(), times, flags), 0);
    }

    // What the search lists with filters, subfolders included.
    Paths Search(const SearchFilters& filters) const {
        // No columns are installed and no row callback is given: the path in column 5 is there
        // without completing the row.
        ResultList list;
        const std::atomic<bool> running{true};
        SearchJob job{list, "", true, false, running, {}};
        job.filters = filters;
        SearchFolder(job, tree.JobFolder());
        Paths paths;
        for (int row = 0; row < list.RowCount(); ++row)
            paths.insert(list.Cell(row, 5));
        return paths;
    }

    // What GNU find lists below the root with the expression.
    Paths Find(const std::string& expression) const {
        // The quotes keep the root one word for the shell. The expression is passed as it stands,
        // so a case must quote its own patterns. With -mindepth 1 the root is left out, as the
        // search does not list the folder it starts from.
        const std::string command = "find '" + tree.Root() + "' -mindepth 1 " + expression;
        FILE* pipe = popen(command.c_str(), "r");
        Paths paths;
        if (pipe == nullptr)
            return paths;
        std::string line;
        // The int keeps EOF apart from a byte of value 0xFF. A path is stored at its newline,
        // which -print writes after the last one too, so no name in the tree may hold a newline.
        for (int c; (c = std::fgetc(pipe)) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
            } else {
                paths.insert(line);
                line.clear();
            }
        }
        // A find that fails, for instance on a wrong expression, must not pass its short output
        // off as the expected list.
        EXPECT_EQ(pclose(pipe), 0) << command;
        return paths;
    }

    TempTree tree;
};

// find's counterpart of the search's own rule: files, and links that lead to files.
const std::string kFilesAndLinksToFiles = "-xtype f";

// One set of filters and the find expression that must list the same paths.
struct Case {
    const char* name;
    SearchFilters filters;
    std::string findExpression; // before -print
};

// Starts from default filters, so a case names just what it changes. A lambda without captures
// converts to the function pointer.
SearchFilters Filters(void (*set)(SearchFilters&)) {
    SearchFilters filters;
    set(filters);
    return filters;
}

TEST(SearchFilters, ListWhatGnuFindLists) {
    const FilterTree tree;
    // The files are dated at 12:00, so none falls on a midnight bound, where it would matter that
    // -newermt means strictly newer.
    const std::string sinceJune = "-newermt '2024-06-01 00:00:00'";
    const std::vector<Case> cases = {
        {"nothing", {}, kFilesAndLinksToFiles},
        {"extensions", Filters([](SearchFilters& f) {
             // Extensions match in any case, so "B.JPG" is kept here, while the glob "*.jpg" in
             // the next case passes it over.
             f.extensions = {"jpg", "png"};
         }),
         kFilesAndLinksToFiles + " \\( -iname '*.jpg' -o -iname '*.png' \\)"},
        {"glob", Filters([](SearchFilters& f) { f.glob = "*.jpg"; }),
         kFilesAndLinksToFiles + " -name '*.jpg'"},
        {"regex", Filters([](SearchFilters& f) { f.nameRegex = "^[a-c]\\."; }),
         kFilesAndLinksToFiles + " -regextype posix-extended -regex '.*/[a-c]\\.[^/]*'"},
        {"at least", Filters([](SearchFilters& f) { f.smallest = 100 * 1024; }),
         kFilesAndLinksToFiles + " -size +102399c"},
        {"at most", Filters([](SearchFilters& f) { f.largest = 2 * 1024 * 1024; }),
         kFilesAndLinksToFiles + " -size -2097153c"},
        {"newer", Filters([](SearchFilters& f) { f.modifiedFrom = LocalDate("2024-06-01"); }),
         kFilesAndLinksToFiles + " " + sinceJune},
        {"older", Filters([](SearchFilters& f) { f.modifiedBefore = LocalDate("2024-06-01"); }),
         kFilesAndLinksToFiles + " ! " + sinceJune},
        {"files", Filters([](SearchFilters& f) { f.types = kListFiles; }), "-type f"},
        {"folders", Filters([](SearchFilters& f) { f.types = kListFolders; }), "-type d"},
        {"links", Filters([](SearchFilters& f) { f.types = kListLinks; }), "-type l"},
        {"files and folders",
         Filters([](SearchFilters& f) { f.types = kListFiles | kListFolders; }),
         "\\( -type f -o -type d \\)"},
        {"excludes", Filters([](SearchFilters& f) {
             // An excluded folder is not entered: "config.jpg" and "x.jpg" go with their folders
             // although their own names match neither pattern.
             f.excludes = {".git", "node_*"};
         }),
         "\\( -name .git -o -name 'node_*' \\) -prune -o " + kFilesAndLinksToFiles},
        {"an excluded file", Filters([](SearchFilters& f) { f.excludes = {"*.txt"}; }),
         "-name '*.txt' -prune -o " + kFilesAndLinksToFiles},
        {"extension, size, date and excludes", Filters([](SearchFilters& f) {
             // Four files pass all the conditions: ".hidden.jpg", "sub/d.jpg", "sub/deep/f.jpg"
             // and "node_modules/x.jpg". "a.jpg" is too old and "B.JPG" too small.
             f.extensions = {"JPG"};
             f.smallest = 100 * 1024;
             f.modifiedFrom = LocalDate("2024-01-01");
             f.excludes = {".git"};
         }),
         "-name .git -prune -o " + kFilesAndLinksToFiles +
             " -iname '*.jpg' -size +102399c -newermt '2024-01-01 00:00:00'"},
        {"folders by glob", Filters([](SearchFilters& f) {
             // Keeps one entry, the folder "pics.jpg"; files and links of that pattern are not
             // folders.
             f.types = kListFolders;
             f.glob = "*.jpg";
         }),
         "-type d -name '*.jpg'"},
        {"size range of plain files in a date range", Filters([](SearchFilters& f) {
             // Leaves "a.jpg", "B.JPG" and "sub/deep/f.jpg"; ".hidden.jpg" is twelve hours past
             // the upper date.
             f.types = kListFiles;
             f.smallest = 40 * 1024;
             f.largest = 1024 * 1024;
             f.modifiedFrom = LocalDate("2023-01-01");
             f.modifiedBefore = LocalDate("2024-09-01");
         }),
         "-type f -size +40959c -size -1048577c -newermt '2023-01-01 00:00:00' ! -newermt "
         "'2024-09-01 00:00:00'"},
    };
    for (const Case& test : cases) {
        // The explicit -print binds to the right side of "-prune -o", so pruned entries are not
        // printed. Without it find would print them as well.
        const Paths expected = tree.Find(test.findExpression + " -print");
        EXPECT_FALSE(expected.empty()) << test.name; // each case keeps something to compare
        EXPECT_EQ(tree.Search(test.filters), expected) << test.name;
    }
}

TEST(SearchFilters, BadExpressionListsNothing) {
    const FilterTree tree;
    SearchFilters filters;
    // The group is never closed, so this is no valid expression. It must not act as if no filter
    // were set, which would list the tree.
    filters.nameRegex = "(";
    EXPECT_TRUE(tree.Search(filters).empty());
}

} // namespace
} // namespace sorvane
