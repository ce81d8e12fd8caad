// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/natural_order.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(NaturalSortKey, OrdersDigitRunsByValueAndIgnoresCase) {
    struct Case {
        const char* a;
        const char* b;
        int expected; // the sign of comparing a's key with b's
    };
    const Case cases[] = {
        {"track2", "track10", -1},
        {"track10", "track2", 1},
        {"Track2", "track10", -1},
        {"a", "A", 0},
        {"a1x", "a12", -1},
        {"img9.jpg", "img10.jpg", -1},
        {"x007", "x7", 0},
        {"x007y", "x7z", -1},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"", "0", -1},
        {"1a", "1", 1},
        {"a1", "ab", -1},  // a digit against a letter: as their characters
        {"a-1", "a1", -1}, // "-" comes before the digits
        {"a~1", "a1", 1},  // "~" after them
        {"99999999999999999999", "100000000000000000000", -1},
        {"\xC3\x84"
         "2",
         "\xC3\xA4"
         "10",
         -1},
        {"2024 01 02", "2024 01 10", -1},
        {"2023 12 31", "2024 01 01", -1},
    };
    for (const Case& c : cases) {
        const int got = NaturalSortKey(c.a).compare(NaturalSortKey(c.b));
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " vs " << c.b;
    }
    // A run longer than 255 digits still orders by its length.
    EXPECT_LT(NaturalSortKey(std::string(300, '9')), NaturalSortKey("1" + std::string(300, '0')));
    EXPECT_LT(NaturalSortKey(std::string(254, '9')), NaturalSortKey(std::string(255, '1')));
}

} // namespace
} // namespace sorvane
