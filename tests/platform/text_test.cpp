// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Runs the UTF-8 case mappings and the literal replacement over fixed inputs and compares whole
// byte strings. In the two case tests a table row goes through two functions, with one expected
// column for each, so a new case needs just one more row. Non-ASCII text is spelled as byte
// escapes, which keeps composed, decomposed and invalid forms distinct.
TEST(TextCase, MapsWholeCharactersAndKeepsInvalidBytes) {
    struct Case {
        std::string text, lower, upper;
    };
    // A literal is split after \xFF because a hex escape takes in all hex digits behind it: an
    // unsplit \xFFB would be one escape too large for a char.
    const Case cases[] = {
        {"Photo.JPG", "photo.jpg", "PHOTO.JPG"},
        {"\xC3\x84rger \xC3\xA9t\xC3\xA9", "\xC3\xA4rger \xC3\xA9t\xC3\xA9",
         "\xC3\x84RGER \xC3\x89T\xC3\x89"},                           // Ärger été
        {"\xCE\xA3\xCE\xB1", "\xCF\x83\xCE\xB1", "\xCE\xA3\xCE\x91"}, // Σα
        {"A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},                            // stray and cut bytes
        {"\xC0\xAF", "\xC0\xAF", "\xC0\xAF"}, // overlong "/" stays
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToLowerUtf8(c.text), c.lower) << c.text;
        EXPECT_EQ(ToUpperUtf8(c.text), c.upper) << c.text;
    }
}

TEST(TextCase, TitleAndSentenceCaseFindWordsBeyondAscii) {
    struct Case {
        const char* what;
        std::string text, title, sentence;
    };
    // A digit begins a word, so 3RD becomes 3rd and not 3Rd, yet 2023 does not use up the
    // sentence's capital, which goes to the T of TRIP. The digraph has a title form of its own,
    // U+01C5, so mapping first letters to upper case (U+01C4) would fail that row.
    const Case cases[] = {
        {"words split by blanks and marks", "the QUICK brown_fox-jumps",
         "The Quick Brown_Fox-Jumps", "The quick brown_fox-jumps"},
        {"accented first letters", "\xC3\xA9T\xC3\x89 \xC3\xA0 la plage", // éTÉ à la plage
         "\xC3\x89t\xC3\xA9 \xC3\x80 La Plage", "\xC3\x89t\xC3\xA9 \xC3\xA0 la plage"},
        {"a decomposed accent stays in its word", "e\xCC\x81LAN vital", // e + U+0301
         "E\xCC\x81lan Vital", "E\xCC\x81lan vital"},
        {"apostrophes and digits carry the word",
         "DON'T stop 3RD l\xE2\x80\x99"
         "ami",
         "Don't Stop 3rd L\xE2\x80\x99"
         "ami",
         "Don't stop 3rd l\xE2\x80\x99"
         "ami"},
        {"Greek, and a digraph in title case", "\xCF\x83\xCE\xB1 \xC7\x86ungla", // σα ǆungla
         "\xCE\xA3\xCE\xB1 \xC7\x85ungla", "\xCE\xA3\xCE\xB1 \xC7\x86ungla"},
        {"invalid bytes kept, inside a word",
         "ab\xFF"
         "cd EF",
         "Ab\xFF"
         "cd Ef",
         "Ab\xFF"
         "cd ef"},
        {"first letter after leading digits", "2023 TRIP", "2023 Trip", "2023 Trip"},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToTitleCaseUtf8(c.text), c.title) << c.what;
        EXPECT_EQ(ToSentenceCaseUtf8(c.text), c.sentence) << c.what;
    }
}

TEST(TextReplace, ReplacesEveryOccurrenceLeftToRight) {
    EXPECT_EQ(ReplaceAll("a b  c", " ", ":_:"), "a:_:b:_::_:c");
    // The search goes on behind a match: the first two letters become b and the third is left
    // over.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    // An empty search text could match at every position, so it has to leave the text alone.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "a", "x"), "");
}

} // namespace
} // namespace sorvane
