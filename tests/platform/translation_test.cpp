// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(FilledIn, ReplacesEachPlaceOnceInTheOrderThePatternGives) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* filled;
    };
    const Case cases[] = {
        {"unknown mode %1", {"paint"}, "unknown mode paint"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        // A value is not read again: a file name holding "%2" stays as it is.
        {"%1 needs %2", {"a%2b", "FOLDER"}, "a%2b needs FOLDER"},
        // Places without a value, and a lone "%", stay in the text.
        {"100% of %1, %3", {"x"}, "100% of x, %3"},
        {"%", {}, "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilledIn(c.pattern, c.values), c.filled) << c.pattern;
}

TEST(Translated, TheEmptyTextStaysEmptyRatherThanTheCataloguesHeader) {
    StartTranslations("/nonexistent");
    EXPECT_STREQ(Translated(""), "");
    EXPECT_STREQ(Translated("File Path"), "File Path");
}

} // namespace
} // namespace sorvane
