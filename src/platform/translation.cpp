// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

#include <clocale>
#include <cstdlib>
#include <libintl.h>

namespace sorvane {
namespace {

constexpr const char* kDomain = "sorvane";

// The language part of the first locale variable that is set, as LANGUAGE takes it: "de_DE"
// from "de_DE.UTF-8@euro".
std::string LanguageOfLocaleVariables() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        const std::string locale(value);
        return locale.substr(0, locale.find_first_of(".@"));
    }
    return {};
}

} // namespace

void StartTranslations(const std::string& localeFolder) {
    if (std::setlocale(LC_MESSAGES, "") == nullptr) {
        // The variables name a locale this system has not generated. glibc then falls back to
        // "C", where it reads no catalogue at all: keep the user's language through LANGUAGE
        // under the built-in UTF-8 locale, which every glibc since 2.35 has.
        const std::string language = LanguageOfLocaleVariables();
        const char* chosen = std::getenv("LANGUAGE");
        if ((chosen == nullptr || *chosen == '\0') && !language.empty() && language != "C" &&
            language != "POSIX")
            setenv("LANGUAGE", language.c_str(), 1);
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    bindtextdomain(kDomain, localeFolder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* Translated(const char* text) {
    // gettext gives the catalogue's header for the empty text.
    return *text == '\0' ? text : dgettext(kDomain, text);
}

std::string TranslatedCount(const char* one, const char* many, uint64_t count) {
    const unsigned long n = static_cast<unsigned long>(count);
    return FilledIn(dngettext(kDomain, one, many, n), {std::to_string(count)});
}

std::string FilledIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(pattern.size());
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            const size_t place = static_cast<size_t>(pattern[at + 1] - '1');
            if (place < values.size()) {
                filled += values.begin()[place];
                ++at;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

} // namespace sorvane
