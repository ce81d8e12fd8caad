// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/move_file.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

// Checks MoveNoReplace by its result and by what is left on disk. After Moved the source is gone
// and the target has its contents; after TargetExists or Failed the files that were there keep
// theirs. The last test repeats this between two file systems.
TEST(MoveNoReplace, MovesToAFreeName) {
    TempTree tree;
    WriteFile(tree.Path("a"), "one");
    EXPECT_EQ(MoveNoReplace(tree.Path("a"), tree.Path("b")), MoveResult::Moved);
    EXPECT_FALSE(std::filesystem::exists(tree.Path("a")));
    EXPECT_EQ(ReadFile(tree.Path("b")), "one");
}

TEST(MoveNoReplace, NeverReplacesAnExistingFile) {
    TempTree tree;
    WriteFile(tree.Path("a"), "one");
    WriteFile(tree.Path("b"), "two");
    EXPECT_EQ(MoveNoReplace(tree.Path("a"), tree.Path("b")), MoveResult::TargetExists);
    EXPECT_EQ(ReadFile(tree.Path("a")), "one");
    EXPECT_EQ(ReadFile(tree.Path("b")), "two");
}

TEST(MoveNoReplace, FailsWithoutSourceOrFolder) {
    TempTree tree;
    WriteFile(tree.Path("a"), "one");
    EXPECT_EQ(MoveNoReplace(tree.Path("missing"), tree.Path("b")), MoveResult::Failed);
    EXPECT_EQ(MoveNoReplace(tree.Path("a"), tree.Path("no/such/b")), MoveResult::Failed);
    EXPECT_EQ(ReadFile(tree.Path("a")), "one");
}

TEST(MoveNoReplace, CopiesAcrossFileSystemsWithoutReplacing) {
    TempTree tree;
    // The source lies outside the temporary tree, and the process ID keeps test runs at the same
    // time apart.
    const std::string source = "/dev/shm/sorvane-move-test-" + std::to_string(getpid());
    WriteFile(source, "one");
    struct stat a {
    }, b{};
    // With equal device numbers a plain rename would do and no copy would be tested. The source is
    // removed by hand before skipping, as it is not in the tree.
    if (stat(source.c_str(), &a) != 0 || stat(tree.Root().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev) {
        std::filesystem::remove(source);
        GTEST_SKIP() << "no second file system here";
    }
    WriteFile(tree.Path("taken"), "two");
    // The refused move must leave the source in place, because the next move needs it.
    EXPECT_EQ(MoveNoReplace(source, tree.Path("taken")), MoveResult::TargetExists);
    EXPECT_EQ(MoveNoReplace(source, tree.Path("free")), MoveResult::Moved);
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(ReadFile(tree.Path("free")), "one");
    EXPECT_EQ(ReadFile(tree.Path("taken")), "two");
    // Just "taken" and "free": the copy left no partial file beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 2);
}

} // namespace
} // namespace sorvane
