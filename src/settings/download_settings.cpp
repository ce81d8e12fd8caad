// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/download_settings.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "settings/settings_codec.h"

#include <algorithm>

namespace sorvane {

// Turns the Download settings between the form config.dat keeps and the form a job takes, and
// finds values that cannot be used or kept. JoinHeaderLines and SplitHeaderLines are a pair: the
// first packs header lines into one text and the second unpacks them for DownloadChoicesFrom. They
// agree only on lines that HeaderLinesProblem accepts. DownloadSettingsProblem reports bad values
// with a message, while DownloadChoicesFrom reports nothing and falls back to usable ones, so a
// caller who wants the user told must ask for the problem first.
std::string JoinHeaderLines(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += kHeaderLineSeparator;
        text += line;
    }
    return text;
}

std::vector<std::string> SplitHeaderLines(std::string_view text) {
    std::vector<std::string> lines;
    for (;;) {
        const size_t separator = text.find(kHeaderLineSeparator);
        // When no separator is left, substr takes the rest as the last line. Empty pieces are
        // dropped, so "A: 1 |  | B: 2" gives two lines.
        if (const std::string_view line = text.substr(0, separator); !line.empty())
            lines.emplace_back(line);
        // This must come before remove_prefix, since npos plus the separator's size would wrap
        // around to a small number. An empty text also leaves here, with no lines.
        if (separator == std::string_view::npos)
            return lines;
        text.remove_prefix(separator + kHeaderLineSeparator.size());
    }
}

std::string HeaderLinesProblem(std::span<const std::string> lines) {
    for (const std::string& line : lines) {
        // The form is checked before the separator, so a line with both faults is reported for its
        // form.
        if (!IsHeaderLine(line))
            return "An extra header is \"Name: value\" on a line of its own, not \"" + line + "\"";
        // Without " |" in a line, the first separator in the joined text is the one after it.
        if (line.find(" |") != std::string::npos)
            return "An extra header cannot hold a space before \"|\", which parts the headers "
                   "in config.dat: \"" +
                   line + "\"";
    }
    return {};
}

// Checks run in a fixed order and the first failure is returned, so a user with several bad values
// sees them one at a time. The extra headers are checked here only for their joined length and
// tabs; the form of each line is HeaderLinesProblem's task.
std::optional<SettingProblem> DownloadSettingsProblem(const Settings& settings) {
    const std::string& wait = settings.Download_Wait;
    // An empty text means the choice is not set and is no problem; the same holds for the rate,
    // the cookies and the checksums below.
    if (!wait.empty() && !ParseWaitSeconds(wait))
        return SettingProblem{"Download_Wait", "The wait between requests is a number of seconds "
                                               "from 0 to 86400, such as 0.5, not \"" +
                                                   wait + "\""};
    const std::string& rate = settings.Download_Limit_Rate;
    if (!rate.empty() && !ParseLimitRate(rate))
        return SettingProblem{"Download_Limit_Rate",
                              "The limit of each transfer is a rate in bytes per second such as "
                              "500K or 2M, not \"" +
                                  rate + "\""};
    // The pairs hold references into settings, so the lists are not copied.
    const std::pair<const char*, const std::string&> lists[] = {
        {"Download_Accept", settings.Download_Accept},
        {"Download_Reject", settings.Download_Reject}};
    for (const auto& [key, list] : lists) {
        // A list of blanks alone counts as not set, so it is trimmed before it is tested.
        if (!TrimBlanks(list).empty() && !ParseExtensionList(list))
            return SettingProblem{
                key, "Extensions are listed with commas, such as jpg,png, not \"" + list + "\""};
    }
    const std::string& cookies = settings.Download_Cookies;
    if (!cookies.empty() && !IsReadable(cookies))
        return SettingProblem{"Download_Cookies", "Cannot read the cookie file " + cookies};
    const std::string& checksums = settings.Download_Checksums;
    // A text with "://" is taken for an address and not looked up on disk; anything else must be a
    // file that can be read now.
    if (!checksums.empty() && checksums.find("://") == std::string::npos && !IsReadable(checksums))
        return SettingProblem{"Download_Checksums", "Cannot read the checksum list " + checksums};
    // A line break would end the header that carries the text and start another.
    if (!IsOneLine(settings.Download_User_Agent))
        return SettingProblem{"Download_User_Agent", "The user agent is one line of text, with no "
                                                     "line break in it"};
    if (!IsOneLine(settings.Download_Referer))
        return SettingProblem{"Download_Referer",
                              "The referer is one address on one line, with no line break in it"};
    const struct {
        const char* key;
        const std::string& text;
        const char* name;
    } texts[] = {
        {"Download_User_Agent", settings.Download_User_Agent, "The user agent"},
        {"Download_Headers", settings.Download_Headers, "The extra headers"},
        {"Download_Referer", settings.Download_Referer, "The referer"},
        {"Download_Cookies", settings.Download_Cookies, "The cookie file's path"},
        {"Download_Checksums", settings.Download_Checksums, "The checksum list's place"},
    };
    for (const auto& text : texts) {
        // The headers are measured as joined: by the count in the message, each " | " between two
        // lines uses 7 of the 250 characters, so "A: 1" and "B: 2" together take 6 + 7 + 6 = 19.
        if (!KeepsWhole(text.text))
            return SettingProblem{text.key, std::string(text.name) +
                                                " cannot be kept in config.dat: it may hold no "
                                                "tab and at most 250 characters, a space "
                                                "counting as three"};
    }
    return std::nullopt;
}

// Works on any settings, even those DownloadSettingsProblem refuses, because each value that fails
// to parse has a fallback: 0 for the wait and the rate, an empty list for the extensions.
DownloadChoices DownloadChoicesFrom(const Settings& settings) {
    // Numbers are pulled to the nearest end of their range: 500 retries become 100, and 0 parallel
    // transfers become 1. Every negative depth becomes -1. obeyRobots is the reverse of its
    // setting, so 0 there means true.
    return {
        .retries = std::clamp(settings.Download_Retries, 0, 100),
        .parallel = std::clamp(settings.Download_Parallel, 1, 64),
        .sameHost = settings.Download_Same_Host != 0,
        .maxDepth = settings.Download_Max_Depth < 0 ? -1 : settings.Download_Max_Depth,
        .noParent = settings.Download_No_Parent != 0,
        .obeyRobots = settings.Download_Ignore_Robots == 0,
        .waitSeconds = ParseWaitSeconds(settings.Download_Wait).value_or(0),
        .limitRate = ParseLimitRate(settings.Download_Limit_Rate).value_or(0),
        .mirror = settings.Download_Mirror != 0,
        .userAgent = settings.Download_User_Agent,
        .headers = SplitHeaderLines(settings.Download_Headers),
        .referer = settings.Download_Referer,
        .cookieFile = settings.Download_Cookies,
        .keep =
            {.accept =
                 ParseExtensionList(settings.Download_Accept).value_or(std::vector<std::string>{}),
             .reject =
                 ParseExtensionList(settings.Download_Reject).value_or(std::vector<std::string>{}),
             .keepPages = settings.Download_Keep_Pages != 0,
             .followPages = settings.Download_Follow_Pages != 0},
        .contentDisposition = settings.Download_Content_Disposition != 0,
        .newerOnly = settings.Download_Newer_Only != 0,
        .remoteTime = settings.Download_Remote_Time != 0,
        .checksumList = settings.Download_Checksums};
}

} // namespace sorvane
