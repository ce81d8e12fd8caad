// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_text.h"

#include "platform/text.h"
#include "platform/translation.h"

#include <algorithm>

namespace sorvane {
namespace {

// Builds the status line for a running job and for the summary after it. Both forms share the size
// comparison of a conversion, whose numbers pass through this helper for two decimals. Sentences
// are translated as whole patterns and filled in afterwards, so a translation can reorder the
// parts.
std::string FixedTwo(float value) {
    return FixedPoint(value, 2, 3);
}

// "%3.2f vs %3.2f KB" with the unit chosen by the size before conversion.
std::string SizeComparison(const ConversionTotals& totals) {
    const float oldKB = totals.oldKB.load();
    const float newKB = totals.newKB.load();
    float scale = 1.0f;
    const char* unit = ForTranslation("KB");
    // Totals are in KB, so 1024 makes an MB and 1048576 a GB; the scales are the reciprocals. Both
    // numbers share the old size's unit to stay comparable: 2048 and 512 KB read "2.00 vs 0.50
    // MB".
    if (oldKB >= 1048576.0f) {
        scale = 0.00000095367431640625f, unit = ForTranslation("GB");
    } else if (oldKB >= 1024.0f) {
        scale = 0.0009765625f, unit = ForTranslation("MB");
    }
    return FilledIn(Translated("%1 vs %2 %3"),
                    {FixedTwo(oldKB * scale), FixedTwo(newKB * scale), Translated(unit)});
}

} // namespace

std::optional<std::string> ProgressText(JobState state, const ConversionTotals& totals,
                                        const DownloadProgress& download) {
    switch (state) {
    case JobState::Searching:
        return Translated("Searching...");
    case JobState::Sorting:
        return Translated("Sorting...");
    case JobState::Renaming:
        return Translated("Renaming...");
    case JobState::Converting:
        return FilledIn(Translated("Converting... (%1)"), {SizeComparison(totals)});
    case JobState::Downloading:
        // Without a known total above 0, the byte counts are left out.
        if (const int64_t expected = download.expected.load(); expected > 0)
            return FilledIn(Translated("Downloading... [%1 of %2]"),
                            {std::to_string(download.received.load()), std::to_string(expected)});
        return Translated("Downloading...");
    default:
        return std::nullopt;
    }
}

std::string FinalStatusText(JobState state, int rowCount, JobMode shownMode,
                            const ConversionTotals& totals, size_t failedCount) {
    const char* pattern = state == JobState::Completed     ? Translated("Completed - %1")
                          : state == JobState::Interrupted ? Translated("Interrupted - %1")
                                                           : nullptr;
    if (pattern == nullptr)
        return {};
    // A negative count becomes 0 first, since the cast would turn -1 into a huge number.
    const uint64_t rows = static_cast<uint64_t>(std::max(rowCount, 0));
    std::string text = FilledIn(pattern, {TranslatedCount("%1 file", "%1 files", rows)});
    // Wraps the text made so far, giving for example "Completed - 5 files - 2 failed"; the sizes
    // follow after it.
    if (failedCount > 0)
        text = FilledIn(Translated("%1 - %2 failed"), {text, std::to_string(failedCount)});
    if (shownMode == JobMode::Convert)
        text += " (" + SizeComparison(totals) + ")";
    return text;
}

} // namespace sorvane
