// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/cell_text.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace sorvane {
namespace {

// The result is bytes / 1024 rounded down, plus one, so exact multiples go up too: 1023 gives 0 +
// 1, 1024 gives 1 + 1, and an empty file still shows 1.
TEST(CellText, KbNumberIsWholeKilobytesPlusOne) {
    const std::pair<uint64_t, int64_t> cases[] = {
        {0, 1}, {1023, 1}, {1024, 2}, {1048576, 1025}, {5ull << 30, 5242881},
    };
    for (const auto& [bytes, kb] : cases)
        EXPECT_EQ(KbNumber(bytes), kb) << bytes;
}

// Only the leftmost group may be short, and a length divisible by three gets no leading comma.
TEST(CellText, GroupThousandsFromTheRight) {
    const std::pair<std::string, std::string> cases[] = {
        {"7", "7"},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1048576", "1,048,576"},
        {"", ""},
    };
    for (const auto& [text, grouped] : cases)
        EXPECT_EQ(GroupThousands(text), grouped) << text;
}

TEST(CellText, DisplayPathRemovesOrMarksTheFolder) {
    struct Case {
        std::string path, folder;
        bool subfolders;
        std::string shown;
    };
    // The folder, with its closing slash, counts only as a case-sensitive prefix. It is cut off,
    // or replaced by "../" when subfolders is set; a path outside it stays whole.
    const Case cases[] = {
        {"/photos/a.jpg", "/photos/", false, "a.jpg"},
        {"/photos/a.jpg", "/photos/", true, "../a.jpg"},
        {"/photos/2005/b.jpg", "/photos/", true, "../2005/b.jpg"},
        {"/Photos/a.jpg", "/photos/", false, "/Photos/a.jpg"},
        {"/x/photos/a.jpg", "/photos/", false, "/x/photos/a.jpg"},
        {"/a/b/a/c.jpg", "/a/", true, "../b/a/c.jpg"}, // the folder text again inside
        {"/usr/bin/x", "/", false, "usr/bin/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayPath(c.path, c.folder, c.subfolders), c.shown) << c.path;
}

TEST(CellText, DatesUseLocalTimeAndTheCLocale) {
    const char* oldTz = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; afterwards oldTz is only
    // tested for null.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const int64_t time = 1118498639; // 2005-06-11 14:03:59 UTC
    EXPECT_EQ(DateCellText(time, kDatePattern), "06/11/05");
    EXPECT_EQ(DateCellText(time, kSortDatePattern), "2005 06 11 14 03 59");
    EXPECT_EQ(DateCellText(std::nullopt, kDatePattern), "");
    // New York is on daylight time in June, four hours behind UTC, so hour 14 becomes 10.
    setenv("TZ", "America/New_York", 1);
    tzset();
    EXPECT_EQ(DateCellText(time, kSortDatePattern), "2005 06 11 10 03 59");
    // An unset TZ means the system's zone, which an empty value does not, so the two are restored
    // differently.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace sorvane
