// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/encoder_table.h"

#include <algorithm>

namespace sorvane {

// Answers two lookups that can be chained: an extension gives a MIME type, and that type gives the
// format written. Both scan the table from the top and stop at the first match.
std::optional<std::string_view> EncoderMimeType(std::string_view extension) {
    const auto sameLetters = [](char a, char b) {
        // Folds ASCII letters only, so the locale has no say.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    };
    for (const EncoderEntry& entry : EncoderTable) {
        // Lengths must agree too: "jp" does not match "jpg", nor does ".jpg" with its dot.
        if (std::equal(entry.extension.begin(), entry.extension.end(), extension.begin(),
                       extension.end(), sameLetters))
            return entry.mimeType;
    }
    return std::nullopt;
}

std::optional<ImageFormat> FindEncoder(std::string_view mimeType) {
    for (const EncoderEntry& entry : EncoderTable) {
        if (entry.mimeType == mimeType)
            return entry.format;
    }
    return std::nullopt;
}

} // namespace sorvane
