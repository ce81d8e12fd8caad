// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_time.h"

#include <locale.h>

namespace sorvane {
namespace {

// Converts epoch seconds to local calendar time and formats it independently of the process
// locale. The "C" locale is created once, at first use, and kept until the program ends.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

} // namespace

bool ToLocalTime(int64_t seconds, std::tm& out) {
    const auto time = static_cast<std::time_t>(seconds);
    return localtime_r(&time, &out) != nullptr;
}

std::string FormatTimeC(const std::tm& time, const char* pattern) {
    char buffer[128];
    const size_t length = strftime_l(buffer, sizeof buffer, pattern, &time, ClassicLocale());
    return std::string(buffer, length);
}

std::string IsoLocalTime(int64_t seconds) {
    std::tm local{};
    if (!ToLocalTime(seconds, local))
        return {};
    const std::string text = FormatTimeC(local, "%Y-%m-%dT%H:%M:%S%z");
    // Also catches the empty text of a failed format, for which size() - 2 would wrap around.
    if (text.size() < 5)
        return {};
    // strftime's offset "+0100" is ISO's basic form; the extended form has a colon.
    const size_t minutes = text.size() - 2;
    return text.substr(0, minutes) + ":" + text.substr(minutes);
}

} // namespace sorvane
