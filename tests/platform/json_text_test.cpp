// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sorvane {
namespace {

// Compares JsonText's quoted output byte for byte, has a real JSON parser accept it, and holds
// IsUtf8 to the same verdict on the input.
TEST(JsonTextTest, EscapesWhatJsonNeedsAndReplacesBytesThatAreNotUtf8) {
    // E2 82 is a valid beginning, so it becomes one replacement. In ED A0 80 the A0 may not follow
    // ED, so each of the three bytes is replaced by itself.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"photo.jpg", "\"photo.jpg\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\there\nnew\x01\x7f", "\"tab\\there\\nnew\\u0001\x7f\""},
        {"caf\xC3\xA9 \xF0\x9F\x93\xB7", "\"caf\xC3\xA9 \xF0\x9F\x93\xB7\""},
        {"bad\xFFname", "\"bad\xEF\xBF\xBDname\""},
        {"cut\xC3", "\"cut\xEF\xBF\xBD\""},
        {"long\xC0\xAF", "\"long\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"half\xED\xA0\x80", "\"half\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        // One replacement per maximal ill-formed part: a sequence cut short is one.
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\""},
        {"cut\xE2\x82x", "\"cut\xEF\xBF\xBDx\""},
        {"\xF0\x9F\x98\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF4\x90\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {std::string("nul\0in", 6), "\"nul\\u0000in\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = JsonText(c.text);
        EXPECT_EQ(json, c.json);
        EXPECT_NO_THROW(nlohmann::json::parse(json));
        // This works because no input holds U+FFFD itself, which would be valid UTF-8 and still be
        // found in the output.
        EXPECT_EQ(IsUtf8(c.text), json.find("\xEF\xBF\xBD") == std::string::npos);
    }
}

} // namespace
} // namespace sorvane
