// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_filters.h"

#include "settings/find_settings.h"

namespace sorvane {
namespace {

// Carries the search filters of a command line into the Find keys of a Settings, which
// FindFiltersProblem then judges together. TakeSearchFilters writes every one of these keys, so an
// absent option clears what the settings held before. CommonOptions keeps the returned message,
// and RunBatchJob refuses to start on it.
constexpr OptionSpec kSearchFilterOptions[] = {
    {"--ext", true},   {"--glob", true},  {"--name-regex", true}, {"--size", true},
    {"--newer", true}, {"--older", true}, {"--type", true},       {"--exclude", true},
};

// Every value of a repeatable option, joined by separator.
std::string Joined(const CommandLine& line, const std::string& name, const char* separator) {
    std::string joined;
    const auto found = line.repeated.find(name);
    if (found == line.repeated.end())
        return joined;
    // The separator goes in only once something is there: --ext jpg --ext png gives "jpg,png".
    for (const std::string& value : found->second)
        joined += (joined.empty() ? "" : separator) + value;
    return joined;
}

} // namespace

std::span<const OptionSpec> SearchFilterOptions() {
    return kSearchFilterOptions;
}

std::string TakeSearchFilters(const CommandLine& line, Settings& settings) {
    settings.Find_Extensions = Joined(line, "--ext", ",");
    // Value holds the last one given, so a second --glob replaces the first, unlike the joined
    // keys.
    settings.Find_Glob = line.Value("--glob");
    // Find's --regex is the same test; Rename's --regex is a flag of its own.
    settings.Find_Name_Regex =
        line.Has("--name-regex") ? line.Value("--name-regex") : line.Value("--regex");
    settings.Find_Size = Joined(line, "--size", " ");
    settings.Find_Newer = line.Value("--newer");
    settings.Find_Older = line.Value("--older");
    settings.Find_Types = Joined(line, "--type", ",");
    settings.Find_Exclude = Joined(line, "--exclude", ",");
    const std::optional<SettingProblem> problem = FindFiltersProblem(settings);
    return problem ? problem->message : std::string();
}

} // namespace sorvane
