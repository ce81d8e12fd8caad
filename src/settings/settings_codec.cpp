// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_codec.h"

#include "platform/text.h"

#include <algorithm>
#include <climits>

namespace sorvane {
namespace {

// Turns texts into blank-free tokens for config.dat and finds them again by key. SettingTokens
// cuts the contents into one flat list, which LookupToken and HasKey search; a value is simply the
// token after its key, so it must neither vanish nor split. EncodeSettingText sees to spaces and
// empty texts, and KeepsWhole tries the whole round trip on a text. The limit counts encoded
// characters, three for a space: 83 spaces fit, 84 do not.
constexpr size_t kMaxTokenLength = 250;

} // namespace

std::string EncodeSettingText(std::string_view text) {
    std::string encoded = ReplaceAll(text, " ", ":_:");
    return encoded.empty() ? ":+:" : encoded;
}

std::string DecodeSettingText(std::string_view token) {
    // The order matters: " +:" is written as ":_:+:", and dropping ":+:" first would leave ":_"
    // instead of the text.
    return ReplaceAll(ReplaceAll(token, ":_:", " "), ":+:", "");
}

bool KeepsWhole(std::string_view text) {
    const std::string encoded = EncodeSettingText(text);
    const std::vector<std::string> tokens = SettingTokens(encoded);
    return tokens.size() == 1 && tokens[0] == encoded && DecodeSettingText(encoded) == text;
}

std::vector<std::string> SettingTokens(std::string_view contents) {
    std::vector<std::string> tokens;
    size_t pos = 0;
    while (pos < contents.size()) {
        while (pos < contents.size() && IsAsciiBlank(contents[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < contents.size() && !IsAsciiBlank(contents[pos]) &&
               pos - start < kMaxTokenLength)
            ++pos;
        if (pos > start)
            tokens.emplace_back(contents.substr(start, pos - start));
    }
    return tokens;
}

std::string LookupToken(const std::vector<std::string>& tokens, std::string_view key,
                        const std::string& defaultText) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == key)
            return i + 1 < tokens.size() ? tokens[i + 1] : defaultText;
    }
    return defaultText;
}

bool HasKey(const std::vector<std::string>& tokens, std::string_view key) {
    return std::find(tokens.begin(), tokens.end(), key) != tokens.end();
}

int LeadingInteger(std::string_view text) {
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        pos = 1;
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Capping at each digit keeps value from overflowing however long the number is. The cap
        // is one above INT_MAX so that "-2147483648" still reaches INT_MIN; without a minus sign
        // it comes down to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace sorvane
