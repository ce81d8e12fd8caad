// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_fixture.h"
#include "download/part_file.h"

#include <csignal>
#include <httplib.h>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TestServer;
using testing::WriteFile;

// Answers with the request's path as the body, and notes the client's port.
TestServer::Handler EchoPath(std::set<int>* ports = nullptr, std::mutex* mutex = nullptr) {
    // The pointers are copied into the handler, so the set and the mutex must outlive every
    // request it answers.
    return [=](const httplib::Request& request, httplib::Response& response) {
        // The server calls handlers from its worker threads, so the insert is locked. A caller
        // that passes ports must pass mutex as well, because it is dereferenced unchecked here.
        if (ports != nullptr) {
            std::lock_guard lock(*mutex);
            ports->insert(request.remote_port);
        }
        // request.path comes without the query, so a request for "/page.php?id=7" is answered with
        // "/page.php".
        response.set_content(request.path, "text/plain");
    };
}

// A body of length bytes announced with its length, of which only sent arrive before the
// server ends the connection, or before it waits for the end of the test when hold is set.
TestServer::Handler Partial(TestServer& server, size_t length, size_t sent, bool hold) {
    // The server is captured by reference because the provider calls Hold() on it later, long
    // after this function has returned.
    return [&server, length, sent, hold](const httplib::Request&, httplib::Response& response) {
        const auto provider = [&server, sent, hold](size_t offset, httplib::DataSink& sink) {
            // Offset 0 marks the first call, so the bytes go out once even if the provider is
            // called again.
            if (offset == 0)
                sink.write(std::string(sent, 'x').data(), sent);
            if (hold)
                server.Hold(std::chrono::seconds(30));
            // Returning false makes the library give up the response and close the connection,
            // which the client sees as a body cut short.
            return false;
        };
        // A length of 0 selects a chunked body, where the client is told no size at all. The sized
        // form also passes a byte count, which the wrapper drops so that both forms share one
        // provider.
        if (length > 0)
            response.set_content_provider(
                length, "application/octet-stream",
                [provider](size_t offset, size_t, httplib::DataSink& sink) {
                    return provider(offset, sink);
                });
        else
            response.set_chunked_content_provider("application/octet-stream", provider);
    };
}

// Connections are told apart by the client's port: two that are open at the same time cannot share
// one, so the size of the set shows how far connections were reused.
TEST_F(DownloadTest, NumberedSeriesOneRequestEachOnOneConnection) {
    std::set<int> ports;
    std::mutex mutex;
    // With true the handler also answers for the paths below "/s/", so one handler serves the
    // whole series.
    server.Handle("/s/", EchoPath(&ports, &mutex), true);
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // The names pin the padding. -2 becomes "-02", with the minus ahead of the zeros; 98 stays two
    // digits although 101 has three; 001 keeps its zeros. A range that runs downwards, such as
    // 5..1, gives no address.
    const Case cases[] = {
        {"/s/p<-2..2>.jpg", {"p-02.jpg", "p-01.jpg", "p00.jpg", "p01.jpg", "p02.jpg"}},
        {"/s/<98..101>", {"98", "99", "100", "101"}},
        {"/s/q<001..003>.png", {"q001.png", "q002.png", "q003.png"}},
        {"/s/<5..1>.jpg", {}},
    };
    for (const Case& c : cases) {
        // Jobs append to the shared list and the handler adds to the shared set, so both are
        // emptied before each case; row numbers then start at 0 again.
        list.Clear();
        ports.clear();
        Run(c.pattern);
        // This must be an ASSERT, because the loop below reads a row for each expected name.
        ASSERT_EQ(list.RowCount(), static_cast<int>(c.names.size())) << c.pattern;
        // A job keeps its connections open from one transfer to the next: no more of them
        // than transfers run at once.
        EXPECT_LE(ports.size(), static_cast<size_t>(DownloadChoices{}.parallel)) << c.pattern;
        // The downward range must not even open a connection, and every other case must have
        // reached the server.
        EXPECT_EQ(ports.empty(), c.names.empty()) << c.pattern;
        for (size_t row = 0; row < c.names.size(); ++row) {
            const std::string& name = c.names[row];
            EXPECT_EQ(Cell(static_cast<int>(row), 0), name);
            EXPECT_EQ(Light(static_cast<int>(row)), StatusLight::Green) << name;
            // Each file holds the path the server was asked for, so its content serves as the key
            // for the request count: p-02.jpg holds "/s/p-02.jpg", which must have been requested
            // once.
            EXPECT_EQ(server.Requests(ReadFile(folder.Path(name))), 1) << name;
        }
    }
    EXPECT_EQ(server.LastUserAgent(), "InetURL/1.0");

    // A number field outside the file name gives every address the same name: the later
    // addresses are numbered, in the order of the series.
    list.Clear();
    Run("/s/<1..3>/same.jpg");
    ASSERT_EQ(list.RowCount(), 3);
    const char* numbered[] = {"same.jpg", "same (2).jpg", "same (3).jpg"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row, 0), numbered[row]);
        EXPECT_EQ(Light(row), StatusLight::Green);
        // The content tells which address went into which file: "same (2).jpg" must hold
        // "/s/2/same.jpg". Numbering by order of completion would fail here from time to time.
        EXPECT_EQ(ReadFile(folder.Path(numbered[row])),
                  "/s/" + std::to_string(row + 1) + "/same.jpg");
    }
}

TEST_F(DownloadTest, RowCellsShowTheSize) {
    // The sizes sit around the steps of the size column, which shows whole units of 1024 bytes
    // plus one: 0 and 1023 give 1, 1024 gives 2, and 1048576 gives 1024 + 1 = 1,025.
    const size_t sizes[] = {0, 1023, 1024, 1048576};
    for (int i = 0; i < 4; ++i)
        server.Serve("/k/" + std::to_string(i + 1) + ".bin", std::string(sizes[i], 'k'));
    server.Handle("/page.php", EchoPath());
    Run("/k/<1..4>.bin");
    // The second job adds to the same list, so the four numbered files are rows 0 to 3 and the
    // page is row 4.
    Run("/page.php?id=7");
    const char* kb[] = {"1", "1", "2", "1,025"};
    // The hidden sort keys are padded with zeros to one width, so that comparing them as text
    // gives the order of the numbers; "1,025" would otherwise sort before "2".
    const char* sortKeys[] = {"000000000000001", "000000000000001", "000000000000002",
                              "000000000001025"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Cell(row, 1), kb[row]);
        EXPECT_EQ(Cell(row, 7), sortKeys[row]);
    }
    // JobFolder() already ends with a separator, so the file name is appended directly.
    EXPECT_EQ(Cell(0, 5), folder.JobFolder() + "1.bin");
    EXPECT_EQ(Cell(0, 6), "1.bin");
    EXPECT_EQ(std::filesystem::file_size(folder.Path("4.bin")), 1048576u);
    // The query is no part of the name.
    EXPECT_EQ(Cell(4, 0), "page.php");
    EXPECT_EQ(Cell(4, 6), "page.php");
    EXPECT_EQ(ReadFile(folder.Path("page.php")), "/page.php");
    // The counters cover running transfers and must be back at zero once the jobs have returned.
    EXPECT_EQ(progress.received, 0);
    EXPECT_EQ(progress.expected, 0);
}

// Answers with status and a page of its own, which must not be saved.
TestServer::Handler ErrorPage(int status) {
    // The body is not empty, so a job that ignored the status would leave a file behind for
    // FolderNames() to find.
    return [status](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content("error page", "text/html");
    };
}

TEST_F(DownloadTest, FailedTransfersLeaveNothingAndSayWhy) {
    for (const int status : {401, 500, 503, 599})
        server.Handle("/e" + std::to_string(status), ErrorPage(status));
    // 1,204 of 3,000 announced bytes arrive and then the connection closes, so the length check
    // has both numbers to report.
    server.Handle("/short.bin", Partial(server, 3000, 1204, false));
    server.Handle("/moved.bin", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.Url("/data/target.bin"));
    });
    server.Serve("/data/target.bin", "target");
    server.Handle("/ftp.bin", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("ftp://127.0.0.1/target.bin");
    });
    server.Handle("/loop.bin", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/loop.bin");
    });
    struct Case {
        std::string address;
        const char* outcome;
    };
    // "(4 tries)" is the first request plus three retries. Reasons without it come from failures
    // that are final at the first answer: 401 and 404, the unusual 599, and both redirect
    // refusals. 599 has no standard phrase, so the number stands alone. The last case relies on
    // nothing listening on port 1.
    const Case cases[] = {
        {server.Url("/missing.jpg"), "failed: HTTP 404 Not Found"},
        {server.Url("/e401"), "failed: HTTP 401 Unauthorized"},
        // Passing failures are tried again; the reason names the last one and the tries.
        {server.Url("/e500"), "failed: HTTP 500 Internal Server Error (4 tries)"},
        {server.Url("/e503"), "failed: HTTP 503 Service Unavailable (4 tries)"},
        {server.Url("/e599"), "failed: HTTP 599"},
        {server.Url("/short.bin"), "failed: Cut short: 1,204 of 3,000 bytes (4 tries)"},
        {server.Url("/ftp.bin"), "failed: Redirected to an address that is not http or https"},
        {server.Url("/loop.bin"), "failed: Redirected more than 10 times"},
        {"http://127.0.0.1:1/closed.bin", "failed: Could not connect to the server (4 tries)"},
    };
    for (const Case& c : cases) {
        list.Clear();
        // Run() would put the test server's address in front, but the last case names another
        // port, so the full address goes to Job() directly.
        RunDownloadJob(Job(c.address));
        ASSERT_EQ(list.RowCount(), 1) << c.address;
        EXPECT_EQ(Light(0), StatusLight::Red) << c.address;
        EXPECT_EQ(Outcome(0), c.outcome) << c.address;
        // Column 5 holds the path of a saved file, so it stays empty for a failure.
        EXPECT_EQ(Cell(0, 5), "") << c.address;
    }
    EXPECT_EQ(server.Requests("/loop.bin"), 11); // the first request and ten redirects
    EXPECT_EQ(server.Requests("/e503"), 4);
    EXPECT_EQ(server.Requests("/e401"), 1);
    // The folder is checked after all the cases, so this also covers the bytes that the short
    // transfers had already received.
    EXPECT_TRUE(FolderNames().empty());

    list.Clear();
    Run("/moved.bin");
    EXPECT_EQ(Light(0), StatusLight::Green);
    EXPECT_EQ(Outcome(0), "done");
    // The file is named after the address that was asked for, not after the target of the
    // redirect.
    EXPECT_EQ(ReadFile(folder.Path("moved.bin")), "target");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"moved.bin"});
}

TEST_F(DownloadTest, OverwriteReplacesOnlyWithALargerCompleteFile) {
    server.Serve("/ten.bin", "0123456789");
    server.Handle("/unsized.bin", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider( // no length
            "application/octet-stream", [](size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                // done() closes the chunked body properly. The transfer is therefore complete and
                // lacks just an announced size, unlike one from Partial().
                sink.done();
                return true;
            });
    });
    server.Handle("/short.bin", Partial(server, 20, 10, false));
    server.Handle("/gone.bin", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
    });
    const std::string kept = "skipped: Already in the folder (Overwrite is off)";
    const std::string notLarger =
        "skipped: Already in the folder (the server's file is not larger)";
    struct Case {
        const char* path;
        const char* old; // the file already in the folder
        bool overwrite;
        bool replaced;
        int requests;
        std::string outcome;
    };
    // "old" has 3 bytes and the server's file 10, so it is replaced. "9876543210" has 10 as well,
    // and equal is not larger. Without an announced length nothing shows that the file is larger,
    // so the old one stays even though 10 bytes would come. With overwrite off the server is not
    // asked at all, hence 0 requests.
    const Case cases[] = {
        {"/ten.bin", "old", false, false, 0, kept},
        {"/ten.bin", "old", true, true, 1, "done"},
        {"/ten.bin", "9876543210", true, false, 1, notLarger},
        {"/unsized.bin", "old", true, false, 1, notLarger},
        {"/short.bin", "old", true, false, 1, "failed: Cut short: 10 of 20 bytes"},
        {"/gone.bin", "old", true, false, 1, "failed: HTTP 404 Not Found"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.path).substr(1);
        WriteFile(folder.Path(name), c.old);
        // The server counts over the whole test, and "/ten.bin" is used by three cases, so each
        // case compares the difference.
        const int requestsBefore = server.Requests(c.path);
        list.Clear();
        DownloadJob job = Job(server.Url(c.path));
        job.overwrite = c.overwrite;
        // Without retries a failure makes one request, and its reason carries no count of tries.
        job.choices.retries = 0;
        RunDownloadJob(job);
        EXPECT_EQ(server.Requests(c.path) - requestsBefore, c.requests) << c.path << c.old;
        // A skipped file is a red row too; green is kept for files that were saved.
        EXPECT_EQ(Light(0), c.replaced ? StatusLight::Green : StatusLight::Red) << c.path;
        EXPECT_EQ(Outcome(0), c.outcome) << c.path << c.old;
        EXPECT_EQ(ReadFile(folder.Path(name)), c.replaced ? "0123456789" : c.old) << c.path;
        // Once the old file is removed the folder must be empty, which shows that no temporary
        // file stayed and readies it for the next case.
        std::filesystem::remove(folder.Path(name));
        EXPECT_TRUE(FolderNames().empty()) << c.path;
    }
}

TEST_F(DownloadTest, AFailedWriteGivesTheSystemsReason) {
    server.Serve("/big.bin", std::string(100000, 'b'));
    // A file size limit makes the write fail as a full disk would, also for root.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Lowering the soft limit alone keeps the hard limit in place, so the old value can be
    // restored without special rights.
    small.rlim_cur = 1000;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. It must be ignored
    // before the limit is set; the write then returns EFBIG, the system's "File too large".
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Run("/big.bin");
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks: a failing ASSERT returns at once and would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(Outcome(0), "failed: File too large");
    EXPECT_TRUE(FolderNames().empty());
}

// Whoever may write to the save folder can put a link, or a second name of another file,
// where a transfer's hidden files go: nothing is written through it.
TEST_F(DownloadTest, HiddenFilesAreNeverWrittenThroughALink) {
    const std::string body(300000, 'b'); // large enough for a side file
    server.Handle("/big.bin", [&](const httplib::Request&, httplib::Response& response) {
        // An ETag lets the rest of a broken transfer be asked for later, so the transfer has a
        // reason to keep hidden files.
        response.set_header("ETag", "\"v1\"");
        response.set_content(body, "application/octet-stream");
    });
    // The hidden name follows from the address alone, so the test can plant an entry exactly where
    // the job will write. The address must be the one given to the job below.
    const std::string part = PartFile::NameFor(server.Url("/big.bin"));
    const testing::TempTree elsewhere;
    const std::string victim = elsewhere.Path("victim.txt");
    struct Case {
        std::string name; // of the planted entry in the save folder
        bool hardLink;
    };
    // The hidden data file is tried with both kinds of link, its ".address" side file with a
    // symbolic one. A hard link looks like an ordinary file, so refusing symbolic links would not
    // be enough to pass the third case.
    const Case cases[] = {{part, false}, {part + ".address", false}, {part, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.hardLink ? " (hard link)" : ""));
        WriteFile(victim, "keep me");
        // A hard link cannot cross file systems, so both temporary trees must lie on the same one.
        if (c.hardLink)
            ASSERT_EQ(link(victim.c_str(), folder.Path(c.name).c_str()), 0);
        else
            std::filesystem::create_symlink(victim, folder.Path(c.name));
        list.Clear();
        DownloadJob job = Job(server.Url("/big.bin"));
        job.choices.retries = 0;
        RunDownloadJob(job);
        EXPECT_EQ(Outcome(0), "failed: A link or other special file stands where the "
                              "transfer's hidden files go; nothing was written through it");
        EXPECT_TRUE(ReadFile(victim) == "keep me") << "the link's target was written";
        EXPECT_FALSE(std::filesystem::exists(folder.Path("big.bin")));
        // Removing an entry takes away the link and leaves victim.txt in its own tree, so the next
        // case can plant its link in an empty folder.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(DownloadTest, StopEndsAWaitingTransferAtOnce) {
    // One server that announces its length and one that does not; both then send nothing.
    server.Handle("/sized/", Partial(server, 100, 10, true), true);
    // Length 0 makes the handler send chunks, so no size is announced.
    server.Handle("/unsized/", Partial(server, 0, 10, true), true);
    for (const std::string path : {"/sized/", "/unsized/"}) {
        list.Clear();
        // The previous round left the flag false, so it must be set again before the thread
        // starts.
        running = true;
        // Run() returns only when the job has ended, so it needs its own thread while this one
        // watches the progress and stops it.
        std::thread job([&] { Run(path + "<1..3>.bin"); });
        // The three transfers run at once, and the progress counts them all.
        ASSERT_TRUE(WaitFor([&] { return progress.received == 30; })) << path;
        // Three transfers of 100 announced bytes make 300; chunked ones add nothing. The value can
        // be read here because the server still holds all three open.
        EXPECT_EQ(progress.expected, path == "/sized/" ? 300 : 0);
        running = false;
        job.join(); // the server holds on for 30 s; the job must not
        ASSERT_EQ(list.RowCount(), 3) << path;
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(Light(row), StatusLight::Red);
            EXPECT_EQ(Outcome(row), "failed: Stopped before the transfer ended") << path;
        }
        // Without an ETag or a date the rest cannot be asked for: nothing is kept.
        EXPECT_TRUE(FolderNames().empty()) << path;
    }
}

TEST_F(DownloadTest, StalledTransferFailsAndTheJobGoesOn) {
    server.Handle("/stall/", Partial(server, 100, 10, true), true);
    server.Serve("/next/2.bin", "next");
    DownloadJob job = Job(server.Url("/stall/<1..1>.bin"));
    // The limit is far below the 30 seconds for which the server holds the connection, so the
    // client must be the one to give up.
    job.http.stallLimit = std::chrono::milliseconds(300);
    job.choices.retries = 0;
    RunDownloadJob(job);
    // The second job gets its own settings from Job() and adds row 1 to the same list, which shows
    // that a stall leaves nothing behind that blocks later transfers.
    RunDownloadJob(Job(server.Url("/next/2.bin")));
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(Light(0), StatusLight::Red);
    EXPECT_EQ(Outcome(0), "failed: The server sent nothing for 300 milliseconds");
    EXPECT_EQ(Light(1), StatusLight::Green);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"2.bin"});
}

TEST_F(DownloadTest, NamesThatCannotBeSavedAreRedRows) {
    server.Handle("/", EchoPath(), true);
    // "/a/?" names no file: no row. Decoded, "%2F" and "%00" cannot be in a name.
    for (const char* path :
         {"/a/.", "/a/..", "/a/?", "/a/.sorvane-part-1-x", "/a/x%2Fy", "/a/n%00", "/a/ok?"})
        Run(path);
    // Seven addresses give six rows, since "/a/?" adds none. The first five are refused: the two
    // dot names, the prefix of the job's own hidden files, a decoded slash and a decoded zero
    // byte. "ok" loses its empty query and is saved.
    ASSERT_EQ(list.RowCount(), 6);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Light(row), StatusLight::Red) << Cell(row, 0);
        EXPECT_EQ(Outcome(row), "failed: Not a name a file can have here") << Cell(row, 0);
    }
    EXPECT_EQ(Light(5), StatusLight::Green);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"ok"});
    // The name is judged before the transfer starts, so a refused one costs no request.
    EXPECT_EQ(server.Requests("/a/."), 0);
}

TEST_F(DownloadTest, LeftoversOfEndedProcessesAreRemovedAtTheStart) {
    // The child yields a process number that was real and has just ended. It leaves through _exit,
    // so it runs none of the exit handlers and flushes none of the buffers copied from the test.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still occupies its number and could pass for a living
    // process.
    waitpid(child, nullptr, 0);
    const std::string ended = ".sorvane-part-" + std::to_string(child) + "-0a1b";
    const std::string mine = ".sorvane-part-" + std::to_string(getpid()) + "-0a1b";
    for (const std::string& name : {ended, mine, std::string(".sorvane-part-x"), std::string("k")})
        WriteFile(folder.Path(name), "left");
    // The range is empty, so the job transfers nothing and any change in the folder comes from the
    // cleaning at its start.
    Run("/none<5..1>");
    // The file of this living process stays, and so do the one without a process number and the
    // unrelated "k". The expected order is the sorted one: digits come before "x", and a dot
    // before "k".
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{mine, ".sorvane-part-x", "k"}));
}

TEST_F(DownloadTest, EmptyFileNameAddsNoRow) {
    // The number lies in the folder part, so all three addresses end in a slash and leave no file
    // name.
    Run("/dir<1..3>/");
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(DownloadTest, MissingSaveFolderIsMadeWithItsParents) {
    server.Serve("/a.bin", "a");
    DownloadJob job = Job(server.Url("/a.bin"));
    job.folder = folder.Path("new/deeper/");
    // An empty result means that the job had no reason to end early; failures of single files are
    // shown in their rows instead.
    EXPECT_EQ(RunDownloadJob(job), "");
    EXPECT_EQ(Outcome(0), "done");
    EXPECT_EQ(ReadFile(folder.Path("new/deeper/a.bin")), "a");
    // umask() can be read only by setting it, so it is set to 0 and put back straight away.
    const mode_t mask = umask(0);
    umask(mask);
    for (const char* made : {"new", "new/deeper"}) {
        const auto permissions = std::filesystem::status(folder.Path(made)).permissions();
        // With a mask of 022, for example, both folders must have 0755: the parent gets the same
        // rights as the last folder.
        EXPECT_EQ(static_cast<mode_t>(permissions), 0777 & ~mask) << made;
    }
}

TEST_F(DownloadTest, SaveFolderThatCannotBeMadeEndsTheJobWithItsReason) {
    WriteFile(folder.Path("file.txt"), "in the way");
    server.Serve("/a.bin", "a");
    // In the first case the file stands where a parent folder is needed, in the second where the
    // save folder itself should be. The message names the folder without its final slash.
    for (const std::string& save : {folder.Path("file.txt/sub"), folder.Path("file.txt")}) {
        DownloadJob job = Job(server.Url("/a.bin"));
        job.folder = save + "/";
        EXPECT_EQ(RunDownloadJob(job),
                  "Cannot create the folder " + save + ": A file stands where a folder is needed");
    }
    // Neither job got as far as its addresses: the folder is made first, and its failure leaves no
    // row and sends no request.
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(server.Requests("/a.bin"), 0);
}

// The fixture is not used because its Job() gives every job the server's certificate, while the
// first run here must go without.
TEST(DownloadHttps, TrustsOnlyTheGivenCertificate) {
    TestServer server(TestServer::Scheme::Https);
    server.Serve("/secure.bin", "secret");
    testing::TempTree folder;
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Download));
    DownloadProgress progress;
    ActivityLog log;
    std::atomic<bool> running{true};
    DownloadJob job{.list = list,
                    .progress = progress,
                    .log = log,
                    .running = running,
                    .folder = folder.JobFolder()};
    job.addressPattern = server.Url("/secure.bin");
    job.fileNamePattern = "secure.bin";
    RunDownloadJob(job); // the system's store does not know the certificate
    // The same job runs again with just this setting changed, so the certificate alone accounts
    // for the different outcome.
    job.http.caFile = server.CertificateFile();
    RunDownloadJob(job);
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Light(0), StatusLight::Red);
    // The reason carries no count of tries although retries are at their default: a certificate
    // that is not trusted is not tried again.
    EXPECT_EQ(list.CopyRows(0, 1).at(0).Reason(), "The server's certificate is not trusted");
    EXPECT_EQ(list.Light(1), StatusLight::Green);
    EXPECT_EQ(testing::ReadFile(folder.Path("secure.bin")), "secret");
}

} // namespace
} // namespace sorvane
