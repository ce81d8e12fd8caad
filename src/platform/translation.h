// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sorvane {

// Binds the message catalogue of the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) from
// localeFolder, as <folder>/<language>/LC_MESSAGES/sorvane.mo. Only messages follow the locale:
// numbers and dates of the cells stay those of the "C" locale, since scripts read them.
void StartTranslations(const std::string& localeFolder);

// The text in the user's language; the English text itself when there is no translation, so
// that with no catalogue every text is byte for byte its source.
const char* Translated(const char* text);

// The form of text for count in the user's language (English has one and many; others have
// more); the forms are patterns with %1 for the count, filled in here.
std::string TranslatedCount(const char* one, const char* many, uint64_t count);

// Marks a text kept in a table, so that the extractor finds it; the place that shows the text
// passes it through Translated().
constexpr const char* ForTranslation(const char* text) {
    return text;
}

// pattern with %1 to %9 replaced by values, in one pass: a value that holds "%2" stays as it is.
// A translation may order the places differently from its English source.
std::string FilledIn(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace sorvane
