// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "cli/chosen_list.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using testing::RunBatch;
using testing::RunBatchProgram;
using testing::TempTree;
using testing::WriteFile;

// What sh runs, with "batch" standing for the program under test.
testing::BatchResult Shell(const std::string& script) {
    // The first line sets the shell variable that scripts use as "$batch". SORVANE_BATCH is joined
    // as a string literal and stands unquoted, so the path must hold no character that sh treats
    // specially.
    return RunBatchProgram("/bin/sh", {"-c", "batch=" SORVANE_BATCH "\n" + script});
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'"; // the temporary folders hold no quote
}

TEST(ChosenList, SplitsOnTheSeparatorKeepingEveryOtherByte) {
    // Empty items are dropped, a CR before the newline stays part of its item, and the last item
    // needs no separator after it.
    EXPECT_EQ(SplitChosenList("a b\n\nc\r\nlast", '\n'),
              (std::vector<std::string>{"a b", "c\r", "last"}));
    // The length is given because a plain literal would end at the first zero byte: 8 bytes for
    // "new\nline", two zeros, "x" and 0xff make 12.
    EXPECT_EQ(SplitChosenList(std::string("new\nline\0\0x\xff", 12), '\0'),
              (std::vector<std::string>{"new\nline", "x\xff"}));
    EXPECT_TRUE(SplitChosenList("", '\n').empty());
}

TEST(BatchFilesFrom, ListsTheEntriesOfAListInItsOrder) {
    // The filter applies to what a listed folder contains, not to entries named directly: b.txt is
    // printed although it is no jpg, while album gives one.jpg and not two.txt.
    TempTree tree{{{"b.txt", 1}, {"a.jpg", 1}, {"album/one.jpg", 1}, {"album/two.txt", 1}}};
    WriteFile(tree.Path("list"),
              tree.Path("b.txt") + "\n" + tree.Path("gone.jpg") + "\n" + tree.Path("album") + "\n");
    const auto result =
        RunBatch({"find", "--paths", "--filter", "jpg", "--files-from", tree.Path("list")});
    EXPECT_EQ(result.exitCode, 1); // a row failed
    EXPECT_EQ(result.out, tree.Path("b.txt") + "\n" + tree.Path("album/one.jpg") + "\n");
    // The missing entry is reported on standard error only, and the entry after it is still
    // handled.
    EXPECT_NE(result.err.find("sorvane-batch: " + tree.Path("gone.jpg") +
                              ": The file or its folder is gone\n"),
              std::string::npos)
        << result.err;
}

// Names with a newline and bytes that are no UTF-8 pass from find to rename unharmed.
TEST(BatchFilesFrom, FindPrint0FeedsRenameThroughAPipe) {
    TempTree tree{{{"new\nline x.jpg", 1}, {"bad\xff x.jpg", 1}, {"keep x.txt", 1}}};
    // --print0 and -0 have to be used together: one ends names with a zero byte, the other splits
    // on it, so the newline inside a name does not cut it in two.
    const auto result = Shell("\"$batch\" find --filter jpg --print0 " + Quoted(tree.Root()) +
                              " | \"$batch\" rename --files-from - -0 --replace x --with y"
                              " --apply");
    // For a pipe, sh returns the status of the last command, so this is rename's exit code and not
    // find's.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(tree.Names(),
              (std::set<std::string>{"new\nline y.jpg", "bad\xff y.jpg", "keep x.txt"}));
}

TEST(BatchFilesFrom, ListOfLinesFromStandardInput) {
    TempTree tree{{{"a.jpg", 1}, {"b.jpg", 1}}};
    const auto result = Shell("printf '%s\\n' " + Quoted(tree.Path("b.jpg")) +
                              " | \"$batch\" find --files-from - --paths");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // a.jpg lies in the same folder but is not in the list, so it must not appear.
    EXPECT_EQ(result.out, tree.Path("b.jpg") + "\n");
}

TEST(BatchFilesFrom, RefusesAFolderBesideTheListAndReportsAnUnreadableList) {
    TempTree tree{{{"a.jpg", 1}}};
    // A list and a folder together are a usage error, as is giving neither; both end with 2.
    EXPECT_EQ(RunBatch({"rename", "--lower", "--files-from", "-", tree.Root()}).exitCode, 2);
    EXPECT_EQ(RunBatch({"find"}).exitCode, 2);
    // A list that cannot be opened is a failure of the run and not of the arguments, hence 1.
    const auto missing = RunBatch({"convert", "--files-from", tree.Path("nolist")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read the list"), std::string::npos) << missing.err;
    // A lone newline gives no entries, and an empty list counts as success.
    WriteFile(tree.Path("empty"), "\n");
    EXPECT_EQ(RunBatch({"find", "--files-from", tree.Path("empty")}).exitCode, 0);
}

} // namespace
} // namespace sorvane
