// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_history.h"
#include "rename/undo_log.h"
#include "rename/undo_runs.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::TempTree;
using testing::WriteFile;

TEST(UndoHistory, KeepsTheNewestRunsAndNamesANewOneThatSortsLast) {
    TempTree state;
    const std::string folder = state.JobFolder();
    for (int run = 10; run < 10 + 25; ++run)
        WriteFile(folder + "rename-20260101-0000" + std::to_string(run) + "-000000-1.jsonl", "");
    WriteFile(folder + "notes.txt", "not a run");

    const std::string next = NewRunJournalPath(folder);
    const std::vector<std::string> kept = UndoHistory(folder);
    ASSERT_EQ(kept.size(), kUndoHistoryRuns - 1); // the new run makes it 20
    EXPECT_EQ(kept.front(), folder + "rename-20260101-000016-000000-1.jsonl");
    EXPECT_GT(next, kept.back());
    EXPECT_TRUE(next.starts_with(folder + "rename-"));
    EXPECT_TRUE(next.ends_with(".jsonl"));
}

// A journal names files to move: its folder is the user's alone, whatever the umask.
TEST(UndoHistory, TheJournalFolderIsMadePrivate) {
    TempTree state;
    const std::string folder = state.Path("deep/sorvane/");
    const mode_t saved = umask(0);
    auto log = UndoLog::Deferred(folder + "rename-1.jsonl");
    EXPECT_EQ(log->RecordAhead({{"/x/a", "/x/b", {1, 2, {}}}}), 0);
    umask(saved);
    for (const std::string& made : {state.Path("deep"), folder}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // One made open before is closed to others when a journal goes into it.
    chmod(folder.c_str(), 0777);
    EXPECT_EQ(
        UndoLog::Deferred(folder + "rename-2.jsonl")->RecordAhead({{"/x/a", "/x/b", {1, 2, {}}}}),
        0);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(UndoHistory, FolderFollowsTheXdgStateHome) {
    const std::string saved = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(UndoHistoryFolder(), "/state/sorvane/");
    setenv("XDG_STATE_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(UndoHistoryFolder(), "/home/ann/.local/state/sorvane/");
    // Without either, the account's home folder: never the current folder.
    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    const passwd* account = getpwuid(geteuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(UndoHistoryFolder(), std::string(account->pw_dir) + "/.local/state/sorvane/");
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
} // namespace sorvane

namespace sorvane {
namespace {

// Which folders a run counts as made in: its own, and with subfolders the ones above it; a
// folder whose name only begins like the run's is another.
TEST(UndoRunSummaries, ARunIsInItsOwnFolderAndWithSubfoldersInTheOnesAbove) {
    const UndoRunSummary run{.journal = "j", .folder = "/home/u/Photos/2024"};
    struct Case {
        std::string_view folder;
        bool subfolders;
        bool in;
    };
    const Case cases[] = {
        {"/home/u/Photos/2024", false, true}, {"/home/u/Photos/2024/", false, true},
        {"/home/u/Photos", false, false},     {"/home/u/Photos", true, true},
        {"/home/u/Photos/20", true, false},   {"/home/u/Photos/2024/x", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunIsIn(run, c.folder, c.subfolders), c.in) << c.folder << " " << c.subfolders;
}

} // namespace
} // namespace sorvane
