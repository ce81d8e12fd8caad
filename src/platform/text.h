// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Letter case of UTF-8 text. Whole characters are mapped; bytes that do not form a valid
// UTF-8 sequence are copied unchanged, so names in other encodings survive intact.
std::string ToLowerUtf8(std::string_view text);
std::string ToUpperUtf8(std::string_view text);

// Title Case: every word's first letter upper (in title case, for the few letters that have
// one, such as "ǅ"), its other letters lower; digits belong to a word ("3rd"), an apostrophe
// does not end one ("Don't"). Sentence case: only the text's first letter upper, the rest lower.
// Unicode-aware as above; invalid bytes stay as they are.
std::string ToTitleCaseUtf8(std::string_view text);
std::string ToSentenceCaseUtf8(std::string_view text);

// The length of the UTF-8 character that starts at text[pos]; 0 where the bytes form none.
size_t Utf8CharLength(std::string_view text, size_t pos);

// The blanks of the C locale's isspace: they separate words and tokens.
inline bool IsAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// text without the blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// text with A to Z in lower case and every other byte as it is: for protocol words, which
// compare without regard to case in ASCII only.
std::string ToLowerAscii(std::string_view text);

// The value of a hexadecimal digit in either case; -1 for any other character.
int HexDigitValue(char c);

// printf's "%<width>.<decimals>f" in the "C" locale: "." as the decimal point whatever the
// process's locale, padded with spaces on the left to at least width characters.
std::string FixedPoint(double value, int decimals, int width = 0);

// text with every occurrence of from (not empty) replaced by to, scanning left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace sorvane
