// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/checksums.h"
#include "download/download_fixture.h"
#include "download/file_digest.h"

#include <cstdio>
#include <random>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

const std::string kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::string kEmpty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// What sha256sum prints for the file: its digest alone.
std::string Sha256sum(const std::string& path) {
    std::string digest;
    if (FILE* pipe = popen(("sha256sum '" + path + "'").c_str(), "r")) {
        char text[65] = {};
        if (std::fread(text, 1, 64, pipe) == 64)
            digest = text;
        pclose(pipe);
    }
    return digest;
}

TEST(FileSha256, IsWhatSha256sumPrints) {
    TempTree tree;
    std::mt19937 random(7);
    std::string large(1024 * 1024 + 13, '\0');
    for (char& c : large)
        c = static_cast<char>(random());
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""}, {"abc", "abc"}, {"large", large}};
    for (const auto& [name, body] : files) {
        WriteFile(tree.Path(name), body);
        const std::string expected = Sha256sum(tree.Path(name));
        ASSERT_EQ(expected.size(), 64u) << "sha256sum is missing";
        EXPECT_EQ(FileSha256(tree.Path(name)), expected) << name;
    }
    EXPECT_EQ(FileSha256(tree.Path("abc")), kAbc);
    EXPECT_EQ(FileSha256(tree.Path("none")), std::nullopt);
}

TEST(ChecksumList, ReadsWhatSha256sumWrites) {
    std::string problem;
    const std::string upper = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
    const auto list =
        ParseChecksumList(kAbc + "  a.jpg\n" + kEmpty + " *./b c.bin\r\n\n# note\n" + "\\" + upper +
                              "  back\\\\slash\\nline\n" + kAbc + "  sub/d.png",
                          problem);
    ASSERT_TRUE(list) << problem;
    EXPECT_EQ(list->byName, (std::map<std::string, std::string>{{"a.jpg", kAbc},
                                                                {"b c.bin", kEmpty},
                                                                {"back\\slash\nline", kAbc},
                                                                {"sub/d.png", kAbc}}));
    // A file kept under the address's folders still finds its name.
    EXPECT_EQ(list->For("x/y/a.jpg"), kAbc);
    EXPECT_EQ(list->For("sub/d.png"), kAbc);
    EXPECT_EQ(list->For("d.png"), "");

    for (const std::string& wrong : {kAbc + " a.jpg", kAbc.substr(1) + "  a.jpg", kAbc + "  ",
                                     std::string("md5  a.jpg"), "\\" + kAbc + "  bad\\escape"}) {
        EXPECT_FALSE(ParseChecksumList("\n" + wrong + "\n", problem)) << wrong;
        EXPECT_EQ(problem, "line 2 is not a SHA-256 digest, two blanks and a file name");
    }

    EXPECT_EQ(ParseSha256Choice("sha256=" + upper), kAbc);
    EXPECT_EQ(ParseSha256Choice("SHA256=" + kAbc), kAbc);
    for (const std::string& wrong : {kAbc, "sha256=" + kAbc.substr(1), "md5=" + kAbc,
                                     "sha256=" + kAbc + "0", "sha256= " + kAbc.substr(1)})
        EXPECT_EQ(ParseSha256Choice(wrong), std::nullopt) << wrong;
}

// A series whose SHA256SUMS lies beside it: one file listed rightly, one wrongly, one not.
class ChecksumJobTest : public DownloadTest {
protected:
    ChecksumJobTest() {
        server.Serve("/c/1.txt", "abc");
        server.Serve("/c/2.txt", "not empty");
        server.Serve("/c/3.txt", "unlisted");
        server.Serve("/c/SHA256SUMS", kSums);
    }

    std::string RunChecked(const std::string& pattern, const std::string& checksums,
                           const std::string& sha256 = "") {
        DownloadJob job = Job(server.Url(pattern));
        job.choices.checksumList = checksums;
        job.choices.sha256 = sha256;
        job.overwrite = true;
        list.Clear();
        return RunDownloadJob(job);
    }

    const std::string kSums = kAbc + "  1.txt\n" + kEmpty + "  2.txt\n";
};

TEST_F(ChecksumJobTest, AFileWhoseDigestDiffersIsRedAndNotKept) {
    const std::string mismatch = "failed: Its SHA-256 is not the one expected; it was removed";
    // A file of that name stays as it was, Overwrite on and larger as the download is.
    WriteFile(folder.Path("2.txt"), "old");
    TempTree lists;
    WriteFile(lists.Path("SHA256SUMS"), kSums);
    for (const std::string& source : {server.Url("/c/SHA256SUMS"), lists.Path("SHA256SUMS")}) {
        SCOPED_TRACE(source);
        std::filesystem::remove(folder.Path("1.txt"));
        std::filesystem::remove(folder.Path("3.txt"));
        EXPECT_EQ(RunChecked("/c/<1..3>.txt", source), "");
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"1.txt", "2.txt (red)", "3.txt"}));
        EXPECT_EQ(Outcome(1), mismatch);
        EXPECT_EQ(ReadFile(folder.Path("2.txt")), "old");
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    }

    // The single address's own digest.
    std::filesystem::remove(folder.Path("1.txt"));
    RunChecked("/c/1.txt", "", kAbc);
    EXPECT_EQ(Outcome(0), "done");
    std::filesystem::remove(folder.Path("1.txt"));
    RunChecked("/c/1.txt", "", kEmpty);
    EXPECT_EQ(Outcome(0), mismatch);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("1.txt")));

    // A list that cannot be had or read: the job does not run.
    EXPECT_EQ(RunChecked("/c/1.txt", server.Url("/c/MISSING")), "Cannot fetch the checksum list " +
                                                                    server.Url("/c/MISSING") +
                                                                    ": HTTP 404 Not Found");
    EXPECT_EQ(RunChecked("/c/1.txt", server.Url("/c/3.txt")),
              "The checksum list " + server.Url("/c/3.txt") +
                  " cannot be read: line 1 is not a SHA-256 digest, two blanks and a file name");
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("1.txt")));
}

} // namespace
} // namespace sorvane
