// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_fixture.h"

#include <httplib.h>

namespace sorvane {
namespace {

using testing::ReadFile;

// A small site: a gallery page whose links reach another host, a folder above it, a folder
// robots.txt forbids, a page one level deeper, a srcset, a query, an escaped blank and two
// files of one name.
class PoliteCrawlTest : public DownloadTest {
protected:
    // The order of the links matters, since the tests compare rows in page order. The second a.jpg
    // at the end must add no row.
    PoliteCrawlTest() {
        server.Serve("/robots.txt", "User-agent: *\nDisallow: /site/private/\n");
        // From the last colon on, this is port and path, such as :8080/site/other.jpg; put after
        // localhost, it reaches the same server under another host name.
        const std::string other = server.Url("/site/other.jpg");
        server.Serve("/site/index.html",
                     R"(<a href="a.jpg"> <a href="b.jpg?size=large"> <a href="c%20d.jpg">
                        <a href="private/x.jpg"> <a href=")" +
                         std::string("http://localhost") + other.substr(other.rfind(':')) +
                         R"("> <img srcset="s1.jpg 1x, s2.jpg 2x"> <a href="one/p.jpg">
                        <a href="two/p.jpg"> <a href="/up.jpg"> <a href="deep.html">
                        <a href="a.jpg">)");
        server.Serve("/site/deep.html", R"(<a href="deeper.jpg">)");
        // Each body is the file's own path, so a saved file shows which address it came from. The
        // name with a blank is served in both its plain and its escaped form.
        for (const char* file :
             {"/site/a.jpg", "/site/b.jpg", "/site/c d.jpg", "/site/c%20d.jpg",
              "/site/private/x.jpg", "/site/other.jpg", "/site/s1.jpg", "/site/s2.jpg",
              "/site/one/p.jpg", "/site/two/p.jpg", "/up.jpg", "/site/deeper.jpg"})
            server.Serve(file, file);
    }

    // Starts with an empty list and no save folder, as files left by an earlier crawl would change
    // the outcomes. choose runs after the common settings and needs to set only what its case
    // changes.
    std::vector<std::string> Crawl(const std::function<void(DownloadChoices&)>& choose) {
        list.Clear();
        std::filesystem::remove_all(folder.Root());
        DownloadJob job = Job(server.Url("/site/index.html"));
        job.recurse = true;
        job.filter = "jpg html";
        choose(job.choices);
        RunDownloadJob(job);
        return RowNames();
    }
};

TEST_F(PoliteCrawlTest, TheCrawlStaysWhereItIsMeantTo) {
    // Rows count from 0, so the refused x.jpg is row 4: a robots.txt refusal keeps a red row,
    // while the link to another host gets none. The two p.jpg files share one flat folder, so the
    // second is numbered.
    const std::vector<std::string> polite = {"index.html",  "a.jpg",  "b.jpg",     "c d.jpg",
                                             "x.jpg (red)", "s1.jpg", "s2.jpg",    "p.jpg",
                                             "p (2).jpg",   "up.jpg", "deep.html", "deeper.jpg"};
    EXPECT_EQ(Crawl([](DownloadChoices&) {}), polite);
    EXPECT_EQ(Outcome(4), "skipped: Not fetched: the host's robots.txt does not allow it");
    EXPECT_EQ(server.Requests("/site/private/x.jpg"), 0);
    // These counts belong to one crawl and so stand before the cases below, which ask the same
    // server again.
    EXPECT_EQ(server.Requests("/robots.txt"), 1);
    EXPECT_EQ(server.Requests("/site/a.jpg"), 1); // linked twice, fetched once
    EXPECT_EQ(ReadFile(folder.Path("p (2).jpg")), "/site/two/p.jpg");

    struct Case {
        const char* title;
        std::function<void(DownloadChoices&)> choose;
        std::vector<std::string> names;
    };
    // Each case changes one choice against the polite list. Depth counts links from the start
    // page: deep.html is at 1 and its deeper.jpg at 2, so a maximum of 1 drops only the latter. No
    // parent drops only up.jpg, which lies above /site/.
    const Case cases[] = {
        {"max depth 1",
         [](DownloadChoices& c) { c.maxDepth = 1; },
         {"index.html", "a.jpg", "b.jpg", "c d.jpg", "x.jpg (red)", "s1.jpg", "s2.jpg", "p.jpg",
          "p (2).jpg", "up.jpg", "deep.html"}},
        {"max depth 0", [](DownloadChoices& c) { c.maxDepth = 0; }, {"index.html"}},
        {"no parent",
         [](DownloadChoices& c) { c.noParent = true; },
         {"index.html", "a.jpg", "b.jpg", "c d.jpg", "x.jpg (red)", "s1.jpg", "s2.jpg", "p.jpg",
          "p (2).jpg", "deep.html", "deeper.jpg"}},
        {"ignore robots",
         [](DownloadChoices& c) { c.obeyRobots = false; },
         {"index.html", "a.jpg", "b.jpg", "c d.jpg", "x.jpg", "s1.jpg", "s2.jpg", "p.jpg",
          "p (2).jpg", "up.jpg", "deep.html", "deeper.jpg"}},
        {"any host",
         [](DownloadChoices& c) { c.sameHost = false; },
         {"index.html", "a.jpg", "b.jpg", "c d.jpg", "x.jpg (red)", "other.jpg", "s1.jpg", "s2.jpg",
          "p.jpg", "p (2).jpg", "up.jpg", "deep.html", "deeper.jpg"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crawl(c.choose), c.names) << c.title;
}

TEST_F(PoliteCrawlTest, MirrorKeepsTheFoldersAndNeverWritesAboveTheSaveFolder) {
    server.Serve("/evil.jpg", "top");
    // From /site/, one ".." reaches the server's root and the other two have nowhere to go, so the
    // address asked for is /evil.jpg.
    server.Serve("/site/esc.html", R"(<a href="../../../evil.jpg"> <a href="one/p.jpg">)");
    list.Clear();
    DownloadJob job = Job(server.Url("/site/esc.html"));
    job.recurse = true;
    job.filter = "jpg";
    job.choices.mirror = true;
    job.choices.sameHost = false;
    RunDownloadJob(job);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"esc.html", "evil.jpg", "p.jpg"}));
    EXPECT_EQ(ReadFile(folder.Path("site/one/p.jpg")), "/site/one/p.jpg");
    EXPECT_EQ(ReadFile(folder.Path("site/esc.html")).substr(0, 8), "<a href=");
    // A link above the server's root stays at the root, inside the save folder.
    EXPECT_EQ(ReadFile(folder.Path("evil.jpg")), "top");

    // A link where a folder is to be is not followed out of the save folder.
    std::filesystem::remove_all(folder.Path("site"));
    // The real site folder had to go first, as a link cannot be made over an existing name. The
    // job must now stop at the link, which would lead its write into /tmp.
    std::filesystem::create_directory_symlink("/tmp", folder.Path("site"));
    list.Clear();
    RunDownloadJob(job);
    EXPECT_EQ(Outcome(0), "failed: Not a folder: " + folder.JobFolder() + "site");
    EXPECT_FALSE(std::filesystem::exists("/tmp/esc.html"));
}

} // namespace
} // namespace sorvane
