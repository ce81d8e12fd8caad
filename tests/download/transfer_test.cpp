// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_fixture.h"

#include <atomic>
#include <httplib.h>
#include <mutex>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TestServer;

// Answers the first failures requests with status (and Retry-After when given), then the body.
TestServer::Handler FailingFirst(int failures, int status, std::string retryAfter, std::string body,
                                 std::vector<std::chrono::steady_clock::time_point>* times) {
    auto count = std::make_shared<std::atomic<int>>(0);
    return [=](const httplib::Request&, httplib::Response& response) {
        times->push_back(std::chrono::steady_clock::now());
        if ((*count)++ < failures) {
            response.status = status;
            if (!retryAfter.empty())
                response.set_header("Retry-After", retryAfter);
            response.set_content("busy", "text/plain");
            return;
        }
        response.set_content(body, "application/octet-stream");
    };
}

TEST_F(DownloadTest, PassingFailuresAreTriedAgain) {
    struct Case {
        int failures;
        int status;
        const char* retryAfter;
        int retries;
        int requests;
        const char* outcome;
    };
    const Case cases[] = {
        {1, 503, "", 3, 2, "done"},
        {2, 429, "1", 3, 3, "done"},
        {1, 502, "", 0, 1, "failed: HTTP 502 Bad Gateway"},
        {5, 504, "", 2, 3, "failed: HTTP 504 Gateway Timeout (3 tries)"},
        {1, 404, "", 3, 1, "failed: HTTP 404 Not Found"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string path = "/flaky" + std::to_string(i) + ".bin";
        std::vector<std::chrono::steady_clock::time_point> times;
        server.Handle(path, FailingFirst(c.failures, c.status, c.retryAfter, "payload", &times));
        list.Clear();
        DownloadJob job = Job(server.Url(path));
        job.choices.retries = c.retries;
        RunDownloadJob(job);
        ASSERT_EQ(list.RowCount(), 1) << path;
        EXPECT_EQ(Outcome(0), c.outcome) << path;
        EXPECT_EQ(server.Requests(path), c.requests) << path;
        if (std::string(c.outcome) == "done") {
            EXPECT_EQ(ReadFile(folder.Path(path.substr(1))), "payload");
        }
        // The server's Retry-After is honoured, however short the job's own wait.
        if (*c.retryAfter != '\0') {
            EXPECT_GE(times.back() - times.front(), std::chrono::milliseconds(1900)) << path;
        }
    }
}

// A file of 300,000 bytes with the ETag etag that, asked for whole, sends cut bytes without
// a length and breaks off when cut is short of the whole; and sends the rest for a Range with
// a matching If-Range. ranges notes what each
// request asked for.
struct ResumableFile {
    std::string body = std::string(200000, 'a') + std::string(100000, 'b');
    std::string etag = "\"v1\"";
    size_t cut = 150000; // enough to be worth keeping
    std::mutex mutex;
    std::vector<std::string> ranges;

    TestServer::Handler Handler() {
        return [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            const std::string range = request.get_header_value("Range");
            ranges.push_back(range + " " + request.get_header_value("If-Range"));
            response.set_header("ETag", etag);
            if (!range.empty() && request.get_header_value("If-Range") == etag) {
                response.set_content(body, "application/octet-stream"); // sliced to the range
                return;
            }
            // Sent in chunks, so that the test server cannot cut the answer to the Range.
            const std::string sent = body.substr(0, cut);
            const bool whole = cut >= body.size();
            response.status = 200;
            response.set_chunked_content_provider("application/octet-stream",
                                                  [sent, whole](size_t, httplib::DataSink& sink) {
                                                      sink.write(sent.data(), sent.size());
                                                      if (whole)
                                                          sink.done();
                                                      return whole; // else the connection ends
                                                  });
        };
    }
};

TEST_F(DownloadTest, ACutShortTransferResumesFromItsPart) {
    ResumableFile file;
    server.Handle("/big.bin", file.Handler());
    DownloadJob job = Job(server.Url("/big.bin"));
    job.choices.retries = 0;
    RunDownloadJob(job);
    EXPECT_EQ(Outcome(0), "failed: Cut short after 150,000 bytes");
    // The part stays hidden, with its side file; nothing has the final name.
    const std::vector<std::string> names = FolderNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[0].starts_with(kPartFilePrefix));

    // The next job asks for the rest of the same file, and the file is whole.
    file.cut = file.body.size();
    list.Clear();
    RunDownloadJob(job);
    EXPECT_EQ(Outcome(0), "done");
    EXPECT_EQ(file.ranges.back(), "bytes=150000- \"v1\"");
    EXPECT_EQ(ReadFile(folder.Path("big.bin")), file.body);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"big.bin"});
}

TEST_F(DownloadTest, TriesOfOneJobResumeAndAChangedFileStartsOver) {
    ResumableFile file;
    server.Handle("/big.bin", file.Handler());
    // Within one job, the second try asks for the rest.
    Run("/big.bin");
    EXPECT_EQ(Outcome(0), "done");
    ASSERT_EQ(file.ranges.size(), 2u);
    EXPECT_EQ(file.ranges[1], "bytes=150000- \"v1\"");
    EXPECT_EQ(ReadFile(folder.Path("big.bin")), file.body);

    // A part of an older version: the If-Range no longer holds, and the whole new file comes.
    std::filesystem::remove(folder.Path("big.bin"));
    DownloadJob job = Job(server.Url("/big.bin"));
    job.choices.retries = 0;
    list.Clear();
    RunDownloadJob(job); // leaves 150,000 bytes of "v1"
    file.etag = "\"v2\"";
    file.body = std::string(300000, 'c');
    file.cut = file.body.size();
    list.Clear();
    RunDownloadJob(job);
    EXPECT_EQ(Outcome(0), "done");
    EXPECT_EQ(file.ranges.back(), "bytes=150000- \"v1\"");
    EXPECT_TRUE(ReadFile(folder.Path("big.bin")) == file.body)
        << ReadFile(folder.Path("big.bin")).size();
}

// A server that ignores If-Range and answers a Range with the rest of whatever version it
// has now, naming that version by its ETag or, when it gives none, its Last-Modified date.
TEST_F(DownloadTest, TheRestOfAnotherVersionStartsTheFileOver) {
    for (const bool byDate : {false, true}) {
        SCOPED_TRACE(byDate ? "Last-Modified" : "ETag");
        std::string body = std::string(200000, 'a');
        std::string version = byDate ? "Mon, 02 Mar 2026 10:00:00 GMT" : "\"v1\"";
        size_t cut = 150000;
        std::vector<std::string> ranges;
        std::mutex mutex;
        const std::string path = byDate ? "/dated.bin" : "/tagged.bin";
        server.Handle(path, [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            ranges.push_back(request.get_header_value("Range"));
            response.set_header(byDate ? "Last-Modified" : "ETag", version);
            const std::string sent = body.substr(0, cut);
            if (!ranges.back().empty() || cut >= body.size()) {
                response.set_content(body, "application/octet-stream"); // a Range is served
                return;
            }
            response.set_chunked_content_provider( // then the connection breaks off
                "application/octet-stream", [sent](size_t, httplib::DataSink& sink) {
                    sink.write(sent.data(), sent.size());
                    return false;
                });
        });
        DownloadJob job = Job(server.Url(path));
        job.choices.retries = 0;
        list.Clear();
        RunDownloadJob(job); // keeps 150,000 bytes of the first version
        ASSERT_EQ(Outcome(0), "failed: Cut short after 150,000 bytes");
        {
            std::lock_guard lock(mutex);
            body = std::string(200000, 'z');
            version = byDate ? "Tue, 03 Mar 2026 10:00:00 GMT" : "\"v2\"";
            cut = body.size();
        }
        list.Clear();
        RunDownloadJob(job);
        EXPECT_EQ(Outcome(0), "done");
        // The rest was asked for, then, without another try being counted, the whole file.
        EXPECT_EQ(ranges, (std::vector<std::string>{"", "bytes=150000-", ""}));
        EXPECT_TRUE(ReadFile(folder.Path(path.substr(1))) == body) << "not the new version alone";
    }
}

// Held to a rate, a transfer takes at least as long as its bytes need at that rate, whatever
// the server could send: the bound leaves out the last piece read, and a slow machine only
// makes the transfer longer.
TEST_F(DownloadTest, ALimitedTransferKeepsToItsRate) {
    const size_t length = 200 * 1024;
    server.Serve("/limited.bin", std::string(length, 'r'));
    DownloadJob job = Job(server.Url("/limited.bin"));
    job.choices.limitRate = *ParseLimitRate("100K");
    const auto start = std::chrono::steady_clock::now();
    RunDownloadJob(job);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(Outcome(0), "done");
    EXPECT_EQ(ReadFile(folder.Path("limited.bin")).size(), length);
    // 200 KB at 100 KB/s: 2 s, less the last piece, at most a quarter of a second's bytes.
    EXPECT_GE(took, std::chrono::milliseconds(1700));
}

TEST_F(DownloadTest, ParallelTransfersKeepTheRowsInTheOrderOfTheSeries) {
    std::atomic<int> inFlight{0}, most{0};
    server.Handle(
        "/p/",
        [&](const httplib::Request& request, httplib::Response& response) {
            const int now = ++inFlight;
            for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            // The first file is slow: the others finish while it is under way.
            const bool slow = request.path == "/p/1.bin";
            std::this_thread::sleep_for(std::chrono::milliseconds(slow ? 800 : 100));
            --inFlight;
            response.set_content(request.path, "text/plain");
        },
        true);
    DownloadJob job = Job(server.Url("/p/<1..8>.bin"));
    job.choices.parallel = 4;
    RunDownloadJob(job);
    ASSERT_EQ(list.RowCount(), 8);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(Cell(row, 0), std::to_string(row + 1) + ".bin");
        EXPECT_EQ(Outcome(row), "done");
    }
    EXPECT_EQ(most, 4);
    EXPECT_EQ(progress.filesDone, 8);
}

TEST_F(DownloadTest, RequestOptionsAndNetrcLoginsAreSent) {
    httplib::Headers seen;
    server.Handle("/who.bin", [&](const httplib::Request& request, httplib::Response& response) {
        seen = request.headers;
        response.set_content("me", "text/plain");
    });
    const testing::TempTree home;
    testing::WriteFile(home.Path(".netrc"), "machine 127.0.0.1 login ann password s3cret\n");
    testing::WriteFile(home.Path("cookies.txt"),
                       "# Netscape HTTP Cookie File\n127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\tabc\n");
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", home.Root().c_str(), 1);
    DownloadJob job = Job(server.Url("/who.bin"));
    job.choices.userAgent = "Gallery/2.0";
    job.choices.headers = {"X-Token: 42", "Accept: image/*"};
    job.choices.referer = "http://127.0.0.1/gallery.html";
    job.choices.cookieFile = home.Path("cookies.txt");
    RunDownloadJob(job);
    setenv("HOME", oldHome.c_str(), 1);
    EXPECT_EQ(Outcome(0), "done");
    const auto header = [&](const char* name) {
        const auto found = seen.find(name);
        return found == seen.end() ? std::string() : found->second;
    };
    EXPECT_EQ(header("User-Agent"), "Gallery/2.0");
    EXPECT_EQ(header("X-Token"), "42");
    EXPECT_EQ(header("Accept"), "image/*");
    EXPECT_EQ(header("Referer"), "http://127.0.0.1/gallery.html");
    EXPECT_EQ(header("Cookie"), "sid=abc");
    EXPECT_EQ(header("Authorization"), "Basic YW5uOnMzY3JldA=="); // ann:s3cret
}

TEST_F(DownloadTest, WaitSpacesTheRequestsToOneHost) {
    std::vector<std::chrono::steady_clock::time_point> times;
    std::mutex mutex;
    server.Handle(
        "/w/",
        [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            times.push_back(std::chrono::steady_clock::now());
            response.set_content(request.path, "text/plain");
        },
        true);
    DownloadJob job = Job(server.Url("/w/<1..3>.bin"));
    job.choices.waitSeconds = 0.3;
    RunDownloadJob(job);
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(290));
}

TEST_F(DownloadTest, StopEndsEveryTransferAndNoPartHasAFinalName) {
    server.Handle(
        "/s/",
        [&](const httplib::Request& request, httplib::Response& response) {
            response.set_header("ETag", "\"s\"");
            response.set_content_provider(
                400000, "application/octet-stream",
                [&server = server](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset == 0)
                        sink.write(std::string(200000, 'x').data(), 200000);
                    else
                        server.Hold(std::chrono::seconds(30));
                    return offset == 0;
                });
            (void)request;
        },
        true);
    DownloadJob job = Job(server.Url("/s/<1..8>.bin"));
    job.choices.parallel = 8;
    std::thread worker([&] { RunDownloadJob(job); });
    ASSERT_TRUE(WaitFor([&] { return progress.received == 8 * 200000; }));
    running = false;
    worker.join();
    ASSERT_EQ(list.RowCount(), 8);
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(Outcome(row), "failed: Stopped before the transfer ended");
    // Every part is kept for a later job, under its hidden name only.
    for (const std::string& name : FolderNames())
        EXPECT_TRUE(name.starts_with(kPartFilePrefix)) << name;
    EXPECT_EQ(FolderNames().size(), 16u);
}

} // namespace
} // namespace sorvane
