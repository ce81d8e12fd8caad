// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/find_settings.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(FindSettings, SizeBoundsRead) {
    const auto both = ParseSizeBounds(" +100K  -2M ");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->smallest, 100u * 1024);
    EXPECT_EQ(both->largest, 2u * 1024 * 1024);
    const auto bytes = ParseSizeBounds("-1.5k");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->largest, 1536u);
    EXPECT_FALSE(bytes->smallest);
    EXPECT_TRUE(ParseSizeBounds(""));
    for (const char* bad : {"100K", "+", "+-1", "+10Q", "+ 10", "-K"})
        EXPECT_FALSE(ParseSizeBounds(bad)) << bad;
}

TEST(FindSettings, TimeBoundsReadAsDatesOrAges) {
    const int64_t now = 1'700'000'000;
    EXPECT_EQ(ParseTimeBound("7d", now), now - 7 * 86400);
    EXPECT_EQ(ParseTimeBound("2w", now), now - 14 * 86400);
    EXPECT_EQ(ParseTimeBound("90m", now), now - 90 * 60);
    const auto day = ParseTimeBound("2024-06-01", now);
    const auto later = ParseTimeBound("2024-06-01 14:30", now);
    const auto exact = ParseTimeBound("2024-06-01T14:30:15", now);
    ASSERT_TRUE(day && later && exact);
    EXPECT_EQ(*later - *day, 14 * 3600 + 30 * 60);
    EXPECT_EQ(*exact - *later, 15);
    for (const char* bad :
         {"", "7", "7y", "d", "2024-13-01", "2024-06", "2024-06-01 25:00", "2024-06-01x", "-7d"})
        EXPECT_FALSE(ParseTimeBound(bad, now)) << bad;
}

TEST(FindSettings, TypesAndListsRead) {
    EXPECT_EQ(ParseEntryTypes("f"), kListFiles);
    EXPECT_EQ(ParseEntryTypes("d, L"), kListFolders | kListLinks);
    EXPECT_EQ(ParseEntryTypes("files,folders,links"), kListFiles | kListFolders | kListLinks);
    EXPECT_EQ(ParseEntryTypes(""), 0);
    EXPECT_FALSE(ParseEntryTypes("x"));
    EXPECT_EQ(SplitCommaList(" .git, ,node_modules ,"),
              (std::vector<std::string>{".git", "node_modules"}));
}

TEST(FindSettings, FiltersComeFromTheSettings) {
    Settings settings;
    settings.Find_Extensions = "jpg, .PNG, *.tif";
    settings.Find_Glob = "IMG_*";
    settings.Find_Size = "+1K";
    settings.Find_Older = "1d";
    settings.Find_Types = "f";
    settings.Find_Exclude = ".git";
    EXPECT_FALSE(FindSettingsProblem(settings));
    const SearchFilters filters = SearchFiltersFrom(settings, 100000);
    EXPECT_EQ(filters.extensions, (std::vector<std::string>{"jpg", "PNG", "tif"}));
    EXPECT_EQ(filters.glob, "IMG_*");
    EXPECT_EQ(filters.smallest, 1024u);
    EXPECT_FALSE(filters.largest);
    EXPECT_FALSE(filters.modifiedFrom);
    EXPECT_EQ(filters.modifiedBefore, 100000 - 86400);
    EXPECT_EQ(filters.types, kListFiles);
    EXPECT_EQ(filters.excludes, (std::vector<std::string>{".git"}));
    EXPECT_EQ(SearchFiltersFrom(Settings{}, 0), SearchFilters{});
}

TEST(FindSettings, ProblemsNameTheirKey) {
    const std::pair<std::string Settings::*, const char*> bad[] = {
        {&Settings::Find_Size, "Find_Size"},
        {&Settings::Find_Newer, "Find_Newer"},
        {&Settings::Find_Older, "Find_Older"},
        {&Settings::Find_Types, "Find_Types"},
        {&Settings::Find_Name_Regex, "Find_Name_Regex"},
    };
    for (const auto& [field, key] : bad) {
        Settings settings;
        settings.*field = "(";
        const auto problem = FindSettingsProblem(settings);
        ASSERT_TRUE(problem) << key;
        EXPECT_EQ(problem->key, key);
    }
    Settings tabbed;
    tabbed.Find_Glob = "a\tb";
    ASSERT_TRUE(FindSettingsProblem(tabbed));
    EXPECT_EQ(FindSettingsProblem(tabbed)->key, "Find_Glob");
}

} // namespace
} // namespace sorvane
