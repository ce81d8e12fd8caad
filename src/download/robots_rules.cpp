// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/robots_rules.h"

#include "download/download_choices.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sorvane {
namespace {

// The product token of a User-Agent text or of a User-agent line: the text before the first
// "/" or blank ("InetURL/1.0" gives "ineturl"), lowercase.
std::string ProductToken(std::string_view text) {
    text = TrimBlanks(text);
    size_t end = 0;
    while (end < text.size() && text[end] != '/' && !IsAsciiBlank(text[end]))
        ++end;
    return ToLowerAscii(text.substr(0, end));
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEscape(std::string& out, unsigned char c) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Rules and paths are compared in one spelling: an escaped unreserved character is decoded,
// every other escape gets uppercase hex digits, and bytes outside ASCII are escaped (a rule
// may be written in UTF-8, the path is sent escaped).
std::string Normalised(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            const auto value = static_cast<unsigned char>(HexDigitValue(text[i + 1]) * 16 +
                                                          HexDigitValue(text[i + 2]));
            if (IsUnreserved(value))
                out += static_cast<char>(value);
            else
                AppendEscape(out, value);
            i += 2;
        } else if (c >= 0x80) {
            AppendEscape(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Whether path matches pattern from its start: "*" stands for any text, a final "$" for the
// end of the path. Each text between two "*" is taken at its first place after the text
// before it, which finds a match whenever there is one, in time bounded by the product of the
// two lengths.
bool Matches(std::string_view pattern, std::string_view path) {
    const bool anchored = pattern.ends_with('$');
    if (anchored)
        pattern.remove_suffix(1);
    size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return anchored ? path == pattern : path.starts_with(pattern);
    if (!path.starts_with(pattern.substr(0, star)))
        return false;
    size_t at = star;
    for (;;) {
        pattern.remove_prefix(star + 1);
        star = pattern.find('*');
        if (star == std::string_view::npos)
            break;
        const size_t found = path.find(pattern.substr(0, star), at);
        if (found == std::string_view::npos)
            return false;
        at = found + star;
    }
    if (anchored)
        return path.size() - at >= pattern.size() && path.ends_with(pattern);
    return path.find(pattern, at) != std::string_view::npos;
}

// The body as far as it is read: without a byte order mark, and cut after the last whole line
// within kMaxBytes.
std::string_view ReadPart(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (text.size() > RobotsRules::kMaxBytes) {
        text = text.substr(0, RobotsRules::kMaxBytes);
        const size_t lastEnd = text.find_last_of("\r\n");
        text = text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    }
    return text;
}

} // namespace

RobotsRules RobotsRules::Parse(std::string_view text, std::string_view userAgent) {
    const std::string token = ProductToken(userAgent);
    // The rules of the groups that name the token, and of those that name "*".
    RobotsRules named;
    RobotsRules any;
    bool tokenNamed = false;
    bool groupNamesToken = false;
    bool groupNamesAny = false;
    bool inGroup = false;       // a User-agent line has been read
    bool readingAgents = false; // the lines since the last rule are User-agent lines
    text = ReadPart(text);
    for (size_t lines = 0; !text.empty() && lines < kMaxLines; ++lines) {
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos)
            text = {};
        else
            text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
        line = line.substr(0, line.find('#'));
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string key = ToLowerAscii(TrimBlanks(line.substr(0, colon)));
        const std::string_view value = TrimBlanks(line.substr(colon + 1));
        if (key == "user-agent") {
            if (!readingAgents)
                groupNamesToken = groupNamesAny = false;
            readingAgents = inGroup = true;
            const std::string agent = ProductToken(value);
            if (agent == "*")
                groupNamesAny = true;
            else if (!agent.empty() && agent == token)
                groupNamesToken = tokenNamed = true;
            continue;
        }
        const bool allow = key == "allow";
        if (!allow && key != "disallow" && key != "crawl-delay")
            continue; // an unknown key, or a Sitemap line: not part of a group
        readingAgents = false;
        if (!inGroup)
            continue;
        for (RobotsRules* rules :
             {groupNamesToken ? &named : nullptr, groupNamesAny ? &any : nullptr}) {
            if (rules == nullptr)
                continue;
            if (key == "crawl-delay") {
                double seconds = 0;
                const auto [rest, error] =
                    std::from_chars(value.data(), value.data() + value.size(), seconds);
                if (error == std::errc() && rest == value.data() + value.size() &&
                    std::isfinite(seconds) && seconds > 0 && rules->crawlDelay_ == 0)
                    rules->crawlDelay_ = std::min(seconds, kLongestWaitSeconds);
            } else if (!value.empty()) {
                // A rule without its leading "/" is read as though it had one.
                const bool rooted = value.starts_with('/') || value.starts_with('*');
                rules->rules_.push_back(
                    {Normalised(rooted ? std::string(value) : "/" + std::string(value)), allow});
            }
        }
    }
    return tokenNamed ? named : any;
}

bool RobotsRules::Allows(std::string_view pathAndQuery) const {
    const std::string path = Normalised(pathAndQuery.empty() ? "/" : pathAndQuery);
    if (path == "/robots.txt")
        return true; // RFC 9309: the rules' own file is always allowed
    size_t longest = 0;
    bool allowed = true;
    bool matched = false;
    for (const Rule& rule : rules_) {
        if (!Matches(rule.pattern, path))
            continue;
        const size_t length = rule.pattern.size();
        if (!matched || length > longest || (length == longest && rule.allow)) {
            longest = length;
            allowed = rule.allow;
            matched = true;
        }
    }
    return allowed;
}

} // namespace sorvane
