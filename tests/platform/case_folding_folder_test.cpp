// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/case_folding_folder.h"
#include "support/temp_tree.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::CaseFoldingFolder;
using testing::ReadFile;
using testing::WriteFile;

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Shown(const std::set<std::string>& names) {
    std::string shown;
    for (const std::string& name : names)
        shown += (shown.empty() ? "" : " ") + name;
    return "[" + shown + "]";
}

// What a call returned, for the log: these depend on the file system's driver, so the test
// shows them where it cannot assert them.
std::string Outcome(int result, int error) {
    if (result == 0)
        return "succeeded";
    return std::string("failed with ") + strerrorname_np(error) + " (" + std::strerror(error) + ")";
}

TEST(CaseFoldingFolder, FindsAFileByItsNameInAnotherCaseAndKeepsTheCaseItWasMadeIn) {
    CaseFoldingFolder folder;
    if (!folder.Ready())
        GTEST_SKIP() << folder.WhyNot();
    WriteFile(folder.Root() + "A.txt", "one");
    EXPECT_EQ(ReadFile(folder.Root() + "a.txt"), "one");
    EXPECT_EQ(Listing(folder.Root()), std::set<std::string>{"A.txt"});
    const int made =
        open((folder.Root() + "a.TXT").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const int error = errno;
    EXPECT_EQ(made, -1) << "a second file beside A.txt in another case";
    EXPECT_EQ(error, EEXIST);
    if (made >= 0)
        close(made);
}

TEST(CaseFoldingFolder, ShowsWhatRenamesBetweenNamesInAnotherCaseDo) {
    CaseFoldingFolder folder;
    if (!folder.Ready())
        GTEST_SKIP() << folder.WhyNot();
    const std::string root = folder.Root();
    WriteFile(root + "A.txt", "one");

    // The new name finds the file itself, so a rename that never replaces refuses it.
    int result = renameat2(AT_FDCWD, (root + "A.txt").c_str(), AT_FDCWD, (root + "a.txt").c_str(),
                           RENAME_NOREPLACE);
    int error = errno;
    std::cout << "renameat2(A.txt, a.txt, RENAME_NOREPLACE) " << Outcome(result, error)
              << "; the folder holds " << Shown(Listing(root)) << "\n";
    EXPECT_EQ(result, -1);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(Listing(root), std::set<std::string>{"A.txt"});

    // Whether a replacing rename changes the case is up to the driver; it must not lose the
    // file either way, as it would by first removing the "other" file.
    result = std::rename((root + "A.txt").c_str(), (root + "a.txt").c_str());
    error = errno;
    std::cout << "rename(A.txt, a.txt) " << Outcome(result, error) << "; the folder holds "
              << Shown(Listing(root)) << "\n";
    EXPECT_EQ(Listing(root).size(), 1u);
    EXPECT_EQ(ReadFile(root + "A.txt"), "one");

    // What a rename that never replaces meets on the way to a free name here.
    WriteFile(root + "c.txt", "two");
    result = renameat2(AT_FDCWD, (root + "c.txt").c_str(), AT_FDCWD, (root + "d.txt").c_str(),
                       RENAME_NOREPLACE);
    error = errno;
    std::cout << "renameat2(c.txt, d.txt, RENAME_NOREPLACE) " << Outcome(result, error) << "\n";
    const std::string linked = result == 0 ? "d.txt" : "c.txt";
    result = link((root + linked).c_str(), (root + "e.txt").c_str());
    error = errno;
    std::cout << "link(" << linked << ", e.txt) " << Outcome(result, error) << "; the folder holds "
              << Shown(Listing(root)) << "\n";
}

} // namespace
} // namespace sorvane
