// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sorvane {

// The name and the value of a header line ("ETag: \"x\"\r\n"), both without surrounding
// blanks; absent for a status line, the empty line that ends the headers, or anything else.
std::optional<std::pair<std::string_view, std::string_view>> SplitHeaderLine(std::string_view line);

// The status code of a status line ("HTTP/1.1 503 Service Unavailable", "HTTP/2 200").
std::optional<long> StatusLineCode(std::string_view line);

// Where the bytes of a 206 answer stand in the whole file ("bytes 100-199/200").
struct ContentRange {
    uint64_t first = 0;
    int64_t total = -1; // -1: the server did not say ("bytes 100-199/*")
};
std::optional<ContentRange> ParseContentRange(std::string_view value);

// An HTTP date, "Wed, 21 Oct 2015 07:28:00 GMT" (the one form servers are to send), as
// seconds since the epoch.
std::optional<std::time_t> ParseHttpDate(std::string_view value);
// The same form of a time, whatever the process's locale.
std::string HttpDate(std::time_t seconds);

// How long a Retry-After value asks to wait: a number of seconds or an HTTP date, counted
// from now; a date in the past gives 0.
std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::time_t now);

} // namespace sorvane
