// SPDX-License-Identifier: GPL-3.0-or-later
// robots.txt as any host may serve it: input is "user agent\nbody", or the body alone when
// its first line is longer than a user agent would be.
#include "download/download_choices.h"
#include "download/robots_rules.h"
#include "fuzz_support.h"
#include "platform/text.h"

#include <vector>

using namespace sorvane;

namespace {

// The paths asked of the rules: a few of every site, and every line of the body that starts
// with "/", so that the rules meet paths made to match them.
std::vector<std::string_view> PathsToAsk(std::string_view body) {
    std::vector<std::string_view> paths = {"/", "/index.html", "/a/b.jpg?x=1", "/%41*$"};
    for (size_t start = 0; start < body.size() && paths.size() < 64;) {
        const size_t end = std::min(body.find('\n', start), body.size());
        if (body[start] == '/')
            paths.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const size_t newline = input.find('\n');
    const bool hasAgent = newline != std::string_view::npos && newline <= 40;
    const std::string_view agent = hasAgent ? input.substr(0, newline) : "InetURL/1.0";
    const std::string_view body = hasAgent ? input.substr(newline + 1) : input;

    const RobotsRules rules = RobotsRules::Parse(body, agent);
    FUZZ_PROMISE(rules.CrawlDelay() >= 0 && rules.CrawlDelay() <= kLongestWaitSeconds);
    // Only a Disallow line can keep a path from being fetched.
    const bool mayDisallow = ToLowerAscii(body).find("disallow") != std::string::npos;
    for (const std::string_view path : PathsToAsk(body)) {
        const bool allowed = rules.Allows(path);
        FUZZ_PROMISE(allowed || mayDisallow);
    }
    return 0;
}
