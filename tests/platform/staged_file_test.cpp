#include "platform/fd_io.h"
#include "platform/staged_file.h"
#include "support/temp_tree.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StagedFile, ReplacesTheTargetWithItsModeAndLeavesNoOtherName) {
    const TempTree tree;
    WriteFile(tree.Path("a.jpg"), "old");
    chmod(tree.Path("a.jpg").c_str(), 0640);
    const FileStatus like{3, 0640, getuid(), getgid()};
    {
        auto staged = StagedFile::Create(tree.Root(), tree.Path("a.qx58_sv.jpg"));
        ASSERT_TRUE(staged);
        ASSERT_TRUE(WriteAll(staged->Descriptor(), "new contents"));
        EXPECT_EQ(staged->Size(), 12);
        EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"a.jpg"}) << "unnamed until placed";
        EXPECT_TRUE(staged->Replace(tree.Path("a.jpg"), like));
    }
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), "new contents");
    struct stat facts {};
    ASSERT_EQ(stat(tree.Path("a.jpg").c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"a.jpg"});
}

TEST(StagedFile, DroppedOrFailedLeavesEverythingAsItWas) {
    const TempTree tree;
    WriteFile(tree.Path("a.jpg"), "old");
    tree.AddFolder("folder.jpg");
    WriteFile(tree.Path("b.qx58_sv.jpg"), "left by a crash");
    {
        auto dropped = StagedFile::Create(tree.Root(), tree.Path("a.qx58_sv.jpg"));
        ASSERT_TRUE(dropped);
        ASSERT_TRUE(WriteAll(dropped->Descriptor(), "never placed"));
    }
    {
        // A folder cannot be replaced by a file: the rename fails.
        auto failed = StagedFile::Create(tree.Root(), tree.Path("folder.qx58_sv.jpg"));
        ASSERT_TRUE(failed);
        EXPECT_FALSE(failed->Replace(tree.Path("folder.jpg"), {0, 0644, getuid(), getgid()}));
        EXPECT_EQ(Names(tree.Root()),
                  (std::vector<std::string>{"a.jpg", "b.qx58_sv.jpg", "folder.jpg"}));
    }
    EXPECT_FALSE(StagedFile::Create(tree.Path("missing"), tree.Path("missing/x")));
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), "old");
    EXPECT_EQ(Names(tree.Root()),
              (std::vector<std::string>{"a.jpg", "b.qx58_sv.jpg", "folder.jpg"}));
}

TEST(StagedFile, TakesTheStagingNameFromAnEarlierCrash) {
    const TempTree tree;
    WriteFile(tree.Path("b.jpg"), "old");
    WriteFile(tree.Path("b.qx58_sv.jpg"), "left by a crash");
    auto staged = StagedFile::Create(tree.Root(), tree.Path("b.qx58_sv.jpg"));
    ASSERT_TRUE(staged);
    ASSERT_TRUE(WriteAll(staged->Descriptor(), "new"));
    EXPECT_TRUE(staged->Replace(tree.Path("b.jpg"), {3, 0644, getuid(), getgid()}));
    EXPECT_EQ(ReadFile(tree.Path("b.jpg")), "new");
    EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"b.jpg"});
}

} // namespace
} // namespace sorvane
