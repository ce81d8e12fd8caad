// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/natural_order.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(CompareNatural, OrdersDigitRunsByValue) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"track2", "track10", -1},
        {"track10", "track2", 1},
        {"a", "a", 0},
        {"a1x", "a12", -1},
        {"img9.jpg", "img10.jpg", -1},
        {"x007", "x7", 1},
        {"x7", "x007", -1},
        {"x007y", "x7z", -1},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"", "0", -1},
        {"1a", "1", 1},
        {"a1", "ab", -1},
        {"99999999999999999999", "100000000000000000000", -1},
        {"\xC3\xA4"
         "2",
         "\xC3\xA4"
         "10",
         -1},
        {"2024 01 02", "2024 01 10", -1},
    };
    for (const Case& c : cases) {
        const int got = CompareNatural(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " vs " << c.b;
    }
}

} // namespace
} // namespace sorvane
