// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/decode_budget.h"

#include <climits>
#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(DecodeBudget, RefusesWhatAHeaderPromisesBeyondTheBudgetAlsoAtTheLargestSizes) {
    struct Case {
        ImageFacts facts;
        std::string problem;
    };
    const Case cases[] = {
        {{ImageFormat::Gif, 12000, 12000, 96, 1},
         "Too large to decode: a frame of 12000 x 12000 pixels needs 550 MB, more than 256 MB"},
        // The largest int on both sides: the bytes are counted without overflowing.
        {{ImageFormat::Bmp, INT_MAX, INT_MAX, 96, 1},
         "Too large to decode: a frame of 2147483647 x 2147483647 pixels needs 17592186028033 "
         "MB, more than 256 MB"},
        {{ImageFormat::Gif, 1000, 1000, 96, 300},
         "Too large to decode: 300 frames of 1000 x 1000 pixels need 1145 MB, more than 1024 MB"},
        {{ImageFormat::Webp, 8192, 8192, 96, 1}, ""}, // exactly the budget
        {{ImageFormat::Gif, 1000, 1000, 96, INT_MAX},
         "Too large to decode: 2147483647 frames of 1000 x 1000 pixels need 8191999997 MB, more "
         "than 1024 MB"},
        // Drawn a strip at a time: no budget from the header.
        {{ImageFormat::Jpeg, INT_MAX, INT_MAX, 96, 1}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBudgetProblem(c.facts), c.problem)
            << c.facts.width << " x " << c.facts.height << " x " << c.facts.pages;
}

} // namespace
} // namespace sorvane
