// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/content_disposition.h"
#include "download/download_fixture.h"

#include <httplib.h>
#include <set>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::WriteFile;

TEST(ServerFileName, TakesTheLastSegmentOfTheDecodedName) {
    const std::string longName(256, 'n');
    struct Case {
        std::string disposition;
        std::string name;
    } const cases[] = {
        {"attachment; filename=\"report.pdf\"", "report.pdf"},
        {"attachment; filename=plain.txt", "plain.txt"},
        {"inline; FILENAME = \"Upper.txt\" ; size=3", "Upper.txt"},
        {"attachment; filename=\"say \\\"hi\\\".txt\"", "say \"hi\".txt"},
        {"attachment; filename=\"a;b.txt\"", "a;b.txt"},
        // filename* is preferred, wherever it stands.
        {"attachment; filename=\"rates.txt\"; filename*=UTF-8''%E2%82%AC%20rates.txt",
         "\xE2\x82\xAC rates.txt"},
        {"attachment; filename*=utf-8'en'caf%C3%A9.txt; filename=cafe.txt", "caf\xC3\xA9.txt"},
        {"attachment; filename*=ISO-8859-1''%E9t%E9.txt", "\xC3\xA9t\xC3\xA9.txt"},
        // A charset it cannot read, or bytes that are not of the charset, leave filename.
        {"attachment; filename*=KOI8-R''%C1.txt; filename=koi.txt", "koi.txt"},
        {"attachment; filename*=UTF-8''%FF%FE.txt; filename=\"bytes.txt\"", "bytes.txt"},
        {"attachment; filename*=no-quotes.txt; filename=\"kept.txt\"", "kept.txt"},
        // Only the last segment: nothing reaches outside the folder.
        {"attachment; filename=\"../x\"", "x"},
        {"attachment; filename=\"/etc/passwd\"", "passwd"},
        {"attachment; filename=\"a\\\\b\"", "b"},
        {"attachment; filename=a\\b", "b"},
        {"attachment; filename*=UTF-8''..%2F..%2Fx", "x"},
        {"attachment; filename*=UTF-8''dir%5Cy", "y"},
        {"attachment; filename=\"dir/\"", ""},
        // None offered, or none that can be a name.
        {"attachment", ""},
        {"", ""},
        {"attachment; filename=\"\"", ""},
        {"attachment; filename", ""},
        {"attachment; filename=\"bell\x07.txt\"", ""},
        {"attachment; filename*=UTF-8''two%0Alines.txt", ""},
        {"attachment; filename*=UTF-8''del%7F.txt", ""},
        {"attachment; filename=" + longName, ""},
        {"attachment; filename=" + longName.substr(1), longName.substr(1)},
        // "." and ".." come back: the caller refuses them as it refuses them from an address.
        {"attachment; filename=..", ".."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerFileName(c.disposition), c.name) << c.disposition;
}

// Files at /cd/N answer with the Content-Disposition value of case N.
class ServerNamesTest : public DownloadTest {
protected:
    void Offer(const std::vector<std::string>& dispositions) {
        server.Handle(
            "/cd/",
            [dispositions](const httplib::Request& request, httplib::Response& response) {
                const size_t index = std::stoul(request.path.substr(4));
                if (!dispositions[index].empty())
                    response.set_header("Content-Disposition", dispositions[index]);
                response.set_content("body " + request.path.substr(4), "text/plain");
            },
            true);
    }

    void RunNamed(const std::string& pattern, bool overwrite = false) {
        DownloadJob job = Job(server.Url(pattern));
        job.choices.contentDisposition = true;
        job.overwrite = overwrite;
        list.Clear();
        RunDownloadJob(job);
    }
};

TEST_F(ServerNamesTest, AnUnsafeOrMissingNameLeavesTheAddresssName) {
    Offer({"attachment; filename=\"report.pdf\"", "attachment; filename=\"../up.txt\"",
           "attachment; filename=\"/etc/passwd\"", "attachment; filename=\"a\\\\b\"",
           "attachment; filename=\"\"", "attachment; filename=\".\"", "attachment; filename=\"..\"",
           "attachment; filename*=UTF-8''ctl%01.txt",
           "attachment; filename=" + std::string(300, 'n'),
           "attachment; filename=\".sorvane-part-1\"", "",
           "attachment; filename*=UTF-8''%E2%82%AC.txt"});
    RunNamed("/cd/<0..11>");
    const std::vector<std::string> rows = {"report.pdf", "up.txt", "passwd", "b",
                                           "4",          "5",      "6",      "7",
                                           "8",          "9",      "10",     "\xE2\x82\xAC.txt"};
    EXPECT_EQ(RowNames(), rows);
    for (size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(ReadFile(folder.Path(rows[index])), "body " + std::to_string(index)) << index;
        EXPECT_EQ(Cell(static_cast<int>(index), 6), rows[index]);
        EXPECT_EQ(Cell(static_cast<int>(index), 5), folder.JobFolder() + rows[index]);
    }
    std::vector<std::string> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(FolderNames(), sorted); // nothing beside them, nothing outside the folder
    EXPECT_FALSE(std::filesystem::exists(folder.Root() + "/../up.txt"));

    // Without the option, the address names every file.
    DownloadJob job = Job(server.Url("/cd/0"));
    std::filesystem::remove(folder.Path("0"));
    list.Clear();
    RunDownloadJob(job);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"0"});
}

TEST_F(ServerNamesTest, TheServersNameMeetsFilesAsTheAddresssNameDoes) {
    Offer({"attachment; filename=same.txt", "attachment; filename=same.txt",
           "attachment; filename=kept.txt"});
    WriteFile(folder.Path("kept.txt"), "mine");
    RunNamed("/cd/<0..2>");
    // Two addresses of one job that the server names alike: the answer that comes later (the
    // transfers run at once) is numbered, and neither file takes the other's place.
    const std::vector<std::string> rows = RowNames();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.begin() + 2),
              (std::set<std::string>{"same.txt", "same (2).txt"}));
    EXPECT_EQ(rows[2], "kept.txt (red)");
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(ReadFile(folder.Path(rows[row])), "body " + std::to_string(row));
    EXPECT_EQ(Outcome(2), "skipped: Already in the folder (Overwrite is off)");
    EXPECT_EQ(ReadFile(folder.Path("kept.txt")), "mine");

    // Overwrite replaces it only with a larger file, as ever.
    RunNamed("/cd/2", true);
    EXPECT_EQ(Outcome(0), "done");
    EXPECT_EQ(ReadFile(folder.Path("kept.txt")), "body 2");
    RunNamed("/cd/2", true);
    EXPECT_EQ(Outcome(0), "skipped: Already in the folder (the server's file is not larger)");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"kept.txt", "same (2).txt", "same.txt"}));
}

} // namespace
} // namespace sorvane
