// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/keep_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// What a Download job may do beyond the window's boxes. The defaults keep a job as it has
// always been, except that failed transfers are tried again and several run at once.
struct DownloadChoices {
    int retries = 3;  // further tries of a transfer that failed for a passing reason
    int parallel = 4; // transfers at once, also at most this many to one host
    // The crawl's reach: links to other hosts, how deep (-1: no limit), only below the start
    // address's folder, and what each host's robots.txt allows.
    bool sameHost = true;
    int maxDepth = -1;
    bool noParent = false;
    bool obeyRobots = true;
    double waitSeconds = 0;  // between two requests to one host
    int64_t limitRate = 0;   // bytes per second for each transfer; 0: no limit
    bool mirror = false;     // the address's folders become folders under the save folder
    std::string userAgent{}; // empty: the client's own
    std::vector<std::string> headers{}; // "Name: value"
    std::string referer{};
    std::string cookieFile{}; // cookies to send, in the Netscape format curl and wget read
    // The name of each address of a series, "#1", "#2"... standing for the value of its first,
    // second... field; empty: the name the address gives.
    std::string namePattern{};
    // Addresses fetched after the job's own, each with its fields, as typed.
    std::vector<std::string> listedAddresses{};
    KeepRules keep{}; // what a crawl keeps of what it reads
    // A file takes the name the server's Content-Disposition gives, when it can be saved.
    bool contentDisposition = false;
    // A file already in the folder is asked for only if it changed on the server since it was
    // saved, and then replaced whatever Overwrite says.
    bool newerOnly = false;
    bool remoteTime = false; // a saved file takes the server's Last-Modified time
    // The SHA-256 (lowercase hex) the file of the job's own address must have; empty: none.
    std::string sha256{};
    // A SHA256SUMS list, an address or a file, of the digests saved files must have; a file
    // whose digest differs is removed. Empty: none.
    std::string checksumList{};
};

// A rate a transfer can be held to, above 0: "100K", "1.5M", "2G" or a plain number of bytes
// per second, as curl and wget take a rate; absent for anything else.
std::optional<int64_t> ParseLimitRate(std::string_view text);

// The longest wait between two requests to one host: a day.
inline constexpr double kLongestWaitSeconds = 86400;
// A number of seconds to wait between requests, from 0 to kLongestWaitSeconds ("2", "0.5").
std::optional<double> ParseWaitSeconds(std::string_view text);

// A text that a request can carry as one header's value: it holds no line break that could
// end the header and start another.
bool IsOneLine(std::string_view text);

// A header line a request can carry as it stands: a name without blanks, a colon, and no line
// break that could start a header or a request of its own.
bool IsHeaderLine(std::string_view line);

} // namespace sorvane
