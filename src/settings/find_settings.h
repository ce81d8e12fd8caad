// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/search_filters.h"
#include "settings/download_settings.h"
#include "settings/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The entries of a comma-separated list, blanks around each removed, empty ones left out.
std::vector<std::string> SplitCommaList(std::string_view text);

// Size bounds as blank-separated "+AMOUNT" (at least) and "-AMOUNT" (at most), each amount
// as ParseByteAmount reads it: "+100K -2M". Absent when a part does not read.
struct SizeBounds {
    std::optional<uint64_t> smallest;
    std::optional<uint64_t> largest;
};
std::optional<SizeBounds> ParseSizeBounds(std::string_view text);

// An instant as a date in local time, "2024-06-01", "2024-06-01 14:30" or with seconds, or as
// an age counted back from now: a whole number with s, m (minutes), h, d or w, "7d".
std::optional<int64_t> ParseTimeBound(std::string_view text, int64_t now);

// Entry types as a comma-separated list of f, d and l (or file, folder, link); 0 for none.
std::optional<uint8_t> ParseEntryTypes(std::string_view text);

// The first of Find's filters in settings that cannot be used, in words for the user.
std::optional<SettingProblem> FindFiltersProblem(const Settings& settings);
// The same, or else the first that config.dat cannot keep whole.
std::optional<SettingProblem> FindSettingsProblem(const Settings& settings);

// The filters the settings hold, ages counted back from now; a part that does not read
// narrows nothing (FindSettingsProblem tells of it first).
SearchFilters SearchFiltersFrom(const Settings& settings, int64_t now);

} // namespace sorvane
