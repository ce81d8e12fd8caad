// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_text.h"

#include "platform/text.h"

namespace sorvane {
namespace {

std::string FixedTwo(float value) {
    return FixedPoint(value, 2, 3);
}

// "%3.2f vs %3.2f KB" with the unit chosen by the size before conversion.
std::string SizeComparison(const ConversionTotals& totals) {
    const float oldKB = totals.oldKB.load();
    const float newKB = totals.newKB.load();
    float scale = 1.0f;
    const char* unit = "KB";
    if (oldKB >= 1048576.0f) {
        scale = 0.00000095367431640625f, unit = "GB";
    } else if (oldKB >= 1024.0f) {
        scale = 0.0009765625f, unit = "MB";
    }
    return FixedTwo(oldKB * scale) + " vs " + FixedTwo(newKB * scale) + " " + unit;
}

} // namespace

std::optional<std::string> ProgressText(JobState state, const ConversionTotals& totals,
                                        const DownloadProgress& download) {
    switch (state) {
    case JobState::Searching:
        return "Searching...";
    case JobState::Sorting:
        return "Sorting...";
    case JobState::Renaming:
        return "Renaming...";
    case JobState::Converting:
        return "Converting... (" + SizeComparison(totals) + ")";
    case JobState::Downloading:
        if (const int64_t expected = download.expected.load(); expected > 0)
            return "Downloading... [" + std::to_string(download.received.load()) + " of " +
                   std::to_string(expected) + "]";
        return "Downloading...";
    default:
        return std::nullopt;
    }
}

std::string FinalStatusText(JobState state, int rowCount, JobMode shownMode,
                            const ConversionTotals& totals, size_t failedCount) {
    const char* word = state == JobState::Completed     ? "Completed"
                       : state == JobState::Interrupted ? "Interrupted"
                                                        : nullptr;
    if (word == nullptr)
        return {};
    std::string text = std::string(word) + " - " +
                       (rowCount == 1 ? "1 file" : std::to_string(rowCount) + " files");
    if (failedCount > 0)
        text += " - " + std::to_string(failedCount) + " failed";
    if (shownMode == JobMode::Convert)
        text += " (" + SizeComparison(totals) + ")";
    return text;
}

} // namespace sorvane
