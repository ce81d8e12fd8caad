// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_history.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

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

TEST(UndoHistory, FolderFollowsTheXdgStateHome) {
    const std::string saved = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(UndoHistoryFolder(), "/state/sorvane/");
    setenv("XDG_STATE_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(UndoHistoryFolder(), "/home/ann/.local/state/sorvane/");
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
} // namespace sorvane
