// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/byte_amount.h"

#include <charconv>
#include <cmath>

namespace sorvane {

// Reads the leading number with from_chars and takes everything after it as the unit, which has to
// match in full: "1.5K" leaves "K" and gives 1536, while "10KB" and "10 K" are refused.
std::optional<int64_t> ParseByteAmount(std::string_view text) {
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
    const double amount = std::round(value * scale);
    // from_chars also reads "inf" and "nan", which must be stopped before the cast to an integer.
    if (!std::isfinite(amount) || amount > 1e15)
        return std::nullopt;
    return static_cast<int64_t>(amount);
}

} // namespace sorvane
