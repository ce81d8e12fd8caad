// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/find_settings.h"

#include "platform/byte_amount.h"
#include "platform/text.h"
#include "results/entry_filter.h"
#include "settings/settings_codec.h"

#include <cctype>
#include <charconv>
#include <ctime>

namespace sorvane {
namespace {

// Reads a whole number at the start of text and moves past it.
std::optional<int64_t> TakeNumber(std::string_view& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign, so a negative value is refused here. On failure text has
    // not moved.
    if (error != std::errc() || value < 0)
        return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

// Moves past c only when it comes next, so a caller can use the result to test for an optional
// part, as ParseDate does with the time of day.
bool TakeChar(std::string_view& text, char c) {
    if (!text.starts_with(c))
        return false;
    text.remove_prefix(1);
    return true;
}

std::optional<int64_t> ParseAge(std::string_view text, int64_t now) {
    const std::optional<int64_t> count = TakeNumber(text);
    // Exactly one character, the unit, must follow the number, so "7" and "7days" are both
    // refused. The limit of 36500000 keeps the product below well inside 64 bits, even in weeks.
    if (!count || text.size() != 1 || *count > 100000 * 365LL)
        return std::nullopt;
    constexpr std::pair<char, int64_t> kUnits[] = {
        {'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}, {'w', 7 * 86400}};
    for (const auto& [unit, seconds] : kUnits) {
        // For "7d" with now at 1000000 this gives 1000000 - 7 * 86400 = 395200.
        if (text.front() == unit)
            return now - *count * seconds;
    }
    return std::nullopt;
}

std::optional<int64_t> ParseDate(std::string_view text) {
    std::tm time{};
    // The parts are taken in order and judged together afterwards; a part that fails leaves text
    // where it was, so the next ones fail or are refused with it. The dash has to be taken before
    // the month, or "-06" would read as a negative number.
    const auto year = TakeNumber(text);
    const bool dashed = TakeChar(text, '-');
    const auto month = TakeNumber(text);
    const bool dashed2 = TakeChar(text, '-');
    const auto day = TakeNumber(text);
    // The missing parts are tested first, so the comparisons never read an empty optional. Leading
    // zeros are not needed: "2024-6-1" reads as "2024-06-01".
    if (!year || !dashed || !month || !dashed2 || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31 || *year < 1900 || *year > 9999)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-06-01 is stored as 124, 5 and 1.
    time.tm_year = static_cast<int>(*year - 1900);
    time.tm_mon = static_cast<int>(*month - 1);
    time.tm_mday = static_cast<int>(*day);
    // The time of day is optional; without it the fields stay 0 and the date means midnight at its
    // start. Seconds are optional within it.
    if (TakeChar(text, ' ') || TakeChar(text, 'T')) {
        const auto hour = TakeNumber(text);
        const bool colon = TakeChar(text, ':');
        const auto minute = TakeNumber(text);
        if (!hour || !colon || !minute || *hour > 23 || *minute > 59)
            return std::nullopt;
        time.tm_hour = static_cast<int>(*hour);
        time.tm_min = static_cast<int>(*minute);
        if (TakeChar(text, ':')) {
            const auto second = TakeNumber(text);
            // 60 is let through because std::tm allows for a leap second.
            if (!second || *second > 60)
                return std::nullopt;
            time.tm_sec = static_cast<int>(*second);
        }
    }
    // Anything left over makes the whole text bad, so "2024-06-01x" is not read as a date.
    if (!text.empty())
        return std::nullopt;
    time.tm_isdst = -1; // the zone's rule for that day
    // mktime takes the fields as local time, so the same text gives different instants in
    // different time zones.
    const std::time_t instant = std::mktime(&time);
    if (instant == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<int64_t>(instant);
}

} // namespace

// Blanks around an entry and empty entries are dropped: "a, ,b," gives "a" and "b". A list of
// nothing but commas gives no entries.
std::vector<std::string> SplitCommaList(std::string_view text) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = TrimBlanks(text.substr(0, comma));
        if (!entry.empty())
            entries.emplace_back(entry);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return entries;
}

std::optional<SizeBounds> ParseSizeBounds(std::string_view text) {
    SizeBounds bounds;
    text = TrimBlanks(text);
    // Each round needs text to start on a non-blank, or part would be empty and part.substr(1)
    // would throw; hence the trims before the loop and after each part. An empty text gives the
    // default bounds and counts as good.
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !IsAsciiBlank(text[end]))
            ++end;
        const std::string_view part = text.substr(0, end);
        text = TrimBlanks(text.substr(end));
        const std::optional<int64_t> amount = ParseByteAmount(part.substr(1));
        // A digit must follow the sign at once, so "+-5" is refused whatever ParseByteAmount makes
        // of "-5".
        if (!amount || part.size() < 2 || !std::isdigit(static_cast<unsigned char>(part[1])))
            return std::nullopt;
        // "+100K -2M" sets smallest from the first part and largest from the second. Signs may
        // come in either order, and a repeated sign replaces the earlier bound.
        if (part.front() == '+')
            bounds.smallest = static_cast<uint64_t>(*amount);
        else if (part.front() == '-')
            bounds.largest = static_cast<uint64_t>(*amount);
        else
            return std::nullopt;
    }
    return bounds;
}

std::optional<int64_t> ParseTimeBound(std::string_view text, int64_t now) {
    text = TrimBlanks(text);
    // A dash tells a date from an age: "2024-06-01" has one, "7d" has none. An age with a minus
    // sign therefore goes to ParseDate, which refuses it.
    if (text.find('-') != std::string_view::npos)
        return ParseDate(text);
    return ParseAge(text, now);
}

// The words are combined as bits, so "f,l" gives files and links, and a repeated word changes
// nothing. An empty list gives 0, which is a good result and not a failure.
std::optional<uint8_t> ParseEntryTypes(std::string_view text) {
    uint8_t types = 0;
    for (const std::string& entry : SplitCommaList(text)) {
        const std::string word = ToLowerAscii(entry);
        if (word == "f" || word == "file" || word == "files")
            types |= kListFiles;
        else if (word == "d" || word == "folder" || word == "folders")
            types |= kListFolders;
        else if (word == "l" || word == "link" || word == "links")
            types |= kListLinks;
        else
            return std::nullopt;
    }
    return types;
}

// The order matters: SearchFiltersFrom silently replaces a size, date or type that does not parse,
// so these are checked before the filter is made from its result.
std::optional<SettingProblem> FindFiltersProblem(const Settings& settings) {
    if (!ParseSizeBounds(settings.Find_Size))
        return SettingProblem{"Find_Size", "The size " + settings.Find_Size +
                                               " does not read: give +AMOUNT (at least) or "
                                               "-AMOUNT (at most), such as +100K -2M"};
    const struct {
        const char* key;
        const std::string& text;
    } dates[] = {{"Find_Newer", settings.Find_Newer}, {"Find_Older", settings.Find_Older}};
    for (const auto& date : dates) {
        // Only whether the text reads matters here, so any value of now will do, and 0 is passed.
        if (!date.text.empty() && !ParseTimeBound(date.text, 0))
            return SettingProblem{date.key, "The date " + date.text +
                                                " does not read: give a date such as 2024-06-01 "
                                                "or an age such as 7d (s, m, h, d or w)"};
    }
    if (!ParseEntryTypes(settings.Find_Types))
        return SettingProblem{"Find_Types", "The type " + settings.Find_Types +
                                                " does not read: give f, d or l, or several "
                                                "separated by commas"};
    std::string error;
    // By this point the other parsed fields are known to read, so an error from Make is reported
    // under the name pattern's key.
    if (!EntryFilter::Make(SearchFiltersFrom(settings, 0), error))
        return SettingProblem{"Find_Name_Regex", error};
    return std::nullopt;
}

std::optional<SettingProblem> FindSettingsProblem(const Settings& settings) {
    // Values that do not read are reported before values that config.dat cannot keep.
    if (auto problem = FindFiltersProblem(settings))
        return problem;
    const struct {
        const char* key;
        const std::string& text;
    } texts[] = {{"Find_Extensions", settings.Find_Extensions},
                 {"Find_Glob", settings.Find_Glob},
                 {"Find_Name_Regex", settings.Find_Name_Regex},
                 {"Find_Exclude", settings.Find_Exclude}};
    for (const auto& text : texts) {
        if (!KeepsWhole(text.text))
            return SettingProblem{text.key, text.text +
                                                " cannot be kept in config.dat: it may hold no "
                                                "tab and at most 250 characters, a space "
                                                "counting as three"};
    }
    return std::nullopt;
}

// Never fails: a size that does not read sets the default bounds, a bad date sets no bound and bad
// types give 0. Call FindFiltersProblem first where the user should hear of it. Both ages are
// counted back from the one now given, so they stay consistent with each other.
SearchFilters SearchFiltersFrom(const Settings& settings, int64_t now) {
    SearchFilters filters;
    for (std::string& extension : SplitCommaList(settings.Find_Extensions)) {
        // "*.jpg" and ".jpg" name the extension jpg as well.
        const size_t dot = extension.rfind('.');
        // The last dot counts, so "*.tar.gz" becomes "gz", while an entry with no dot is taken
        // whole.
        filters.extensions.push_back(dot == std::string::npos ? extension
                                                              : extension.substr(dot + 1));
    }
    filters.glob = settings.Find_Glob;
    filters.nameRegex = settings.Find_Name_Regex;
    const SizeBounds sizes = ParseSizeBounds(settings.Find_Size).value_or(SizeBounds{});
    filters.smallest = sizes.smallest;
    filters.largest = sizes.largest;
    if (!settings.Find_Newer.empty())
        filters.modifiedFrom = ParseTimeBound(settings.Find_Newer, now);
    if (!settings.Find_Older.empty())
        filters.modifiedBefore = ParseTimeBound(settings.Find_Older, now);
    filters.types = ParseEntryTypes(settings.Find_Types).value_or(0);
    filters.excludes = SplitCommaList(settings.Find_Exclude);
    return filters;
}

} // namespace sorvane
