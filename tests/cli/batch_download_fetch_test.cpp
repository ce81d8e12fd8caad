// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "support/http_server.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::RunBatch;
using testing::TempTree;
using testing::TestServer;

// Runs the download command against a local HTTP server and checks what reaches the disk, the
// printed rows and the exit code. Each test registers its answers on a TestServer first, lets the
// program save into a TempTree folder, and then compares. The tests cover names taken from a
// response header, conditional requests that depend on the saved file's time, and SHA-256 checks.
// Exit code 1 means that a file failed, 2 that the arguments were refused.
TEST(BatchDownloadFetch, ContentDispositionNamesTheFile) {
    TestServer server;
    server.Handle("/get", [](const httplib::Request&, httplib::Response& response) {
        // The header offers two names: the plain one holds a "../", the encoded one decodes from
        // "new%20one.txt" to "new one.txt". The row and the file checked below show that the
        // encoded one wins.
        response.set_header("Content-Disposition",
                            "attachment; filename=\"../old.txt\"; filename*=UTF-8''new%20one.txt");
        response.set_content("text", "text/plain");
    });
    TempTree folder;
    const auto named =
        RunBatch({"download", "--content-disposition", server.Url("/get?id=1"), folder.Root()});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, "Status  File Name    Size (KB)  Reason\n"
                         "done    new one.txt          1\n");
    EXPECT_EQ(ReadFile(folder.Path("new one.txt")), "text");
    // Without the option, the address names it.
    EXPECT_EQ(RunBatch({"download", server.Url("/get?id=1"), folder.Root()}).exitCode, 0);
    // The name is the last part of the path, "get"; the query "?id=1" is not part of it.
    EXPECT_EQ(ReadFile(folder.Path("get")), "text");
}

TEST(BatchDownloadFetch, NewerOnlyLeavesAnUnchangedFileWithTheServersTime) {
    TestServer server;
    // Collects the If-Modified-Since value of each request in order, with an empty string where
    // the header is absent.
    std::vector<std::string> conditions;
    server.Handle("/a.txt", [&](const httplib::Request& request, httplib::Response& response) {
        conditions.push_back(request.get_header_value("If-Modified-Since"));
        // Any condition gets a 304, whatever its date, so only the comparison at the end checks
        // that the right date was sent.
        if (request.has_header("If-Modified-Since")) {
            response.status = 304;
            return;
        }
        response.set_header("Last-Modified", "Wed, 01 Jan 2020 00:00:00 GMT");
        response.set_content("a", "text/plain");
    });
    TempTree folder;
    const std::vector<std::string> command = {"download", "--newer-only", "--remote-time",
                                              server.Url("/a.txt"), folder.Root()};
    EXPECT_EQ(RunBatch(command).exitCode, 0);
    // 1577836800 is the Last-Modified time above in seconds since 1970. from_sys is needed because
    // the file clock may count from another epoch.
    EXPECT_EQ(std::filesystem::last_write_time(folder.Path("a.txt")),
              std::filesystem::file_time_type::clock::from_sys(
                  std::chrono::sys_seconds(std::chrono::seconds(1577836800))));
    // The same command again: the time that --remote-time put on the file now serves as the
    // condition, so the first run must have set it.
    const auto again = RunBatch(command);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "Status   File Name  Size (KB)  Reason\n"
                         "skipped  a.txt                 Not changed on the server\n");
    // Two entries mean exactly two requests: the first without a condition, the second with the
    // file's time written back as the server had sent it.
    EXPECT_EQ(conditions, (std::vector<std::string>{"", "Wed, 01 Jan 2020 00:00:00 GMT"}));
}

TEST(BatchDownloadFetch, ChecksumsAreCheckedAndBadOnesRefused) {
    // The SHA-256 of the three bytes "abc", thus right for 1.txt and wrong for 2.txt, which holds
    // "xyz".
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    TestServer server;
    server.Serve("/s/1.txt", "abc");
    server.Serve("/s/2.txt", "xyz");
    TempTree folder;
    const auto single = RunBatch(
        {"download", "--checksum", "sha256=" + abc, server.Url("/s/2.txt"), folder.Root()});
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_NE(single.out.find("failed  2.txt"), std::string::npos) << single.out;
    EXPECT_NE(single.out.find("Its SHA-256 is not the one expected; it was removed"),
              std::string::npos)
        << single.out;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("2.txt")));

    const std::string sums = folder.Path("SHA256SUMS");
    // Each line is a sum, two spaces and a file name. Both names get the sum of "abc", so one run
    // has a match and a mismatch.
    testing::WriteFile(sums, abc + "  1.txt\n" + abc + "  2.txt\n");
    const auto series =
        RunBatch({"download", "--checksums", sums, server.Url("/s/<1..2>.txt"), folder.Root()});
    EXPECT_EQ(series.exitCode, 1);
    EXPECT_NE(series.out.find("done    1.txt"), std::string::npos) << series.out;
    EXPECT_NE(series.out.find("failed  2.txt"), std::string::npos) << series.out;

    // The options carry the address too; the loop adds only the command before them and the folder
    // after them.
    struct Refused {
        std::vector<std::string> options;
        std::string message;
    } const refused[] = {
        {{"--checksum", "md5=" + abc, server.Url("/s/1.txt")}, "option --checksum takes sha256="},
        {{"--checksum", "sha256=" + abc, server.Url("/s/<1..2>.txt")},
         "option --checksum is for a single address"},
        {{"--checksums", folder.Path("none"), server.Url("/s/1.txt")},
         "cannot read the checksum list"},
    };
    for (const Refused& c : refused) {
        std::vector<std::string> arguments{"download"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(folder.Root());
        const auto result = RunBatch(arguments);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace sorvane
