// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_headers.h"

#include <charconv>
#include <cstring>
#include <string>

namespace sorvane {
namespace {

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
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        text.front() == '-')
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::pair<std::string_view, std::string_view>>
SplitHeaderLine(std::string_view line) {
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
    if (!total || static_cast<uint64_t>(*total) <= *last)
        return std::nullopt;
    return ContentRange{*first, *total};
}

std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::time_t now) {
    value = Trimmed(value);
    if (const auto seconds = DecimalOf<int64_t>(value))
        return std::chrono::seconds(*seconds);
    // "Wed, 21 Oct 2015 07:28:00 GMT", the one date form servers are to send.
    std::tm date{};
    const std::string text(value);
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
    if (end == nullptr || *end != '\0')
        return std::nullopt;
    const std::time_t when = timegm(&date);
    return std::chrono::seconds(when > now ? when - now : 0);
}

} // namespace sorvane
