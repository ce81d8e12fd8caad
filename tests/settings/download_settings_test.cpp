// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/download_settings.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <tuple>

namespace sorvane {
namespace {

using testing::TempTree;

auto Fields(const DownloadChoices& c) {
    return std::tie(c.retries, c.parallel, c.sameHost, c.maxDepth, c.noParent, c.obeyRobots,
                    c.waitSeconds, c.limitRate, c.mirror, c.userAgent, c.headers, c.referer,
                    c.cookieFile, c.keep.accept, c.keep.reject, c.keep.keepPages,
                    c.keep.followPages, c.contentDisposition, c.newerOnly, c.remoteTime,
                    c.checksumList);
}

TEST(DownloadSettings, HeaderLinesComeBackFromTheirJoinedText) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"Accept-Language: de"},
        {"Accept-Language: de", "X-Token: a|b", "X-Pipe:|", "X-Spaces: a  b "},
        {"X-Empty:", "Cookie: a=1; b=2"},
    };
    for (const std::vector<std::string>& lines : cases) {
        const std::string joined = JoinHeaderLines(lines);
        EXPECT_EQ(SplitHeaderLines(joined), lines) << joined;
    }
    EXPECT_EQ(JoinHeaderLines(cases[2]),
              "Accept-Language: de | X-Token: a|b | X-Pipe:| | X-Spaces: a  b ");
    // A hand-edited value: empty pieces are no lines.
    EXPECT_EQ(SplitHeaderLines(" | A: 1 |  | B: 2 | "), (std::vector<std::string>{"A: 1", "B: 2"}));
}

TEST(DownloadSettings, HeaderLinesThatCannotBeSentOrKeptAreRefused) {
    const std::pair<std::string, bool> cases[] = {
        {"Accept: */*", true},
        {"X-Token:abc", true},
        {"X-Empty:", true},
        {"X-Pipe: a|b", true},
        {"no colon", false},
        {": no name", false},
        {"Two words: x", false},
        {"X-A: 1\r\nX-Evil: 2", false},
        {"X-A: 1\nGET / HTTP/1.1", false},
        {"X-A: a | b", false}, // would read back as two lines
        {"X-A: a |", false},
    };
    for (const auto& [line, good] : cases) {
        const std::string problem = HeaderLinesProblem(std::vector<std::string>{"A: 1", line});
        EXPECT_EQ(problem.empty(), good) << line << ": " << problem;
        if (!good) {
            EXPECT_NE(problem.find(line), std::string::npos) << problem;
        }
    }
}

TEST(DownloadSettings, BadValuesAreNamedByTheirKey) {
    TempTree tree;
    testing::WriteFile(tree.Path("cookies.txt"), "");
    struct Case {
        std::string Settings::*field;
        std::string value;
        const char* key; // nullptr: the value is good
    };
    const Case cases[] = {
        {&Settings::Download_Wait, "0.5", nullptr},
        {&Settings::Download_Wait, "86400", nullptr},
        {&Settings::Download_Wait, "half", "Download_Wait"},
        {&Settings::Download_Wait, "-1", "Download_Wait"},
        {&Settings::Download_Wait, "86401", "Download_Wait"},
        {&Settings::Download_Wait, "0,5", "Download_Wait"},
        {&Settings::Download_Limit_Rate, "500K", nullptr},
        {&Settings::Download_Limit_Rate, "1.5M", nullptr},
        {&Settings::Download_Limit_Rate, "500X", "Download_Limit_Rate"},
        {&Settings::Download_Limit_Rate, "0", "Download_Limit_Rate"},
        {&Settings::Download_Cookies, tree.Path("cookies.txt"), nullptr},
        {&Settings::Download_Cookies, tree.Path("missing.txt"), "Download_Cookies"},
        {&Settings::Download_User_Agent, "Mozilla/5.0 (X11; Linux x86_64)", nullptr},
        {&Settings::Download_User_Agent, std::string(251, 'a'), "Download_User_Agent"},
        // 85 spaces take 255 characters in the file.
        {&Settings::Download_Headers, "A:" + std::string(80, ' ') + "b", nullptr},
        {&Settings::Download_Headers, "A:" + std::string(85, ' ') + "b", "Download_Headers"},
        {&Settings::Download_Referer, "http://h/a\tb", "Download_Referer"},
        {&Settings::Download_Referer, "a:_:b", "Download_Referer"},
        {&Settings::Download_Accept, ".JPG, png", nullptr},
        {&Settings::Download_Accept, "  ", nullptr},
        {&Settings::Download_Accept, "*.jpg", "Download_Accept"},
        {&Settings::Download_Reject, "gif tif", "Download_Reject"},
        {&Settings::Download_Checksums, "https://h/SHA256SUMS", nullptr},
        {&Settings::Download_Checksums, "/no/such/SHA256SUMS", "Download_Checksums"},
    };
    EXPECT_EQ(DownloadSettingsProblem(Settings{}), std::nullopt);
    for (const Case& c : cases) {
        Settings settings;
        settings.*c.field = c.value;
        const std::optional<SettingProblem> problem = DownloadSettingsProblem(settings);
        if (c.key == nullptr) {
            EXPECT_EQ(problem, std::nullopt) << c.value << ": " << problem->message;
        } else {
            ASSERT_NE(problem, std::nullopt) << c.value;
            EXPECT_EQ(problem->key, c.key) << c.value;
            EXPECT_FALSE(problem->message.empty());
        }
    }
}

TEST(DownloadSettings, ChoicesComeFromTheSettings) {
    // An older config.dat's defaults post what sorvane-batch does without options.
    EXPECT_EQ(Fields(DownloadChoicesFrom(Settings{})), Fields(DownloadChoices{}));

    Settings settings;
    settings.Download_Retries = 0;
    settings.Download_Parallel = 16;
    settings.Download_Same_Host = 0;
    settings.Download_Max_Depth = 2;
    settings.Download_No_Parent = 1;
    settings.Download_Ignore_Robots = 1;
    settings.Download_Wait = "1.5";
    settings.Download_Limit_Rate = "2M";
    settings.Download_Mirror = 1;
    settings.Download_User_Agent = "Fetcher/2";
    settings.Download_Headers = "A: 1 | B: 2";
    settings.Download_Referer = "http://h/";
    settings.Download_Cookies = "/tmp/c.txt";
    settings.Download_Accept = "JPG,png";
    settings.Download_Reject = ".gif";
    settings.Download_Keep_Pages = 1;
    settings.Download_Follow_Pages = 1;
    settings.Download_Content_Disposition = 1;
    settings.Download_Newer_Only = 1;
    settings.Download_Remote_Time = 1;
    settings.Download_Checksums = "https://h/SHA256SUMS";
    const DownloadChoices expected{.retries = 0,
                                   .parallel = 16,
                                   .sameHost = false,
                                   .maxDepth = 2,
                                   .noParent = true,
                                   .obeyRobots = false,
                                   .waitSeconds = 1.5,
                                   .limitRate = 2 * 1024 * 1024,
                                   .mirror = true,
                                   .userAgent = "Fetcher/2",
                                   .headers = {"A: 1", "B: 2"},
                                   .referer = "http://h/",
                                   .cookieFile = "/tmp/c.txt",
                                   .keep = {.accept = {"jpg", "png"},
                                            .reject = {"gif"},
                                            .keepPages = true,
                                            .followPages = true},
                                   .contentDisposition = true,
                                   .newerOnly = true,
                                   .remoteTime = true,
                                   .checksumList = "https://h/SHA256SUMS"};
    EXPECT_EQ(Fields(DownloadChoicesFrom(settings)), Fields(expected));

    // A hand-edited config.dat: numbers out of range are brought into it, bad texts are none.
    settings.Download_Retries = 500;
    settings.Download_Parallel = 0;
    settings.Download_Max_Depth = -7;
    settings.Download_Wait = "soon";
    settings.Download_Limit_Rate = "fast";
    const DownloadChoices edited = DownloadChoicesFrom(settings);
    EXPECT_EQ(std::tie(edited.retries, edited.parallel, edited.maxDepth, edited.waitSeconds,
                       edited.limitRate),
              std::make_tuple(100, 1, -1, 0.0, int64_t{0}));
}

} // namespace
} // namespace sorvane
