// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The rules of one host's robots.txt that apply to a user agent, read as RFC 9309 reads them.
class RobotsRules {
public:
    // Everything allowed (no robots.txt, or one that could not be fetched).
    RobotsRules() = default;

    // text: the robots.txt body; userAgent: the User-Agent the client sends ("InetURL/1.0"):
    // its product token (before "/", case-insensitive) picks the group. The groups naming that
    // token are merged; without one, the "*" groups are; without those, nothing is disallowed.
    // Only the first kMaxBytes of the body and its first kMaxLines lines are read.
    static RobotsRules Parse(std::string_view text, std::string_view userAgent);

    // pathAndQuery: the part of an address from the path on ("/a/b.jpg?x=1"), percent-encoded
    // as sent. The longest matching rule decides, Allow on a tie; no match allows.
    bool Allows(std::string_view pathAndQuery) const;

    // Crawl-delay of the chosen group in seconds, at most a day (the longest --wait); 0 when
    // none.
    double CrawlDelay() const { return crawlDelay_; }

    static constexpr size_t kMaxBytes = 500 * 1024;
    static constexpr size_t kMaxLines = 10000;

private:
    struct Rule {
        std::string pattern; // normalised as paths are; "*" any text, a final "$" the end
        bool allow;
    };

    std::vector<Rule> rules_;
    double crawlDelay_ = 0;
};

} // namespace sorvane
