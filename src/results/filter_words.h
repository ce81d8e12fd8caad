// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The words of a filter text: up to 20, each at most 50 characters, lowercased. Each word read
// is removed from the rest of the text wherever it stands, also inside later words, so
// "htm html" gives "htm" and "l".
std::vector<std::string> FilterWords(std::string_view filter);

// An empty filter selects every name; otherwise a name is selected when its lowercased form
// contains one of the words.
class NameFilter {
public:
    explicit NameFilter(std::string_view filter);
    bool Selects(std::string_view name) const;

private:
    bool selectsAll_;
    std::vector<std::string> words_;
};

} // namespace sorvane
