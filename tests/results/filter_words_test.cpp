// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/filter_words.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Splits filter texts into words and checks names against them. The first test compares the full
// list that FilterWords returns, order included, which pins down lower-casing, word limits and
// removal. The second asks NameFilter about one name per filter, which shows how such words
// select.
TEST(FilterWords, ReadsWordsAndRemovesEachFromTheRest) {
    std::string twentyOne;
    std::vector<std::string> twenty;
    for (char c = 'a'; c < 'a' + 21; ++c) {
        twentyOne += std::string(1, c) + "x ";
        // The letters run from a to u, 21 words in all, and the last, "ux", is not expected: a
        // filter gives at most twenty words.
        if (c < 'a' + 20)
            twenty.push_back(std::string(1, c) + "x");
    }
    const std::string sixty = std::string(50, 'A') + std::string(10, 'B');
    struct Case {
        std::string filter;
        std::vector<std::string> words;
    };
    // Once "htm" is taken it is removed from the rest, so "html" leaves "l"; in "jpg jpg" nothing
    // is left, and no empty word is listed.
    const Case cases[] = {
        {"htm html", {"htm", "l"}},
        {"jpg mpg txt", {"jpg", "mpg", "txt"}},
        {"  JPG\tPng\n", {"jpg", "png"}},
        {"   ", {}},
        {"", {}},
        {twentyOne, twenty},
        {sixty, {std::string(50, 'a'), std::string(10, 'b')}},
        {"jpg jpg", {"jpg"}},
        // 50 characters, not bytes: "é" is two bytes and is never cut in half.
        {std::string(49, 'x') + "\xC3\x89"
                                "y",
         {std::string(49, 'x') + "\xC3\xA9", "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterWords(c.filter), c.words) << c.filter;
}

TEST(FilterWords, SelectsNamesContainingAWordInAnyCase) {
    struct Case {
        std::string filter, name;
        bool selected;
    };
    // An empty filter selects all names, but blanks alone select none. "page.xml" passes by the
    // leftover "l" of "htm html".
    const Case cases[] = {
        {"", "anything", true},
        {"jpg", "photo.JPG", true},
        {"jpg", "jpg_notes.txt", true},
        {"jpg", "photo.png", false},
        {"htm html", "page.xml", true},
        {"   ", "photo.jpg", false},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFilter(c.filter).Selects(c.name), c.selected) << c.filter << " " << c.name;
}

} // namespace
} // namespace sorvane
