// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// What a crawl keeps, as wget's --accept and --reject decide it: by the extension of a file's
// name, in any letter case. Pages are read for their links whatever the rules say.
struct KeepRules {
    std::vector<std::string> accept{}; // lowercase extensions without the "."; empty: any
    std::vector<std::string> reject{};
    bool keepPages = false;   // a page that is not accepted is kept all the same
    bool followPages = false; // without rules: links to pages are followed too

    // Either list is given: the rules, not the filter words, choose the links.
    bool Active() const { return !accept.empty() || !reject.empty(); }
    // name's extension is accepted and not rejected.
    bool Accepts(std::string_view name) const;
    // The file of that name stays in the folder once read.
    bool Keeps(std::string_view name) const;
};

// A name that stands for a page a crawl reads for links: one ending ".html" or ".htm", in any
// letter case.
bool IsPageName(std::string_view name);

// "jpg,png", ".JPG, png" as lowercase extensions; absent when an item is no extension (it
// holds a "/", a blank inside it, a wildcard) or no item is given.
std::optional<std::vector<std::string>> ParseExtensionList(std::string_view text);

} // namespace sorvane
