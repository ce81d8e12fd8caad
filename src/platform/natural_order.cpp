// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/natural_order.h"

#include "platform/text.h"

#include <algorithm>

namespace sorvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends the run of digits that starts text, and gives its length.
size_t AppendDigitRun(std::string& key, std::string_view text) {
    size_t end = 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    size_t first = 0;
    while (first < end && text[first] == '0')
        ++first;
    const size_t count = end - first;
    key += '0';
    if (count < 255) {
        key += static_cast<char>(count);
    } else { // far beyond any name, but a cell may hold such a run
        key += static_cast<char>(255);
        key += static_cast<char>(std::min<size_t>(count, 0xFFFF) >> 8);
        key += static_cast<char>(std::min<size_t>(count, 0xFFFF) & 0xFF);
    }
    key.append(text.substr(first, count));
    return end;
}

void AppendKeyOfLowered(std::string& key, std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (IsDigit(text[at])) {
            at += AppendDigitRun(key, text.substr(at));
            continue;
        }
        const char c = text[at++];
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

} // namespace

void AppendNaturalSortKey(std::string& key, std::string_view text) {
    // ASCII text, the usual name, is lowercased on the way; other text first as a whole.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        AppendKeyOfLowered(key, text);
    else
        AppendKeyOfLowered(key, ToLowerUtf8(text));
}

std::string NaturalSortKey(std::string_view text) {
    std::string key;
    AppendNaturalSortKey(key, text);
    return key;
}

} // namespace sorvane
