// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_choices.h"

#include <charconv>
#include <cmath>

namespace sorvane {
namespace {

// A rate with an optional unit of 1024: "100K", "1.5M", "2G" or bytes.
std::optional<int64_t> ParseRate(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < 0)
        return std::nullopt;
    const std::string_view unit(end, static_cast<size_t>(text.data() + text.size() - end));
    double scale = 1;
    if (unit == "k" || unit == "K")
        scale = 1024;
    else if (unit == "m" || unit == "M")
        scale = 1024.0 * 1024;
    else if (unit == "g" || unit == "G")
        scale = 1024.0 * 1024 * 1024;
    else if (!unit.empty())
        return std::nullopt;
    const double rate = std::round(value * scale);
    if (!std::isfinite(rate) || rate > 1e15)
        return std::nullopt;
    return static_cast<int64_t>(rate);
}

} // namespace

std::optional<int64_t> ParseLimitRate(std::string_view text) {
    const std::optional<int64_t> rate = ParseRate(text);
    return rate && *rate > 0 ? rate : std::nullopt;
}

std::optional<double> ParseWaitSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    return colon != std::string_view::npos && colon > 0 && IsOneLine(line) &&
           line.substr(0, colon).find_first_of(" \t") == std::string_view::npos;
}

} // namespace sorvane
