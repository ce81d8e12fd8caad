// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_choices.h"
#include "settings/settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// Download_Headers holds its lines joined by this, which config.dat holds as one token. A
// line with " |" in it cannot be told apart from the next, and HeaderLinesProblem refuses it.
inline constexpr std::string_view kHeaderLineSeparator = " | ";

std::string JoinHeaderLines(std::span<const std::string> lines);
// The lines joined in text, without the empty ones.
std::vector<std::string> SplitHeaderLines(std::string_view text);

// Why these header lines cannot be sent and kept, in words for the user: the first bad line;
// empty when every line is good.
std::string HeaderLinesProblem(std::span<const std::string> lines);

// A value that cannot be used or kept: its key in config.dat, and why in words for the user.
struct SettingProblem {
    std::string key;
    std::string message;
};

// The first of Download's other choices in settings that is bad: a wait or a rate that does
// not read, a cookie file that cannot be read, a text that config.dat cannot keep whole.
std::optional<SettingProblem> DownloadSettingsProblem(const Settings& settings);

// The choices that settings hold, as a job takes them. A number that a hand-edited config.dat
// put out of its range is brought into it, and a wait or a rate that does not read is none.
DownloadChoices DownloadChoicesFrom(const Settings& settings);

} // namespace sorvane
