// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "support/http_server.h"
#include "support/temp_tree.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::RunBatch;
using testing::TempTree;
using testing::TestServer;

// Runs the download command against a local server and compares its rows, its messages and the
// files it leaves. Rows go to standard output, as a table or as one JSON object per line, while
// the summary and refusals go to standard error. Most cases run the program to its end; where the
// test must act in the meantime, SpawnBatch starts it and FinishBatch later collects the result
// from the same output folder. Handlers run while the test waits, so what they share with it is
// atomic. Request counts show whether a refusal came before any transfer.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream stream(text);
    // getline gives no extra empty line after the last newline. parse throws on anything that is
    // not JSON, so a stray line in the output fails the test.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(BatchDownload, FetchesTheSeriesAndPrintsItsRows) {
    TestServer server;
    server.Serve("/scans/page01.jpg", std::string(1024, 'a'));
    server.Serve("/scans/page02.jpg", "b");
    TempTree folder;
    const auto result =
        RunBatch({"download", server.Url("/scans/page<01..02>.jpg"), folder.Root()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The 1024 bytes of page01 show as 2 and the single byte of page02 as 1: whole KB plus one,
    // not plain rounding up, which would give 1 for both.
    EXPECT_EQ(result.out, "Status  File Name   Size (KB)  Reason\n"
                          "done    page01.jpg          2\n"
                          "done    page02.jpg          1\n");
    EXPECT_EQ(result.err, "Completed - 2 files\nSummary: 2 done\n");
    EXPECT_EQ(ReadFile(folder.Path("page02.jpg")), "b");

    // A missing file is a red row and the exit code says so; the file there stays.
    const auto json = RunBatch({"download", "--json", "--overwrite",
                                server.Url("/scans/page<01..03>.jpg"), folder.Root() + "/"});
    EXPECT_EQ(json.exitCode, 1);
    const auto lines = JsonLines(json.out);
    // One object for each of the three files, then one with the final status.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["light"], 3); // the same length: kept
    // A failed row keeps all ten cells, with only the name filled in, so a cell's position means
    // the same in every row.
    EXPECT_EQ(lines[2]["cells"],
              nlohmann::json({"page03.jpg", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(lines[0]["status"], "skipped");
    EXPECT_EQ(lines[2]["status"], "failed");
    EXPECT_EQ(lines[2]["reason"], "HTTP 404 Not Found");
    EXPECT_EQ(lines[3]["status"], "Completed - 3 files - 1 failed");
    // Every row names its address, also one that failed and has no path: a script can tell
    // which address to try again.
    EXPECT_EQ(lines[2]["path"], "");
    // Rows count from 0 and pages from 1: row 2 must name page03.jpg, the one that failed.
    for (size_t row = 0; row < 3; ++row)
        EXPECT_EQ(lines[row]["url"], server.Url("/scans/page0" + std::to_string(row + 1) + ".jpg"));
}

TEST(BatchDownload, ALocalLinkListFetchesItsLinksWithoutARowOfItsOwn) {
    TestServer server;
    server.Serve("/a.jpg", "a");
    server.Serve("/b.jpg", "b");
    TempTree local, folder;
    testing::WriteFile(local.Path("links.txt"),
                       server.Url("/a.jpg") + "\n" + server.Url("/b.jpg") + "\n");
    const auto result = RunBatch({"download", local.Path("links.txt"), folder.Root()});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    // Two files, not three: the list itself is not counted.
    EXPECT_EQ(result.err, "Completed - 2 files\nSummary: 2 done\n");
    EXPECT_EQ(ReadFile(folder.Path("b.jpg")), "b");
}

TEST(BatchDownload, ANumberFieldThatGivesNoSeriesIsRefusedBeforeAnyRequest) {
    TestServer server;
    // Counts requests for any path, since the handler answers for everything under "/".
    std::atomic<int> requests{0};
    server.Handle(
        "/",
        [&](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content("x", "text/plain");
        },
        true);
    TempTree folder;
    // Three ways to give no series: no last number, a last number below the first, and ends that
    // are not numbers. Each message repeats the field as it was typed.
    const std::pair<const char*, const char*> cases[] = {
        {"/page<001..>.jpg",
         "The number field <001..> has no last number after its \"..\", such as <001..120>"},
        {"/a<5..1>.jpg", "The number field <5..1> counts down: its first number must not be "
                         "larger than its last"},
        {"/page<a..c>.jpg",
         "The number field <a..c> is not a first and a last whole number, such as <001..120>"},
    };
    for (const auto& [path, message] : cases) {
        // The folder "out" is never made beforehand, so the check after the loop shows that none
        // of the refused runs created it.
        const auto result = RunBatch({"download", server.Url(path), folder.Path("out")});
        EXPECT_EQ(result.exitCode, 2) << path;
        EXPECT_EQ(result.err,
                  std::string("sorvane-batch: ") + message + "\nTry 'sorvane-batch --help'.\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out")));
}

TEST(BatchDownload, RecurseFollowsTheFilteredLinks) {
    TestServer server;
    server.Serve("/index.html", R"(<a href="a.txt"> <a href="b.jpg"> <a href="c.png">)");
    server.Serve("/a.txt", "a");
    server.Serve("/b.jpg", "b");
    TempTree folder;
    // The filter words are separated by a space and ignore case: "TXT" lets a.txt through, while
    // c.png matches neither word and is never requested.
    const auto result = RunBatch({"download", "--json", "--recurse", "--filter", "jpg TXT",
                                  server.Url("/index.html"), folder.Root()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto lines = JsonLines(result.out);
    // The start page has a row of its own, so the lines are index.html, a.txt, b.jpg and the final
    // status.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["cells"][0], "a.txt");
    EXPECT_EQ(lines[2]["cells"][5], folder.JobFolder() + "b.jpg");
    EXPECT_EQ(server.Requests("/c.png"), 0);
}

TEST(BatchDownload, CtrlCStopsAWaitingTransfer) {
    TestServer server;
    // Set by the handler and polled by the test, which run on different threads.
    std::atomic<bool> asked{false};
    server.Handle(
        "/slow/",
        [&](const httplib::Request&, httplib::Response& response) {
            // Must be set before the hold begins; set after it, the test would learn of the
            // request only once the answer was due.
            asked = true;
            server.Hold(std::chrono::seconds(30));
            response.set_content("late", "text/plain");
        },
        true);
    TempTree folder, output;
    // Started without waiting for its end, since the signal has to arrive while the transfers are
    // still open.
    const pid_t pid = testing::SpawnBatch(
        {"download", server.Url("/slow/<1..5>.bin"), folder.Root()}, "/", output.Root());
    // Waits at least 20 seconds in steps of a millisecond, and stops as soon as the first request
    // has arrived.
    for (int wait = 0; wait < 20000 && !asked; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(asked);
    kill(pid, SIGINT);
    const auto result = testing::FinishBatch(pid, output.Root());
    // 128 plus 2, the number of SIGINT: the usual shell code for a program ended by Ctrl+C.
    EXPECT_EQ(result.exitCode, 130);
    // The four transfers running at once each end with their row; the fifth never began.
    EXPECT_EQ(result.err, "Interrupted - 4 files - 4 failed\nSummary: 4 failed\n") << result.out;
    // The stopped transfers must leave no partial files behind.
    EXPECT_EQ(std::filesystem::is_empty(folder.Root()), true);
}

TEST(BatchDownload, AFileAlreadyThereIsSkippedNotFailed) {
    TestServer server;
    server.Serve("/a.jpg", "new");
    TempTree folder;
    // "old" and "new" are both three bytes long, so with --overwrite the server's file is not
    // larger and the local one stays.
    testing::WriteFile(folder.Path("a.jpg"), "old");
    // Without Overwrite, and with it against a server file that is not larger.
    for (const bool overwrite : {false, true}) {
        std::vector<std::string> arguments{"download", server.Url("/a.jpg"), folder.Root()};
        // Goes in at index 1, right behind the command name and before the address.
        if (overwrite)
            arguments.insert(arguments.begin() + 1, "--overwrite");
        const auto result = RunBatch(arguments);
        EXPECT_EQ(result.exitCode, 0) << overwrite << result.err;
        EXPECT_EQ(result.err, "Completed - 1 file\nSummary: 1 skipped\n") << overwrite;
        EXPECT_EQ(ReadFile(folder.Path("a.jpg")), "old");
    }
}

TEST(BatchDownload, MakesAMissingFolderOrSaysWhyItCannot) {
    TestServer server;
    server.Serve("/a.jpg", "a");
    TempTree root;
    // Neither x nor y exists, so two levels have to be made.
    const auto made = RunBatch({"download", server.Url("/a.jpg"), root.Path("x/y")});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(ReadFile(root.Path("x/y/a.jpg")), "a");

    testing::WriteFile(root.Path("file.txt"), "in the way");
    // The path leads through a regular file, so no folder can be made at its end.
    const std::string blocked = root.Path("file.txt/sub");
    const auto refused = RunBatch({"download", server.Url("/a.jpg"), blocked});
    // Exit code 1 and not 2: the arguments were well formed, and it was the file system that
    // failed.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "sorvane-batch: Cannot create the folder " + blocked +
                               ": A file stands where a folder is needed\n");
    // The one request belongs to the first run; the second stopped at the folder, before asking
    // the server.
    EXPECT_EQ(server.Requests("/a.jpg"), 1);
}

TEST(BatchDownload, NeedsAnAddressAndAFolder) {
    const auto result = RunBatch({"download", "http://127.0.0.1/a.jpg"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("download needs ADDRESS FOLDER"), std::string::npos) << result.err;
}

} // namespace
} // namespace sorvane

namespace sorvane {
namespace {

// JSON rows stream: the first file's row is on standard output while the second transfer
// still waits for it.
TEST(BatchDownloadStream, JsonRowsArePrintedWhileTheJobRuns) {
    TestServer server;
    TempTree output;
    // The program's output goes into this folder; the handler below reads the file "stdout" in it
    // while the job is still running.
    const std::string out = output.Path("out");
    std::filesystem::create_directory(out);
    server.Serve("/s1.txt", "one");
    std::atomic<bool> sawFirstRow{false};
    server.Handle("/s2.txt", [&](const httplib::Request&, httplib::Response& response) {
        // The limit keeps a program that holds its rows back from blocking forever: after 20
        // seconds the handler answers anyway and the sawFirstRow check fails.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The second file is held until the first one's row can be read. If rows were printed only
        // at the end, each would wait for the other until the limit.
        while (!sawFirstRow && std::chrono::steady_clock::now() < bound) {
            sawFirstRow = ReadFile(out + "/stdout").find("s1.txt") != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        response.set_content("two", "text/plain");
    });
    TempTree folder;
    const pid_t batch = testing::SpawnBatch(
        {"download", "--json", server.Url("/s<1..2>.txt"), folder.Root()}, "/", out);
    const auto result = testing::FinishBatch(batch, out);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(sawFirstRow);
    // Two file rows and the final status.
    EXPECT_EQ(JsonLines(result.out).size(), 3u);
}

TEST(BatchDownload, WrongOptionValuesAreRefusedBeforeAnyRequest) {
    TestServer server;
    server.Serve("/a.jpg", "a");
    TempTree folder;
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // The numbers lie just outside their range or are no numbers at all. The header, user agent
    // and referer values contain line breaks, which would begin a further header line in the
    // request, so they are refused; the message repeats such a value unchanged.
    const Case cases[] = {
        {{"--parallel", "0"}, "option --parallel takes a whole number from 1 to 64"},
        {{"--retries", "x"}, "option --retries takes a whole number from 0 to 100"},
        {{"--max-depth", "-1"}, "option --max-depth takes a whole number from 0 to 1000000"},
        {{"--wait", "soon"}, "option --wait takes a number of seconds"},
        {{"--limit-rate", "fast"},
         "option --limit-rate takes a rate such as 500K or 2M (bytes per second)"},
        {{"--header", "X-A: 1\r\nHost: elsewhere"},
         "option --header takes \"Name: value\" on one line, not X-A: 1\r\nHost: elsewhere"},
        {{"--user-agent", "Bot/1\r\nX-Extra: 1"},
         "option --user-agent takes a name on one line, not Bot/1\r\nX-Extra: 1"},
        {{"--referer", "http://a/\nX-Extra: 1"},
         "option --referer takes an address on one line, not http://a/\nX-Extra: 1"},
        {{"--cookies", "/nonexistent/cookies.txt"},
         "cannot read the cookie file /nonexistent/cookies.txt"},
    };
    for (const Case& c : cases) {
        // The options go between the command and its two fixed arguments, so the option's value is
        // the only thing wrong in each run.
        std::vector<std::string> arguments = {"download"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(server.Url("/a.jpg"));
        arguments.push_back(folder.Root());
        const auto result = RunBatch(arguments);
        EXPECT_EQ(result.exitCode, 2) << c.options[0];
        EXPECT_EQ(result.err,
                  std::string("sorvane-batch: ") + c.message + "\nTry 'sorvane-batch --help'.\n");
    }
    // Checked once after the loop, so it covers every case: no request was made and nothing was
    // written.
    EXPECT_EQ(server.Requests("/a.jpg"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
}

} // namespace
} // namespace sorvane
