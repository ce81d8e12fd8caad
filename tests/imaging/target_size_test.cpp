// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/target_size.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Runs one table of source and wanted sizes through TargetSize and compares both sides of each
// result. With exact false, the sides given are limits, and the picture keeps its shape inside
// them. With exact true, two given sides are taken as they are, and a single one sets the other in
// proportion.
TEST(TargetSize, FitsMaxOrMatchesExact) {
    struct Case {
        int w0, h0, width, height;
        bool exact;
        int targetWidth, targetHeight;
    };
    // For 3000 x 4000 in 800 x 600, width 800 gives height 4000 * 800 / 3000 = 1067, over 600, so
    // the height decides: 3000 * 600 / 4000 = 450.
    const Case cases[] = {
        {4000, 3000, 800, 600, false, 800, 600},
        {3000, 4000, 800, 600, false, 450, 600}, // the width fit gives 800 x 1067 first
        {640, 480, 1000, 0, false, 640, 480},    // never enlarged
        {640, 480, 0, 0, false, 640, 480},
        {640, 480, 0, 240, false, 320, 240},
        {3000, 4000, 800, 600, true, 800, 600}, // distorted
        {4000, 3000, 800, 0, true, 800, 600},
        {4000, 3000, 0, 300, true, 400, 300},
        {400, 300, 800, 0, true, 800, 600}, // enlarged
        {400, 300, 0, 0, true, 400, 300},
        {400, 300, -5, -1, true, 400, 300}, // 0 or less is not given
        // A side that would round to 0 keeps 1 pixel.
        {1001, 1, 1, 0, true, 1, 1},
        {1001, 1, 1, 10, false, 1, 1},
        {1, 60000, 10, 10, false, 1, 10},
        {60000, 1, 10, 10, false, 10, 1},
        {1, 60000, 0, 10, true, 1, 10},
    };
    for (const Case& c : cases) {
        const PixelSize size = TargetSize(c.w0, c.h0, c.width, c.height, c.exact);
        EXPECT_EQ(size.width, c.targetWidth)
            << c.w0 << "x" << c.h0 << " " << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.targetHeight)
            << c.w0 << "x" << c.h0 << " " << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace sorvane
