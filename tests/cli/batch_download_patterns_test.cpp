// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "support/http_server.h"
#include "support/temp_tree.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::RunBatch;
using testing::TempTree;
using testing::TestServer;

// Checks how download expands the fields in an address, {a,b} for words and [1-9] for numbers, and
// how it reads many addresses from a list. The server answers with the requested path, so the
// content of a saved file tells which address it came from. Folders are compared as sorted lists
// of relative names, once against what curl saves for the same pattern. The refusal tests also
// count requests, since an unreadable address must stop the run before anything is fetched.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    // The recursive walk yields folders as well as files, so an unexpected subfolder would show up
    // as a name of its own.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    // The order of a directory walk is unspecified; without sorting, equal folders could compare
    // as different.
    std::sort(names.begin(), names.end());
    return names;
}

// Every path answers with the path itself.
void EchoEveryPath(TestServer& server) {
    server.Handle(
        "/",
        [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.path, "text/plain");
        },
        true);
}

// --name with "#1", "#2" names the files as curl's -o does for the same pattern.
TEST(BatchDownloadPatterns, FieldNamesGiveTheNamesCurlGives) {
    TestServer server;
    EchoEveryPath(server);
    // The range runs from 08 to 10 in steps of 2 and keeps its leading zero, giving 08 and 10.
    // With two words before it, that makes four addresses.
    const std::string pattern = "/{spring,summer}/shot[08-10:2].jpg";
    TempTree ours;
    const auto result =
        RunBatch({"download", "--name", "#1_#2.jpg", server.Url(pattern), ours.Root()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(NamesIn(ours.Root()), (std::vector<std::string>{"spring_08.jpg", "spring_10.jpg",
                                                              "summer_08.jpg", "summer_10.jpg"}));
    // The body is the requested path, so this ties the name built from "#1" and "#2" to the
    // address it belongs to.
    EXPECT_EQ(ReadFile(ours.Path("summer_10.jpg")), "/summer/shot10.jpg");
    // A status other than 0 means that curl cannot be run. The checks above need no curl and have
    // already been made by then.
    if (std::system("curl --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "curl is not installed (scripts/setup.sh installs it for the tests)";
    TempTree curls;
    // The single quotes keep sh from touching the braces, brackets and "#", so curl expands the
    // pattern itself.
    const std::string command =
        "curl -s -o '" + curls.Root() + "/#1_#2.jpg' '" + server.Url(pattern) + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(NamesIn(ours.Root()), NamesIn(curls.Root()));
}

TEST(BatchDownloadPatterns, AFieldThatCannotBeReadIsRefusedBeforeAnyRequest) {
    TestServer server;
    EchoEveryPath(server);
    TempTree folder;
    // The brace is never closed and "1-x" is no number range. The target "out" does not exist yet,
    // so its absence later shows that the refusal came before the folder was made.
    const auto result = RunBatch({"download", server.Url("/{a,b/p[1-x].jpg"), folder.Path("out")});
    EXPECT_EQ(result.exitCode, 2);
    // rfind with position 0 looks only at the start of the text; the character number that follows
    // is left open.
    EXPECT_EQ(result.err.rfind("sorvane-batch: The address cannot be read at character ", 0), 0u)
        << result.err;
    EXPECT_EQ(server.Requests("/a/p1.jpg") + server.Requests("/b/p1.jpg"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out")));
}

// A list of addresses, each with its fields, from a file or from standard input; a line that
// cannot be read is named with its number, before any request.
TEST(BatchDownloadPatterns, AListGivesItsAddressesInTheirOrder) {
    TestServer server;
    EchoEveryPath(server);
    TempTree lists;
    // Holds a comment line, a line ending in CR LF, an empty line and an address with spaces
    // around it; only the two addresses may count.
    testing::WriteFile(lists.Path("list.txt"), "# the scans\n" + server.Url("/s/[1-2].txt") +
                                                   "\r\n\n   " + server.Url("/t/{x,y}.txt") +
                                                   "  \n");
    TempTree folder;
    const auto fromFile = RunBatch({"download", "--list", lists.Path("list.txt"), folder.Root()});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, "Status  File Name  Size (KB)  Reason\n"
                            "done    1.txt              1\n"
                            "done    2.txt              1\n"
                            "done    x.txt              1\n"
                            "done    y.txt              1\n");

    // The address given too comes first.
    TempTree piped;
    // A shell is needed for the pipe. "--list -" reads standard input, and one more address is
    // given as an argument.
    const auto fromInput = testing::RunBatchProgram(
        "/bin/sh",
        {"-c", "printf '%s\\n' '" + server.Url("/in/{c,d}.txt") + "' | " + SORVANE_BATCH +
                   " download --list - '" + server.Url("/first.txt") + "' '" + piped.Root() + "'"});
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(NamesIn(piped.Root()), (std::vector<std::string>{"c.txt", "d.txt", "first.txt"}));
    // The first row begins one character after the header's newline, and its name 8 further on:
    // "done" padded to the 6 of "Status", plus two spaces. That makes 9.
    EXPECT_EQ(fromInput.out.find("first.txt"), fromInput.out.find('\n') + 9) << fromInput.out;

    testing::WriteFile(lists.Path("bad.txt"),
                       server.Url("/ok.txt") + "\n" + server.Url("/p[9-1].txt") + "\n");
    const auto bad = RunBatch({"download", "--list", lists.Path("bad.txt"), folder.Root()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("bad.txt, line 2: The address cannot be read at character "),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(server.Requests("/ok.txt"), 0);

    const auto missing = RunBatch({"download", "--list", lists.Path("none.txt"), folder.Root()});
    EXPECT_EQ(missing.exitCode, 2);
}

} // namespace
} // namespace sorvane
