// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/keep_rules.h"

#include "platform/text.h"

#include <algorithm>

namespace sorvane {
namespace {

// The lowercase text after the last "." of name; empty when it has none.
std::string ExtensionOf(std::string_view name) {
    const size_t dot = name.rfind('.');
    // "a.tar.GZ" gives "gz"; "name." gives an empty text, just as a name without a dot does.
    return dot == std::string_view::npos ? std::string() : ToLowerUtf8(name.substr(dot + 1));
}

bool Holds(const std::vector<std::string>& list, const std::string& extension) {
    return std::find(list.begin(), list.end(), extension) != list.end();
}

} // namespace

bool KeepRules::Accepts(std::string_view name) const {
    const std::string extension = ExtensionOf(name);
    // Reject wins over accept: an extension on both lists is refused.
    return (accept.empty() || Holds(accept, extension)) && !Holds(reject, extension);
}

bool KeepRules::Keeps(std::string_view name) const {
    // With keepPages, a page stays even when its extension is on the reject list.
    return Accepts(name) || (keepPages && IsPageName(name));
}

bool IsPageName(std::string_view name) {
    const std::string extension = ExtensionOf(name);
    return name.find('.') != std::string_view::npos && (extension == "html" || extension == "htm");
}

std::optional<std::vector<std::string>> ParseExtensionList(std::string_view text) {
    std::vector<std::string> extensions;
    for (size_t start = 0; start <= text.size();) {
        // The last item has no comma after it, so its end is clamped to the text's size; start
        // then becomes size + 1, which ends the loop.
        const size_t comma = std::min(text.find(',', start), text.size());
        std::string_view item = TrimBlanks(text.substr(start, comma - start));
        start = comma + 1;
        // Only one leading dot is dropped. "..jpg" and "tar.gz" still hold a dot and are refused
        // below; ExtensionOf never returns one, so they could not match.
        if (item.starts_with('.'))
            item.remove_prefix(1);
        if (item.empty())
            continue;
        for (const char c : item) {
            if (IsAsciiBlank(c) || std::string_view("/*?[].").find(c) != std::string_view::npos)
                return std::nullopt;
        }
        extensions.push_back(ToLowerUtf8(item));
    }
    // Input such as " , " is absent rather than an empty list, which as accept would let any
    // extension through.
    if (extensions.empty())
        return std::nullopt;
    return extensions;
}

} // namespace sorvane
