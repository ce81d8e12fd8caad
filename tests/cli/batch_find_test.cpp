// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_options.h"
#include "cli/batch_process.h"
#include "support/temp_tree.h"

#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace sorvane {
namespace {

using testing::RunBatch;
using testing::TempTree;

// Runs sorvane-batch in its find mode as a separate process and checks the exit code, standard
// output and standard error that come back. Most tests build a temporary tree, call RunBatch and
// compare the text. JSON output goes through this function, which gives one object per line: a row
// for each file found, then a closing object with the status. The interrupt test splits the run
// into SpawnBatch and FinishBatch, so that a signal can be sent between them.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(nlohmann::json::parse(line)); // throws on invalid JSON
    return lines;
}

TEST(BatchFind, PrintsTheVisibleColumnsAndTheStatus) {
    TempTree tree{{{"b.txt", 1234567}, {"a.jpg", 10}, {"sub/c.jpg", 1}}};
    // The filter takes several extensions separated by a space and matches them in either case.
    // Without --subfolders the file sub/c.jpg is not looked at, which leaves 2 files.
    const auto result = RunBatch({"find", "--filter", "JPG TXT", tree.Root()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "Completed - 2 files\nSummary: 2 done\n");
    std::istringstream lines(result.out);
    std::string heading, first, second;
    std::getline(lines, heading);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(heading.starts_with("Status  File Path  Size (KB)  Created")) << heading;
    EXPECT_TRUE(heading.ends_with("  Reason")) << heading;
    EXPECT_TRUE(first.starts_with("done    a.jpg              1  ")) << first;
    // Sizes are in units of 1024 bytes: 1234567 / 1024 = 1205.6 is shown as 1,206, and the 10
    // bytes of a.jpg as 1, not 0.
    EXPECT_TRUE(second.starts_with("done    b.txt          1,206  ")) << second;
}

TEST(BatchFind, JsonStaysValidForAnyFileName) {
    // Names a file system accepts but JSON cannot hold as they are: control characters, a quote
    // and a backslash, and the bytes ff fe, which are not valid UTF-8.
    TempTree tree{{{"tab\there.jpg", 1},
                   {"new\nline.jpg", 1},
                   {"quote\"back\\slash.jpg", 1},
                   {"bad\xff\xfe.jpg", 1},
                   {"sub/deep.jpg", 1}}};
    const auto result = RunBatch({"find", "--json", "--subfolders", tree.Root() + "/"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = JsonLines(result.out);
    // Five rows and the closing status. A newline written unescaped would split its row in two and
    // make the parser throw.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.back()["status"], "Completed - 5 files");
    EXPECT_EQ(lines.back()["counts"]["done"], 5);
    const auto& first = lines[0];
    EXPECT_EQ(first["light"], 1);
    EXPECT_EQ(first["status"], "done");
    EXPECT_EQ(first["reason"], "");
    // Each invalid byte becomes one U+FFFD, which is EF BF BD in UTF-8, so two bytes give two of
    // them.
    EXPECT_EQ(first["name"], "bad\xEF\xBF\xBD\xEF\xBF\xBD.jpg");
    EXPECT_EQ(first["bytes"], 1);
    EXPECT_FALSE(first.contains("new_name"));
    // ISO 8601 with the offset: 2026-12-16T07:28:06+01:00
    const std::string modified = first["modified"];
    // 10 characters of date, the T, 8 of time and 6 of offset make 25. The colon at index 22 is
    // the one inside the offset.
    EXPECT_EQ(modified.size(), 25u) << modified;
    EXPECT_EQ(modified[10], 'T');
    EXPECT_EQ(modified[22], ':');
    ASSERT_EQ(first["cells"].size(), 10u);
    EXPECT_EQ(first["cells"][0], "../bad\xEF\xBF\xBD\xEF\xBF\xBD.jpg");
    EXPECT_EQ(lines[1]["cells"][6], "new\nline.jpg");
    EXPECT_EQ(lines[2]["cells"][6], "quote\"back\\slash.jpg");
    EXPECT_EQ(lines[3]["cells"][0], "../sub/deep.jpg");
    EXPECT_EQ(lines[4]["cells"][5], tree.Path("tab\there.jpg"));
    // The size is padded with zeros to 15 digits, so that comparing the cells as text orders them
    // as numbers.
    EXPECT_EQ(lines[4]["cells"][7], "000000000000001");
}

TEST(BatchFind, RelativeFolderIsTakenFromTheCurrentFolder) {
    TempTree tree{{{"photos/a.jpg", 1}}};
    // The second argument is the folder the child process starts in, so "photos" can only be found
    // relative to it.
    const auto result = RunBatch({"find", "--json", "photos"}, tree.Root());
    const auto lines = JsonLines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["cells"][0], "a.jpg");
    EXPECT_EQ(lines[0]["cells"][5], tree.Path("photos/a.jpg"));
    // This calls the program's own function inside the test process: a relative name is put after
    // the current folder's text and gets a closing slash.
    EXPECT_EQ(JobFolderText("x"), JobFolderText(".") + "x/");
}

TEST(BatchFind, EmptyResultsAndUnreadableFolders) {
    TempTree tree{{{"a.txt", 1}}};
    const auto none = RunBatch({"find", "--filter", "jpg", tree.Root()});
    EXPECT_EQ(none.exitCode, 0);
    // With no row to show, not even the heading is printed.
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "Completed - 0 files\nSummary: no files\n");
    // A folder that cannot be read is the end of the job, not a job with no rows.
    const auto missing = RunBatch({"find", tree.Path("missing")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "sorvane-batch: cannot read the folder " + tree.Path("missing") + "/\n");
}

TEST(BatchFind, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"find"},
        {"find", "--filter"},
        {"find", "--log"},
        {"find", "--bogus", "/"},
        {"find", "/a", "/b"},
        {"find", "--apply", "/"},
        {"find", "--subfolders=yes", "/"},
        {"--filter", "x", "find", "/"},
        {"mystery", "/"},
    };
    // Exit code 2 is for a command line that cannot be used, unlike the 1 of an unreadable folder.
    // Standard output stays empty, so a reader of the rows never gets the message among them.
    for (const auto& line : lines) {
        const auto result = RunBatch(line);
        EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(line);
        EXPECT_NE(result.err.find("sorvane-batch: "), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
    const auto help = RunBatch({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--filter", "--subfolders", "--json", "--log", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The version keeps its written form: "1.06", not "1.6".
    const auto version = RunBatch({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "sorvane-batch 1.06\n");
}

TEST(BatchFind, LogFileGetsTheEntriesInOrder) {
    TempTree tree{{{"a.jpg", 1}}};
    const auto result = RunBatch({"find", "--log", tree.Path("log.rtf"), tree.Root()});
    ASSERT_EQ(result.exitCode, 0);
    const std::string log = testing::ReadFile(tree.Path("log.rtf"));
    const size_t registered = log.find("Registered thread (ID ");
    const size_t closed = log.find("Closed down by user");
    // Both searches must be checked for npos: it is the largest size_t, so a missing closing entry
    // would still pass the comparison of positions.
    EXPECT_NE(registered, std::string::npos);
    EXPECT_NE(closed, std::string::npos);
    EXPECT_LT(registered, closed);
    EXPECT_TRUE(log.ends_with("}\n"));
}

TEST(BatchFind, InterruptPrintsTheRowsSoFar) {
    std::vector<TempTree::File> files;
    for (int i = 0; i < 30000; ++i)
        files.push_back({"d" + std::to_string(i % 300) + "/f" + std::to_string(i), 0});
    TempTree tree(files);
    // The output and the log go to a second tree, so they are not among the files being listed.
    TempTree output;
    const std::string log = output.Path("log.rtf");
    const pid_t pid = testing::SpawnBatch(
        {"find", "--json", "--subfolders", "--log", log, tree.Root()}, "/", output.Root());
    // The log's first entry is written once the worker exists and Ctrl-C is handled.
    while (testing::ReadFile(log).find("Registered") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(pid, SIGINT);
    const auto result = testing::FinishBatch(pid, output.Root());
    // 128 + 2 for SIGINT. FinishBatch gives the same number for a process that the signal killed
    // outright, so it is the closing status line below that shows an orderly end.
    EXPECT_EQ(result.exitCode, 130);
    const auto lines = JsonLines(result.out);
    ASSERT_FALSE(lines.empty());
    const std::string status = lines.back()["status"];
    const size_t rows = lines.size() - 1;
    EXPECT_EQ(status, rows == 1 ? "Interrupted - 1 file"
                                : "Interrupted - " + std::to_string(rows) + " files");
    // A full run would print 30000 rows and the status, 30001 lines. Fewer lines mean that the job
    // really stopped early.
    EXPECT_LT(lines.size(), 30001u);
}

} // namespace
} // namespace sorvane
