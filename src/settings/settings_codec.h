// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// A text value must stay one token in config.dat: spaces are written as ":_:" and an empty
// text as ":+:". Decoding turns ":_:" back into spaces and then drops every ":+:".
std::string EncodeSettingText(std::string_view text);
std::string DecodeSettingText(std::string_view token);

// Whether text reads back from config.dat as it is: it holds no blank but spaces, no ":_:" or
// ":+:" of its own, and its encoding is one token of at most 250 characters.
bool KeepsWhole(std::string_view text);

// Runs of non-blank characters, each cut into pieces of at most 250 characters.
std::vector<std::string> SettingTokens(std::string_view contents);

// The token after the first token equal to key, or defaultText when key is missing or is the
// last token.
std::string LookupToken(const std::vector<std::string>& tokens, std::string_view key,
                        const std::string& defaultText);

// Whether a token equals key.
bool HasKey(const std::vector<std::string>& tokens, std::string_view key);

// The leading decimal integer (optional sign, digits), 0 when there is none; values beyond
// 32 bits saturate.
int LeadingInteger(std::string_view text);

} // namespace sorvane
