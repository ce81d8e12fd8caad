// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/filter_words.h"

#include "platform/text.h"

namespace sorvane {
namespace {

// Splits a filter text into lowercase words and tests names against them. FilterWords takes one
// word at a time from the front of the remaining text, and NameFilter does this once, on
// construction, so that Selects only has to lowercase the name and search it.
constexpr int kMaxWords = 20;
constexpr int kMaxWordCharacters = 50;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first word of text: leading blanks skipped, then up to 50 characters, never cutting a
// UTF-8 sequence.
std::string_view FirstWord(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsAsciiBlank(text[start]))
        ++start;
    size_t end = start;
    for (int characters = 0; end < text.size() && !IsAsciiBlank(text[end]); ++characters) {
        if (characters == kMaxWordCharacters)
            break;
        // One byte is always taken, even a stray continuation byte, so the loop advances; at most
        // three continuation bytes follow it.
        const size_t characterStart = end++;
        while (end < text.size() && IsContinuationByte(text[end]) && end - characterStart < 4)
            ++end;
    }
    return text.substr(start, end - start);
}

} // namespace

std::vector<std::string> FilterWords(std::string_view filter) {
    std::string rest(filter);
    std::vector<std::string> words;
    while (words.size() < kMaxWords) {
        // Copied, because the view points into rest, which is replaced below.
        const std::string word(FirstWord(rest));
        if (word.empty())
            break;
        rest = ReplaceAll(rest, word, "");
        words.push_back(ToLowerUtf8(word));
    }
    return words;
}

NameFilter::NameFilter(std::string_view filter)
    : selectsAll_(filter.empty()), words_(FilterWords(filter)) {}

bool NameFilter::Selects(std::string_view name) const {
    if (selectsAll_)
        return true;
    // A filter of blanks only is not empty but has no words, so it selects nothing.
    if (words_.empty())
        return false;
    const std::string lowered = ToLowerUtf8(name);
    for (const auto& word : words_) {
        if (lowered.find(word) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace sorvane
