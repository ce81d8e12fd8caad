// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_codec.h"

#include <climits>
#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(SettingsCodec, EncodesSpacesAndEmptyTextsAndDecodesThem) {
    struct Case {
        std::string text, encoded, decoded;
    };
    const Case cases[] = {
        {"/home/me/My Photos/", "/home/me/My:_:Photos/", "/home/me/My Photos/"},
        {"", ":+:", ""},
        {"  ", ":_::_:", "  "},
        {"a:_:b", "a:_:b", "a b"}, // typed ":_:" reads back as a space
        {"a:+:b", "a:+:b", "ab"},  // typed ":+:" is lost
        {"tab\there", "tab\there", "tab\there"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeSettingText(c.text), c.encoded) << c.text;
        EXPECT_EQ(DecodeSettingText(c.encoded), c.decoded) << c.text;
    }
}

TEST(SettingsCodec, TokensAreBlankSeparatedRunsOfAtMost250Characters) {
    const std::string run(600, 'x');
    const auto tokens = SettingTokens("a\t\tb\r\n\r\n c " + run);
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[2], "c");
    EXPECT_EQ(tokens[3].size(), 250u);
    EXPECT_EQ(tokens[4].size(), 250u);
    EXPECT_EQ(tokens[5].size(), 100u);
}

TEST(SettingsCodec, LookupTakesTheTokenAfterTheFirstMatchingKey) {
    const std::vector<std::string> tokens{"Rename_Find", "Rename_Replace", "Rename_Replace", "x",
                                          "Last"};
    EXPECT_EQ(LookupToken(tokens, "Rename_Find", "d"), "Rename_Replace");
    // The key also matches in the place of another key's value.
    EXPECT_EQ(LookupToken(tokens, "Rename_Replace", "d"), "Rename_Replace");
    EXPECT_EQ(LookupToken(tokens, "rename_find", "d"), "d");
    EXPECT_EQ(LookupToken(tokens, "Missing", "d"), "d");
    EXPECT_EQ(LookupToken(tokens, "Last", "d"), "d");
}

TEST(SettingsCodec, NumbersAreTheLeadingDecimalInteger) {
    struct Case {
        std::string text;
        int value;
    };
    const Case cases[] = {
        {"15", 15},
        {"-1", -1},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"0x10", 0},
        {"-", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}

} // namespace
} // namespace sorvane
