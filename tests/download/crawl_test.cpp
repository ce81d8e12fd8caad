// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_fixture.h"

#include <httplib.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

TEST_F(DownloadTest, CrawlGoesDepthFirstFromTheAddressAfterRedirects) {
    server.Handle("/start", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.Url("/gallery/index.html"));
    });
    server.Serve("/gallery/index.html",
                 R"(<a href="a.html">A</a> <img src="images/b.jpg"> <a href="/top.jpg">
                    <a href="skip.png"> <a href="other.zip">)");
    server.Serve("/gallery/a.html", R"(<img src="c.jpg"> <a href="index.html">)");
    for (const char* file : {"/gallery/images/b.jpg", "/gallery/c.jpg", "/top.jpg"})
        server.Serve(file, "image");
    DownloadJob job = Job(server.Url("/start"));
    job.recurse = true;
    job.filter = "HTML jpg";
    RunDownloadJob(job);
    // A link met again in the same job is not fetched again.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"start", "a.html", "c.jpg", "index.html",
                                                    "b.jpg", "top.jpg"}));
    EXPECT_EQ(server.Requests("/gallery/index.html"), 2);

    // Without filter words pages are not followed, other files are.
    list.Clear();
    DownloadJob plain = Job(server.Url("/gallery/index.html"));
    plain.recurse = true;
    plain.overwrite = true; // index.html is there already: the same length keeps it
    RunDownloadJob(plain);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"index.html (red)"}));
    std::filesystem::remove(folder.Path("index.html"));
    list.Clear();
    RunDownloadJob(plain);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"index.html", "b.jpg (red)", "top.jpg (red)",
                                                    "skip.png (red)", "other.zip (red)"}));
    EXPECT_EQ(server.Requests("/gallery/skip.png"), 1);
}

TEST_F(DownloadTest, CycleEndsAtTheAddressFetchedAlready) {
    server.Serve("/p1.html", R"(<a href="p2.html">)");
    server.Serve("/p2.html", R"(<a href="p1.html">)");
    DownloadJob job = Job(server.Url("/p1.html"));
    job.recurse = true;
    job.filter = "html";
    RunDownloadJob(job);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"p1.html", "p2.html"}));
    EXPECT_EQ(server.Requests("/p1.html"), 1);
}

TEST_F(DownloadTest, LocalFileIsScannedAsPageAndAsListAndHasNoRowOfItsOwn) {
    server.Handle(
        "/",
        [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.path, "text/plain");
        },
        true);
    TempTree local;
    WriteFile(local.Path("links.html"), "<a href=\"" + server.Url("/one.jpg") +
                                            "\"> <img src=\"rel.jpg\">\n" + server.Url("/two.jpg") +
                                            "\n");
    RunDownloadJob(Job(local.Path("links.html")));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"one.jpg", "two.jpg"}));
    EXPECT_EQ(ReadFile(folder.Path("two.jpg")), "/two.jpg");

    // A file that gives no link, or none at all, was most likely meant as an address.
    WriteFile(local.Path("empty.html"), "<p>no links</p>\n");
    for (const char* name : {"empty.html", "missing.html"}) {
        list.Clear();
        RunDownloadJob(Job(local.Path(name)));
        EXPECT_EQ(RowNames(), std::vector<std::string>{std::string(name) + " (red)"});
        EXPECT_EQ(Outcome(0), "failed: Not an http or https address, nor a file that lists links");
    }
    EXPECT_EQ(progress.filesDone, progress.filesKnown);
}

TEST_F(DownloadTest, ThousandLinksPerFileAndTheLogLine) {
    server.Handle(
        "/many/",
        [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.path, "image/jpeg");
        },
        true);
    std::string page;
    for (int i = 0; i < 1001; ++i)
        page += "<img src=\"many/" + std::to_string(i) + ".jpg\">";
    server.Serve("/index.htm", page);
    TempTree logFolder;
    ASSERT_TRUE(log.Attach(logFolder.Path("log.rtf")));
    DownloadJob job = Job(server.Url("/index.htm"));
    job.recurse = true;
    RunDownloadJob(job);
    log.Close();
    EXPECT_EQ(list.RowCount(), 1001);
    EXPECT_EQ(Cell(1000, 0), "999.jpg");
    EXPECT_EQ(server.Requests("/many/1000.jpg"), 0);
    const std::string entry = R"(\cf2\f0 Over 1000 recursive links ... quit searching\cf0\f1\par)";
    const std::string written = ReadFile(logFolder.Path("log.rtf"));
    const size_t first = written.find(entry);
    EXPECT_NE(first, std::string::npos) << written;
    EXPECT_EQ(written.find(entry, first + 1), std::string::npos);
}

TEST_F(DownloadTest, LongChainNeedsNoStackOfItsOwn) {
#ifdef SORVANE_SANITIZED_TESTS
    // Every page costs about six times as long under the sanitizers (the full chain took
    // 90 s); the normal build walks the full chain.
    constexpr int kPages = 20000;
#else
    constexpr int kPages = 100000;
#endif
    server.Handle(
        "/chain/",
        [](const httplib::Request& request, httplib::Response& response) {
            const int page = std::stoi(request.path.substr(7));
            const std::string next = std::to_string(page + 1);
            response.set_content(page + 1 < kPages ? "<a href=\"" + next + ".html\">" : "",
                                 "text/html");
        },
        true);
    const testing::TempTree pages(testing::TempTree::Place::Memory);
    DownloadJob job = Job(server.Url("/chain/0.html"));
    job.folder = pages.JobFolder();
    job.recurse = true;
    job.filter = "html";
    RunDownloadJob(job);
    ASSERT_EQ(list.RowCount(), kPages);
    for (int row = 0; row < kPages; ++row) {
        ASSERT_EQ(Cell(row, 0), std::to_string(row) + ".html");
        ASSERT_EQ(Light(row), StatusLight::Green) << row;
    }
}

} // namespace
} // namespace sorvane
