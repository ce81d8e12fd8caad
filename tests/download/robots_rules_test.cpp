// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/robots_rules.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

constexpr const char* kAgent = "InetURL/1.0";

TEST(RobotsRules, DecideAsRfc9309Says) {
    struct Case {
        std::string_view text;
        const char* agent;
        const char* path;
        bool allowed;
    };
    const Case cases[] = {
        // No rules, or none for anyone.
        {"", kAgent, "/a", true},
        {"User-agent: *\nDisallow:", kAgent, "/a", true},
        {"User-agent: OtherBot\nDisallow: /", kAgent, "/a", true},
        // Rules match from the path's start.
        {"User-agent: *\nDisallow: /private", kAgent, "/private/a.jpg", false},
        {"User-agent: *\nDisallow: /private", kAgent, "/privateer", false},
        {"User-agent: *\nDisallow: /private", kAgent, "/public/private", true},
        {"User-agent: *\nDisallow: /", kAgent, "/", false},
        {"User-agent: *\nDisallow: /$", kAgent, "", false},
        // The group naming the product token, in any case and with any version, wins over "*".
        {"User-agent: *\nDisallow: /\n\nUser-agent: ineturl\nDisallow: /x", kAgent, "/a", true},
        {"User-agent: *\nDisallow: /\n\nUser-agent: ineturl\nDisallow: /x", kAgent, "/x/1", false},
        {"User-agent: INETURL/2.0\nDisallow: /v", kAgent, "/v", false},
        {"User-agent: ineturl\nDisallow: /v", "InetURL", "/v", false},
        {"User-agent: Inet\nDisallow: /", kAgent, "/a", true},
        {"User-agent: InetURLBot\nDisallow: /", kAgent, "/a", true},
        {"User-agent: ineturl\nDisallow:\nUser-agent: *\nDisallow: /", kAgent, "/a", true},
        {"User-agent: *\nDisallow: /", "", "/a", false},
        // Several User-agent lines make one group; a User-agent line after a rule starts the
        // next, and every group naming the token counts.
        {"User-agent: a\nUser-agent: InetURL\nDisallow: /g", kAgent, "/g", false},
        {"User-agent: a\n\nUser-agent: InetURL\n\nDisallow: /g", kAgent, "/g", false},
        {"User-agent: *\nDisallow: /s\nUser-agent: other\nDisallow: /o", kAgent, "/s", false},
        {"User-agent: *\nDisallow: /s\nUser-agent: other\nDisallow: /o", kAgent, "/o", true},
        {"User-agent: InetURL\nDisallow: /a\nUser-agent: b\nDisallow: /b\n"
         "User-agent: ineturl\nDisallow: /c",
         kAgent, "/c", false},
        {"User-agent: InetURL\nDisallow: /a\nUser-agent: b\nDisallow: /b\n"
         "User-agent: ineturl\nDisallow: /c",
         kAgent, "/a", false},
        {"User-agent: InetURL\nDisallow: /a\nUser-agent: b\nDisallow: /b\n"
         "User-agent: ineturl\nDisallow: /c",
         kAgent, "/b", true},
        {"Disallow: /\nUser-agent: *\nDisallow: /z", kAgent, "/a", true},
        // The longest match wins, Allow on a tie.
        {"User-agent: *\nDisallow: /a\nAllow: /a/b", kAgent, "/a/b/c", true},
        {"User-agent: *\nDisallow: /a\nAllow: /a/b", kAgent, "/a/c", false},
        {"User-agent: *\nAllow: /a\nDisallow: /a/b", kAgent, "/a/b", false},
        {"User-agent: *\nDisallow: /t\nAllow: /t", kAgent, "/t", true},
        {"User-agent: *\nAllow: /t\nDisallow: /t", kAgent, "/t", true},
        {"User-agent: *\nDisallow: /*.jpg\nAllow: /a/", kAgent, "/a/b.jpg", false},
        {"User-agent: *\nAllow: /*.jpg$\nDisallow: /", kAgent, "/a/b.jpg", true},
        // "*" is any text, a final "$" the end.
        {"User-agent: *\nDisallow: /*.jpg$", kAgent, "/a/b.jpg", false},
        {"User-agent: *\nDisallow: /*.jpg$", kAgent, "/a/b.jpg?x=1", true},
        {"User-agent: *\nDisallow: /*.jpg$", kAgent, "/a.jpgx", true},
        {"User-agent: *\nDisallow: /*/private/", kAgent, "/x/y/private/z", false},
        {"User-agent: *\nDisallow: /a*b*c", kAgent, "/axxbyyc", false},
        {"User-agent: *\nDisallow: /a*b*c", kAgent, "/axxcb", true},
        {"User-agent: *\nDisallow: /a*b*c$", kAgent, "/abcbc", false},
        {"User-agent: *\nDisallow: /a*bc$", kAgent, "/abc", false},
        {"User-agent: *\nDisallow: /a*bc$", kAgent, "/abcd", true},
        {"User-agent: *\nDisallow: /exact$", kAgent, "/exact", false},
        {"User-agent: *\nDisallow: /exact$", kAgent, "/exact/", true},
        {"User-agent: *\nDisallow: /*?", kAgent, "/a?x=1", false},
        {"User-agent: *\nDisallow: /*?", kAgent, "/a", true},
        {"User-agent: *\nDisallow: *", kAgent, "/a", false},
        {"User-agent: *\nDisallow: /a$b", kAgent, "/a$b/c", false},
        // Comments, line ends, white space, letter case of the keys, unknown lines.
        {"User-agent: * # all\nDisallow: /c # not /d\n# Disallow: /e", kAgent, "/c", false},
        {"User-agent: * # all\nDisallow: /c # not /d\n# Disallow: /e", kAgent, "/d", true},
        {"User-agent: * # all\nDisallow: /c # not /d\n# Disallow: /e", kAgent, "/e", true},
        {"User-agent: *\rDisallow: /r", kAgent, "/r", false},
        {"User-agent: *\r\nDisallow: /r\r\n", kAgent, "/r", false},
        {"User-agent: x\r\n\r\nUser-agent: *\rDisallow: /r\n", kAgent, "/r", false},
        {"  User-agent :  InetURL  \n\tDisallow :\t/w  ", kAgent, "/w", false},
        {"USER-AGENT: *\nDISALLOW: /K", kAgent, "/K", false},
        {"USER-AGENT: *\nDISALLOW: /K", kAgent, "/k", true},
        {"User-agent *\nDisallow /x\nUser-agent: *\nDisallow: /y", kAgent, "/x", true},
        {"User-agent *\nDisallow /x\nUser-agent: *\nDisallow: /y", kAgent, "/y", false},
        {"User-agent: *\nNoindex: /n\nSitemap: http://h/s.xml\nDisallow: /d", kAgent, "/n", true},
        {"User-agent: *\nNoindex: /n\nSitemap: http://h/s.xml\nDisallow: /d", kAgent, "/d", false},
        {"\xEF\xBB\xBFUser-agent: *\nDisallow: /b", kAgent, "/b", false},
        {"User-agent: *\nDisallow: private", kAgent, "/private", false},
        // The rules' own file is always allowed.
        {"User-agent: *\nDisallow: /", kAgent, "/robots.txt", true},
        // Escapes of unreserved characters and the case of hex digits do not matter; an escaped
        // "/" is no "/"; a rule in UTF-8 matches the escaped path.
        {"User-agent: *\nDisallow: /%7Ejoe", kAgent, "/~joe/a", false},
        {"User-agent: *\nDisallow: /~joe", kAgent, "/%7ejoe", false},
        {"User-agent: *\nDisallow: /a%2fb", kAgent, "/a%2Fb", false},
        {"User-agent: *\nDisallow: /a%2fb", kAgent, "/a/b", true},
        {"User-agent: *\nDisallow: /caf\xC3\xA9", kAgent, "/caf%C3%A9/x", false},
        {"User-agent: *\nDisallow: /caf%c3%a9", kAgent, "/caf%C3%A9", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RobotsRules::Parse(c.text, c.agent).Allows(c.path), c.allowed)
            << c.text << "\n agent " << c.agent << ", path " << c.path;
    }
}

TEST(RobotsRules, CrawlDelayOfTheChosenGroup) {
    struct Case {
        const char* text;
        double delay;
    };
    const Case cases[] = {
        {"", 0},
        {"User-agent: *\nCrawl-delay: 2.5", 2.5},
        {"User-agent: *\nCrawl-delay: 9\nUser-agent: InetURL\nCrawl-delay: 1", 1},
        {"User-agent: other\nCrawl-delay: 9", 0},
        {"User-agent: *\nCrawl-delay: soon", 0},
        {"User-agent: *\nCrawl-delay: -3", 0},
        {"User-agent: *\nCrawl-delay: 4\nCrawl-delay: 6", 4},
        // No longer than the longest wait a job takes: beyond it the crawl would stall, and
        // far beyond it the delay would not fit a clock's count.
        {"User-agent: *\nCrawl-delay: 100000", 86400},
        {"User-agent: *\nCrawl-delay: 1e300", 86400},
        // A Crawl-delay line ends the group's User-agent lines, as a rule does.
        {"User-agent: InetURL\nCrawl-delay: 3\nUser-agent: *\nDisallow: /", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RobotsRules::Parse(c.text, kAgent).CrawlDelay(), c.delay) << c.text;
    EXPECT_TRUE(RobotsRules::Parse("User-agent: InetURL\nCrawl-delay: 3\nUser-agent: *\n"
                                   "Disallow: /",
                                   kAgent)
                    .Allows("/a"));
    const RobotsRules none;
    EXPECT_EQ(none.CrawlDelay(), 0);
    EXPECT_TRUE(none.Allows("/a"));
}

TEST(RobotsRules, ReadsOnlyTheFirstLinesAndBytes) {
    std::string lines = "User-agent: *\n";
    for (size_t i = 2; i < RobotsRules::kMaxLines; ++i)
        lines += i % 2 != 0 ? "# comment\n" : "\n";
    lines += "Disallow: /in\nDisallow: /out\n"; // lines 10,000 and 10,001
    const RobotsRules byLines = RobotsRules::Parse(lines, kAgent);
    EXPECT_FALSE(byLines.Allows("/in"));
    EXPECT_TRUE(byLines.Allows("/out"));

    // A line cut by the byte limit is not read: "Disallow: /o" would disallow /ok.
    std::string bytes = "User-agent: *\nDisallow: /in\n";
    const std::string cut = "Disallow: /o";
    while (bytes.size() + 100 < RobotsRules::kMaxBytes - cut.size())
        bytes += "#" + std::string(98, 'x') + "\n";
    bytes += std::string(RobotsRules::kMaxBytes - cut.size() - bytes.size() - 1, '#') + "\n";
    ASSERT_EQ(bytes.size() + cut.size(), RobotsRules::kMaxBytes);
    bytes += cut + "ther\nDisallow: /later\n";
    const RobotsRules byBytes = RobotsRules::Parse(bytes, kAgent);
    EXPECT_FALSE(byBytes.Allows("/in"));
    EXPECT_TRUE(byBytes.Allows("/ok"));
    EXPECT_TRUE(byBytes.Allows("/other"));
    EXPECT_TRUE(byBytes.Allows("/later"));
}

TEST(RobotsRules, WildcardsTakeNoExponentialTime) {
    // A backtracking matcher would try every way of spreading the a's over the stars.
    std::string pattern = "/";
    for (int i = 0; i < 30; ++i)
        pattern += "*a";
    pattern += "*b";
    std::string text = "User-agent: *\n";
    for (int i = 0; i < 2000; ++i)
        text += "Disallow: " + pattern + "\n";
    const RobotsRules rules = RobotsRules::Parse(text, kAgent);
    EXPECT_TRUE(rules.Allows("/" + std::string(5000, 'a')));
    EXPECT_FALSE(rules.Allows("/" + std::string(5000, 'a') + "b"));
}

} // namespace
} // namespace sorvane
