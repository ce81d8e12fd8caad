// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/activity_log.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <regex>

namespace sorvane {
namespace {

// Follows an ActivityLog through its life: unattached, attached to a file, closed, and refused by
// a path it cannot open. WriteLog may be called at each of the first three stages, but an entry
// reaches the file only between Attach and Close.
TEST(ActivityLog, WithoutAFileEntriesGoNowhere) {
    ActivityLog log;
    WriteLog(log, 2, "Closed down by user");
    WriteLog(log, 1, nullptr);
}

TEST(ActivityLog, WritesRtfParagraphsByLevel) {
    testing::TempTree tree;
    const std::string path = tree.Path("log.rtf");
    {
        ActivityLog log;
        ASSERT_TRUE(log.Attach(path));
        WriteLog(log, 2, "Registered thread (ID %i)", 42);
        WriteLog(log, 1, "folder %s", "C:\\Photos\\2005");
        // Levels 0, 1 and 2 are written with colours cf1, cf2 and cf3; 3 and -1 lie outside that
        // range and leave nothing.
        WriteLog(log, 3, "never");
        WriteLog(log, -1, "never");
        WriteLog(log, 0, "plain");
        log.Close();
        WriteLog(log, 2, "after close");
    }
    const std::string text = testing::ReadFile(path);
    ASSERT_TRUE(text.starts_with("{\\rtf1"));
    EXPECT_TRUE(text.find("{\\fonttbl") != std::string::npos);
    EXPECT_TRUE(text.find("{\\colortbl;") != std::string::npos);
    // The paragraphs must follow one another directly and end the text, so a stray "never" or
    // "after close" breaks the match. The folder's backslashes come out as slashes, as a backslash
    // starts a control word in RTF.
    const std::regex body(" ([0-2][0-9]):([0-5][0-9]):([0-5][0-9]) :: \\\\cf3\\\\f0 Registered "
                          "thread \\(ID 42\\)\\\\cf0\\\\f1\\\\par"
                          " [0-9:]{8} :: \\\\cf2\\\\f0 folder C:/Photos/2005\\\\cf0\\\\f1\\\\par"
                          " [0-9:]{8} :: \\\\cf1\\\\f0 plain\\\\cf0\\\\f1\\\\par\\}\n$");
    EXPECT_TRUE(std::regex_search(text, body)) << text;
}

TEST(ActivityLog, AttachFailsForAnUnwritablePath) {
    ActivityLog log;
    EXPECT_FALSE(log.Attach("/nonexistent-folder/log.rtf"));
}

} // namespace
} // namespace sorvane
