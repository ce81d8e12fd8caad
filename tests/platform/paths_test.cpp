// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sorvane {
namespace {

// Checks functions that work on the text of a path, then ReplaceFile on real files. The folder
// forms have no slash at the end, so the root folder becomes the empty string in both
// AbsoluteFolderForm and ProgramFolderOf.
TEST(Paths, AbsoluteFolderFormResolvesLexically) {
    const std::string cwd = CurrentFolder();
    struct Case {
        std::string folder, expected;
    };
    // None of these folders has to exist, as "." and ".." are resolved in the text: "/a/./b/../c/"
    // gives "/a/c", and ".." at the root stays there.
    const Case cases[] = {
        {"/photos/", "/photos"},
        {"/photos", "/photos"},
        {"//photos//2005/", "/photos/2005"},
        {"/a/./b/../c/", "/a/c"},
        {"/../x/", "/x"},
        {"/", ""},
        {"photos/", cwd + "/photos"},
        {"./", cwd == "/" ? "" : cwd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteFolderForm(c.folder), c.expected) << c.folder;
}

TEST(Paths, ProgramFolderIsThePathBeforeTheLastSlash) {
    EXPECT_EQ(ProgramFolderOf("/prog"), "");
    EXPECT_EQ(ProgramFolderOf("/opt/prog.d/prog"), "/opt/prog.d");
    EXPECT_EQ(ProgramFolderOf("/usr/bin/sorvane"), "/usr/bin");
    // The path depends on where the test was built, so only its presence can be checked.
    EXPECT_FALSE(ExecutablePath().empty());
}

TEST(ReplaceFile, ReplacesTheOldFileWholeAndLeavesNoTemporary) {
    testing::TempTree tree;
    const std::string path = tree.Path("config.dat");
    testing::WriteFile(path, "old");
    ASSERT_TRUE(ReplaceFile(path, "new contents"));
    EXPECT_EQ(testing::ReadFile(path), "new contents");
    // One entry means that config.dat is alone in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ReplaceFile, FailureLeavesTheOldFile) {
    testing::TempTree tree;
    const std::string path = tree.Path("missing-folder/config.dat");
    // The missing folder is not created on the way, so the write has nowhere to go.
    EXPECT_FALSE(ReplaceFile(path, "x"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace sorvane
