// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(TextCase, MapsWholeCharactersAndKeepsInvalidBytes) {
    struct Case {
        std::string text, lower, upper;
    };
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

TEST(TextReplace, ReplacesEveryOccurrenceLeftToRight) {
    EXPECT_EQ(ReplaceAll("a b  c", " ", ":_:"), "a:_:b:_::_:c");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "a", "x"), "");
}

} // namespace
} // namespace sorvane
