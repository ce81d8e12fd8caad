// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_choices.h"

#include "platform/byte_amount.h"

#include <charconv>
#include <cmath>

namespace sorvane {

std::optional<int64_t> ParseLimitRate(std::string_view text) {
    const std::optional<int64_t> rate = ParseByteAmount(text);
    // A rate of 0 is refused because limitRate uses 0 for "no limit": a typed "0" must not lift
    // the limit.
    return rate && *rate > 0 ? rate : std::nullopt;
}

std::optional<double> ParseWaitSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "2s" yields 2 with end at the "s"
    // and is refused here. It also reads "nan", which would pass both range comparisons; isfinite
    // stops it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < 0 || value > kLongestWaitSeconds)
        return std::nullopt;
    return value;
}

bool IsOneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

bool IsHeaderLine(std::string_view line) {
    const size_t colon = line.find(':');
    // Blanks matter only before the colon: "Accept: a b" passes, "My Name: x" and ":x" do not.
    return colon != std::string_view::npos && colon > 0 && IsOneLine(line) &&
           line.substr(0, colon).find_first_of(" \t") == std::string_view::npos;
}

} // namespace sorvane
