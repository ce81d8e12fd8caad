// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using testing::RunBatch;
using testing::TempTree;

// Checks that find, rename and convert narrow their files by the same filter options, and that
// wrong values are refused. Each test gets a fresh tree, so the rename in one cannot disturb
// another. Results are read from the printed paths, the names left on disk or the exit code.
class BatchFilters : public ::testing::Test {
protected:
    // Each file fails a different condition of the first search: b.jpg is below 1K, c.png has the
    // wrong extension, and the files in .git and node_modules pass both and are dropped by
    // --exclude alone.
    TempTree tree{{{"A.JPG", 2048},
                   {"b.jpg", 10},
                   {"c.png", 4096},
                   {"keep/d.jpg", 3000},
                   {".git/e.jpg", 5000},
                   {"node_modules/f.jpg", 5000}}};

    // Builds the expected --paths output, one full path per line, in the order given; the
    // comparison therefore checks the order too.
    std::string Lines(std::initializer_list<const char*> relative) const {
        std::string lines;
        for (const char* path : relative)
            lines += tree.Path(path) + "\n";
        return lines;
    }
};

TEST_F(BatchFilters, FindNarrowsByExtensionSizeAndExcludes) {
    // "jpg" also matches A.JPG, so extensions ignore case. --exclude may be repeated, takes its
    // value after a space or after "=", and accepts wildcards.
    const auto result = RunBatch({"find", "--subfolders", "--paths", "--ext", "jpg", "--size",
                                  "+1K", "--exclude", ".git", "--exclude=node_*", tree.Root()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, Lines({"A.JPG", "keep/d.jpg"}));
    // The expression does respect case: "^[ab]\\." finds b.jpg but not A.JPG.
    const auto regex =
        RunBatch({"find", "--paths", "--regex", "^[ab]\\.", "--type", "f", tree.Root()});
    EXPECT_EQ(regex.out, Lines({"b.jpg"}));
    const auto folders = RunBatch({"find", "--paths", "--type", "d", "--glob", "k*", tree.Root()});
    EXPECT_EQ(folders.out, Lines({"keep"}));
}

TEST_F(BatchFilters, RenameAndConvertTakeTheFiltersToo) {
    // Only A.JPG starts with a capital A, so it is the one file renamed.
    const auto renamed =
        RunBatch({"rename", "--lower", "--name-regex", "^A", "--apply", tree.Root()});
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_EQ(tree.Names(),
              (std::set<std::string>{"a.jpg", "b.jpg", "c.png", "keep", ".git", "node_modules"}));
    // Nothing is older than a week here: Convert lists nothing.
    const auto converted = RunBatch({"convert", "--older", "7d", "--json", tree.Root()});
    EXPECT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_NE(converted.out.find("\"Completed - 0 files"), std::string::npos) << converted.out;
}

TEST_F(BatchFilters, BadValuesAreRefusedBeforeAnyFileIsRead) {
    // A size without its sign, a word that is no time, an unclosed group and an unknown type
    // letter.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"find", "--size", "100K"},
          {"find", "--newer", "yesterday"},
          {"rename", "--lower", "--name-regex", "("},
          {"convert", "--type", "x"}}) {
        // A copy, because the list's elements are const and the folder still has to be added at
        // the end.
        std::vector<std::string> line = arguments;
        line.push_back(tree.Root());
        const auto result = RunBatch(line);
        EXPECT_EQ(result.exitCode, 2) << arguments[1];
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find("sorvane-batch: "), std::string::npos) << result.err;
    }
    // download does not take --ext, so it is refused as a usage error.
    EXPECT_EQ(RunBatch({"download", "--ext", "jpg", "http://x/", tree.Root()}).exitCode, 2);
}

} // namespace
} // namespace sorvane
