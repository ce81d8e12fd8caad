// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fd_io.h"
#include "platform/staged_file.h"
#include "support/temp_tree.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

// Staging names as the converter makes them: path with the random part before its extension.
StagedFile::StagingNames NamesLike(const std::string& path,
                                   std::vector<std::string>* asked = nullptr) {
    // The function keeps its own copy of path but only the pointer to asked, so that vector must
    // outlive it. For "b.qx58_sv.jpg" an empty random part gives the name unchanged, and
    // "1a2b3c4d" gives "b.qx58_sv-1a2b3c4d.jpg". A random part needs a dot in path, or substr
    // throws.
    return [=](std::string_view randomPart) {
        const size_t dot = path.rfind('.');
        std::string name = randomPart.empty() ? path
                                              : path.substr(0, dot) + "-" +
                                                    std::string(randomPart) + path.substr(dot);
        // Recording each request lets a test see how many names were tried, and in which order.
        if (asked != nullptr)
            asked->push_back(name);
        return name;
    };
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before lists are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StagedFile, ReplacesTheTargetWithItsModeAndLeavesNoOtherName) {
    const TempTree tree;
    WriteFile(tree.Path("a.jpg"), "old");
    chmod(tree.Path("a.jpg").c_str(), 0640);
    // The process's own user and group are used, so giving the file its owner needs no special
    // rights.
    const FileStatus like{3, 0640, getuid(), getgid()};
    {
        auto staged = StagedFile::Create(tree.Root(), NamesLike(tree.Path("a.qx58_sv.jpg")));
        ASSERT_TRUE(staged);
        ASSERT_TRUE(WriteAll(staged->Descriptor(), "new contents"));
        // "new contents" is 12 bytes long, and the size is already right before the file has a
        // name.
        EXPECT_EQ(staged->Size(), 12);
        EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"a.jpg"}) << "unnamed until placed";
        EXPECT_TRUE(staged->Replace(tree.Path("a.jpg"), like));
    }
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), "new contents");
    struct stat facts {};
    ASSERT_EQ(stat(tree.Path("a.jpg").c_str(), &facts), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions with the set-ID and
    // sticky bits.
    EXPECT_EQ(facts.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"a.jpg"});
}

TEST(StagedFile, DroppedOrFailedLeavesEverythingAsItWas) {
    const TempTree tree;
    WriteFile(tree.Path("a.jpg"), "old");
    tree.AddFolder("folder.jpg");
    WriteFile(tree.Path("b.qx58_sv.jpg"), "left by a crash");
    {
        // Replace is never called here, so leaving the block is what discards the file.
        auto dropped = StagedFile::Create(tree.Root(), NamesLike(tree.Path("a.qx58_sv.jpg")));
        ASSERT_TRUE(dropped);
        ASSERT_TRUE(WriteAll(dropped->Descriptor(), "never placed"));
    }
    {
        // A folder cannot be replaced by a file: the rename fails.
        auto failed = StagedFile::Create(tree.Root(), NamesLike(tree.Path("folder.qx58_sv.jpg")));
        ASSERT_TRUE(failed);
        EXPECT_FALSE(failed->Replace(tree.Path("folder.jpg"), {0, 0644, getuid(), getgid()}));
        // Checked while the object still lives: the failed Replace has itself left no staging name
        // behind, without waiting for the destructor.
        EXPECT_EQ(Names(tree.Root()),
                  (std::vector<std::string>{"a.jpg", "b.qx58_sv.jpg", "folder.jpg"}));
    }
    // With no folder to hold the file, Create gives an empty result.
    EXPECT_FALSE(StagedFile::Create(tree.Path("missing"), NamesLike(tree.Path("missing/x"))));
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), "old");
    EXPECT_EQ(Names(tree.Root()),
              (std::vector<std::string>{"a.jpg", "b.qx58_sv.jpg", "folder.jpg"}));
}

// The file under the staging name may be the user's own: it is never removed or replaced,
// whether the new file takes its place, is dropped or fails to.
TEST(StagedFile, NeverTouchesAFileUnderItsStagingName) {
    enum class End { Replaced, Dropped, RenameFails };
    for (const End end : {End::Replaced, End::Dropped, End::RenameFails}) {
        // Each round gets a fresh tree, so what one ending leaves cannot hide a mistake in the
        // next.
        const TempTree tree;
        WriteFile(tree.Path("b.jpg"), "old");
        WriteFile(tree.Path("b.qx58_sv.jpg"), "the user's own");
        tree.AddFolder("folder.jpg");
        // A rename cannot put a file over a folder, so this target makes Replace fail after the
        // staging name was found taken.
        const std::string target = tree.Path(end == End::RenameFails ? "folder.jpg" : "b.jpg");
        std::vector<std::string> asked;
        {
            auto staged =
                StagedFile::Create(tree.Root(), NamesLike(tree.Path("b.qx58_sv.jpg"), &asked));
            ASSERT_TRUE(staged);
            ASSERT_TRUE(WriteAll(staged->Descriptor(), "new"));
            if (end != End::Dropped) {
                const bool replaced = staged->Replace(target, {3, 0644, getuid(), getgid()});
                // errno is saved at once, since the checks that follow may make calls that change
                // it.
                const int error = errno;
                EXPECT_EQ(replaced, end == End::Replaced);
                if (!replaced) {
                    EXPECT_EQ(error, EISDIR) << "errno tells why";
                }
            }
        }
        // An enum class cannot be streamed as it is, so failures show its number: 0 for Replaced,
        // 1 for Dropped, 2 for RenameFails.
        const int index = static_cast<int>(end);
        EXPECT_EQ(ReadFile(tree.Path("b.qx58_sv.jpg")), "the user's own") << index;
        EXPECT_EQ(ReadFile(tree.Path("b.jpg")), end == End::Replaced ? "new" : "old") << index;
        EXPECT_EQ(Names(tree.Root()),
                  (std::vector<std::string>{"b.jpg", "b.qx58_sv.jpg", "folder.jpg"}))
            << index;
        // A dropped file never goes through Replace, so the names asked for are checked only for
        // the two other endings.
        if (end != End::Dropped) {
            // The taken name made way for one with eight random hexadecimal digits.
            ASSERT_EQ(asked.size(), 2u) << index;
            // The first request has an empty random part and gives the plain name, which the
            // user's file holds.
            EXPECT_EQ(asked[0], tree.Path("b.qx58_sv.jpg"));
            EXPECT_TRUE(std::regex_match(asked[1], std::regex(".*/b\\.qx58_sv-[0-9a-f]{8}\\.jpg")))
                << asked[1];
        }
    }
}

} // namespace
} // namespace sorvane
