#include "platform/local_time.h"

#include <locale.h>

namespace sorvane {
namespace {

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

} // namespace sorvane
