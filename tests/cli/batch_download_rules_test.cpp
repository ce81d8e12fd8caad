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

using testing::RunBatch;
using testing::TempTree;
using testing::TestServer;

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Two levels of pages with images, other files and a page under another ending.
class SmallSite : public ::testing::Test {
protected:
    SmallSite() {
        Page("/index.html", R"(<a href="a.jpg"> <img src="b.PNG"> <a href="c.gif">
            <a href="sub/page.html"> <a href="d.txt"> <a href="notes.htm">)");
        Page("/sub/page.html", R"(<a href="e.jpg"> <a href="../f.png"> <a href="g.gif">)");
        Page("/notes.htm", R"(<a href="h.jpg">)");
        for (const char* path : {"/a.jpg", "/b.PNG", "/c.gif", "/d.txt", "/sub/e.jpg", "/f.png",
                                 "/sub/g.gif", "/h.jpg"})
            server.Serve(path, path);
    }

    // wget reads the links of HTML only.
    void Page(const std::string& path, std::string html) {
        server.Handle(path, [html](const httplib::Request&, httplib::Response& response) {
            response.set_content(html, "text/html");
        });
    }

    // The names Sorvane keeps with these options.
    std::vector<std::string> Ours(std::vector<std::string> options, int expectedExit = 0) {
        TempTree folder;
        options.insert(options.begin(), {"download", "--recurse"});
        options.push_back(server.Url("/index.html"));
        options.push_back(folder.Root());
        last = RunBatch(options);
        EXPECT_EQ(last.exitCode, expectedExit) << last.err;
        return NamesIn(folder.Root());
    }

    // The names wget keeps with these options, saving every file into one folder.
    std::vector<std::string> Wgets(const std::string& options) {
        TempTree folder;
        const std::string command = "wget -q -r -nd --ignore-case " + options + " -P '" +
                                    folder.Root() + "' '" + server.Url("/index.html") + "'";
        std::system(command.c_str()); // 8 when a link answers 404: the names are what count
        return NamesIn(folder.Root());
    }

    TestServer server;
    testing::BatchResult last;
};

bool HaveWget() {
    return std::system("wget --version >/dev/null 2>&1") == 0;
}

TEST_F(SmallSite, AcceptAndRejectKeepWhatWgetKeeps) {
    const std::vector<std::string> accepted = Ours({"--accept", "jpg,PNG"});
    EXPECT_EQ(accepted, (std::vector<std::string>{"a.jpg", "b.PNG", "e.jpg", "f.png", "h.jpg"}));
    // The pages were read, not kept, and their rows say so; links not accepted were not asked for.
    EXPECT_NE(last.out.find("skipped  index.html"), std::string::npos) << last.out;
    EXPECT_NE(last.out.find("Read for its links, not kept"), std::string::npos) << last.out;
    EXPECT_EQ(server.Requests("/c.gif") + server.Requests("/d.txt"), 0);

    const std::vector<std::string> rejected = Ours({"--reject", ".gif"});
    const std::vector<std::string> kept = Ours({"--accept", "jpg,png", "--keep-pages"});
    EXPECT_EQ(kept, (std::vector<std::string>{"a.jpg", "b.PNG", "e.jpg", "f.png", "h.jpg",
                                              "index.html", "notes.htm", "page.html"}));
    if (!HaveWget())
        GTEST_SKIP() << "wget is not installed (scripts/setup.sh installs it for the tests)";
    EXPECT_EQ(accepted, Wgets("-A jpg,png"));
    EXPECT_EQ(rejected, Wgets("-R gif"));
    EXPECT_EQ(kept, Wgets("-A jpg,png,html,htm"));
}

// Without rules the filter words decide as they always did; --follow-pages reads and keeps
// the pages too.
TEST_F(SmallSite, FollowPagesWithoutRules) {
    EXPECT_EQ(Ours({}),
              (std::vector<std::string>{"a.jpg", "b.PNG", "c.gif", "d.txt", "index.html"}));
    EXPECT_EQ(Ours({"--follow-pages"}),
              (std::vector<std::string>{"a.jpg", "b.PNG", "c.gif", "d.txt", "e.jpg", "f.png",
                                        "g.gif", "h.jpg", "index.html", "notes.htm", "page.html"}));
    if (HaveWget()) {
        EXPECT_EQ(Ours({"--follow-pages"}), Wgets(""));
    }
}

TEST(BatchDownloadRules, AListThatIsNoExtensionsIsRefused) {
    TempTree folder;
    for (const char* list : {"", "*.jpg", "a/b", "jp g", ","}) {
        const auto result =
            RunBatch({"download", "--accept", list, "http://127.0.0.1:9/x.html", folder.Root()});
        EXPECT_EQ(result.exitCode, 2) << list;
        EXPECT_NE(result.err.find("option --accept takes extensions"), std::string::npos)
            << result.err;
    }
}

} // namespace
} // namespace sorvane
