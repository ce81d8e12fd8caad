// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_headers.h"

#include "platform/local_time.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace sorvane {
namespace {

// Reads the header lines libcurl hands over one by one, and writes dates for requests.
// Transfer::TakeHeader tries StatusLineCode first, then SplitHeaderLine, and passes some values on
// to ParseContentRange or ParseRetryAfter. Malformed text gives an absent result, not an
// exception. The views returned point into the caller's buffer, so they must be copied before it
// goes.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole text of decimal digits, within the type's range.
template <typename Number> std::optional<Number> DecimalOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a". The sign check matters for signed types, where from_chars would
    // accept "-5"; it comes after the empty test because front() needs a character.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        text.front() == '-')
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::pair<std::string_view, std::string_view>>
SplitHeaderLine(std::string_view line) {
    // Only the first colon divides the line, so a value may hold more of them, as the time in a
    // date does.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || line.starts_with("HTTP/"))
        return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (name.find_first_of(" \t") != std::string_view::npos)
        return std::nullopt;
    return std::pair{name, Trimmed(line.substr(colon + 1))};
}

std::optional<long> StatusLineCode(std::string_view line) {
    if (!line.starts_with("HTTP/"))
        return std::nullopt;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    // In "HTTP/1.1 503 Service Unavailable" the space is at 8, so the three characters from 9 are
    // read; substr shortens itself at the end of the line.
    return DecimalOf<long>(line.substr(space + 1, 3));
}

std::optional<ContentRange> ParseContentRange(std::string_view value) {
    value = Trimmed(value);
    if (!value.starts_with("bytes "))
        return std::nullopt;
    value.remove_prefix(6);
    const size_t dash = value.find('-');
    const size_t slash = value.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
        return std::nullopt;
    const auto first = DecimalOf<uint64_t>(Trimmed(value.substr(0, dash)));
    const auto last = DecimalOf<uint64_t>(Trimmed(value.substr(dash + 1, slash - dash - 1)));
    const std::string_view totalText = Trimmed(value.substr(slash + 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    if (totalText == "*")
        return ContentRange{*first, -1};
    const auto total = DecimalOf<int64_t>(totalText);
    // The last position counts from 0 and is inclusive: 100-199 fits a total of 200 but not one of
    // 199.
    if (!total || static_cast<uint64_t>(*total) <= *last)
        return std::nullopt;
    return ContentRange{*first, *total};
}

constexpr const char* kHttpDateFormat = "%a, %d %b %Y %H:%M:%S GMT";

// Read by hand: strptime's day and month names follow the locale the window runs in.
std::optional<std::time_t> ParseHttpDate(std::string_view value) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::string text(Trimmed(value));
    char weekday[4] = {}, month[4] = {}, zone[4] = {};
    std::tm date{};
    int length = 0;
    // %n is not among the 8 conversions counted; it records where the scan ended, so trailing text
    // is refused. Each %3 width leaves room for the terminator.
    if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3s%n", weekday,
                    &date.tm_mday, month, &date.tm_year, &date.tm_hour, &date.tm_min, &date.tm_sec,
                    zone, &length) != 8 ||
        static_cast<size_t>(length) != text.size() || std::string_view(zone) != "GMT")
        return std::nullopt;
    const size_t at = kMonths.find(month);
    // "Mar" is found at 6, giving month 2. "anF" is found at 1 and fails the division test; "Ja"
    // is found at 0 and fails the length test.
    if (at == std::string_view::npos || at % 3 != 0 || std::strlen(month) != 3)
        return std::nullopt;
    date.tm_mon = static_cast<int>(at / 3);
    date.tm_year -= 1900;
    // timegm takes the fields as UTC; mktime would apply the local time zone.
    return timegm(&date);
}

std::string HttpDate(std::time_t seconds) {
    std::tm date{};
    if (gmtime_r(&seconds, &date) == nullptr)
        return {};
    return FormatTimeC(date, kHttpDateFormat);
}

std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::time_t now) {
    value = Trimmed(value);
    if (const auto seconds = DecimalOf<int64_t>(value))
        return std::chrono::seconds(*seconds);
    const auto when = ParseHttpDate(value);
    if (!when)
        return std::nullopt;
    // Never below 0, because the session's transfers use a negative wait to mean that no
    // Retry-After came.
    return std::chrono::seconds(*when > now ? *when - now : 0);
}

} // namespace sorvane
