// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_fixture.h"
#include "download/http_headers.h"

#include <httplib.h>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace sorvane {
namespace {

using testing::ReadFile;

// Tests the HTTP date conversion and a download series that asks the server only for files newer
// than the saved copies. The fixture's handler answers from the files map and notes the condition
// each request carried; RunSeries runs one job over the three addresses and returns its outcomes,
// leaving the notes for the test to compare. The download folder carries state between runs, as
// the time of a saved file becomes the condition of the next run. The test alters the map without
// the lock, so only between runs.
constexpr std::time_t k2020 = 1577836800; // 2020-01-01 00:00:00 UTC
constexpr std::time_t k2021 = 1609459200;

int64_t ModifiedTime(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) : -1;
}

TEST(HttpDate, ReadsAndWritesTheOneFormServersSend) {
    EXPECT_EQ(HttpDate(k2020), "Wed, 01 Jan 2020 00:00:00 GMT");
    EXPECT_EQ(ParseHttpDate("Wed, 01 Jan 2020 00:00:00 GMT"), k2020);
    EXPECT_EQ(ParseHttpDate(" Sun, 06 Nov 1994 08:49:37 GMT\r\n"), 784111777);
    // 3723 seconds are 01:02:03, so hour, minute and second differ and a swap of two would show.
    EXPECT_EQ(ParseHttpDate(HttpDate(k2021 + 3723)), k2021 + 3723);
    // "unJ" stands across the border of Jun and Jul in a run of month names, so a plain search in
    // such a run would accept it.
    for (const char* wrong : {"", "2020-01-01", "Wed, 01 Jab 2020 00:00:00 GMT",
                              "Wed, 01 Jan 2020 00:00:00 UTC", "Wed, 01 Jan 2020 00:00:00 GMT x",
                              "Wed, 01 unJ 2020 00:00:00 GMT", "Wed, 01 Jan 2020 00:00 GMT"})
        EXPECT_EQ(ParseHttpDate(wrong), std::nullopt) << wrong;
}

// Files /n/1.txt... with a body and a Last-Modified time, answered with 304 when the
// request's If-Modified-Since is not older, except by a file that ignores the header. Every
// request's If-Modified-Since is noted, "" where it had none.
class NewerOnlyTest : public DownloadTest {
protected:
    NewerOnlyTest() {
        files["/n/1.txt"] = {"one", k2020};
        files["/n/2.txt"] = {"two", k2020};
        // Sends its body even to a conditional request, so the skip expected for it cannot rest on
        // a 304.
        files["/n/3.txt"] = {"three", k2020, true};
        server.Handle(
            "/n/",
            [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(mutex);
                const std::string since = request.get_header_value("If-Modified-Since");
                conditions.push_back(since);
                const File& file = files.at(request.path);
                response.set_header("Last-Modified", HttpDate(file.modified));
                const auto asked = ParseHttpDate(since);
                // An equal time counts as unchanged: a copy stamped k2020 asks with k2020 and gets
                // 304. An empty condition parses to no date, so a first request gets the body.
                if (asked && *asked >= file.modified && !file.ignoresCondition) {
                    response.status = 304;
                    return;
                }
                response.set_content(file.body, "text/plain");
            },
            true);
    }

    std::vector<std::string> RunSeries(bool remoteTime) {
        {
            // The lock ends before the job starts, since the handler takes the same mutex and
            // could not answer while it is held here.
            std::lock_guard lock(mutex);
            conditions.clear();
        }
        DownloadJob job = Job(server.Url("/n/<1..3>.txt"));
        job.choices.newerOnly = true;
        job.choices.remoteTime = remoteTime;
        list.Clear();
        RunDownloadJob(job);
        std::vector<std::string> outcomes;
        // The suffix puts the light into the text, so an expected "done" also asserts a green row.
        for (int row = 0; row < list.RowCount(); ++row)
            outcomes.push_back(Outcome(row) + (Light(row) == StatusLight::Green ? "" : " (red)"));
        std::lock_guard lock(mutex);
        // Requests may arrive in any order; the outcomes above keep the order of the rows.
        std::sort(conditions.begin(), conditions.end());
        return outcomes;
    }

    struct File {
        std::string body;
        std::time_t modified;
        bool ignoresCondition = false;
    };
    std::mutex mutex;
    std::map<std::string, File> files;
    std::vector<std::string> conditions;
};

TEST_F(NewerOnlyTest, ASecondRunAsksOnlyWhetherEachFileChanged) {
    for (const bool remoteTime : {true, false}) {
        SCOPED_TRACE(remoteTime ? "remote time" : "time of saving");
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        // The round before left the body "2" and the time k2021 here.
        files["/n/2.txt"] = {"two", k2020};
        EXPECT_EQ(RunSeries(remoteTime), std::vector<std::string>(3, "done"));
        EXPECT_EQ(conditions, std::vector<std::string>(3, ""));
        // The server's Last-Modified time, or the time of saving.
        const int64_t saved = ModifiedTime(folder.Path("1.txt"));
        if (remoteTime) {
            EXPECT_EQ(saved, k2020);
        } else {
            EXPECT_GT(saved, k2020);
        }

        // Unchanged: only conditional requests, and the files stay as they are.
        const std::vector<std::string> unchanged(3, "skipped: Not changed on the server");
        EXPECT_EQ(RunSeries(remoteTime), unchanged);
        EXPECT_EQ(conditions, std::vector<std::string>(3, HttpDate(saved)));
        for (const char* name : {"1.txt", "2.txt", "3.txt"})
            EXPECT_EQ(ModifiedTime(folder.Path(name)), saved) << name;
        EXPECT_EQ(ReadFile(folder.Path("3.txt")), "three");

        // A file that changed on the server replaces the one in the folder, Overwrite off and
        // shorter as it is. Without the server's time, a change is one after the saving.
        const std::time_t changed = remoteTime ? k2021 : std::time(nullptr) + 86400;
        // The later time makes the handler's comparison fail, so 2.txt gets its body, one byte in
        // place of three.
        files["/n/2.txt"] = {"2", changed};
        EXPECT_EQ(RunSeries(remoteTime),
                  (std::vector<std::string>{unchanged[0], "done", unchanged[2]}));
        EXPECT_EQ(ReadFile(folder.Path("2.txt")), "2");
        if (remoteTime) {
            EXPECT_EQ(ModifiedTime(folder.Path("2.txt")), changed);
        }
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    }
}

} // namespace
} // namespace sorvane
