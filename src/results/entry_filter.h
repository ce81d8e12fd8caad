// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/search_filters.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// SearchFilters made ready for testing entry after entry: the expression compiled, the
// extensions lowercased. The name tests run on one thread at a time, for an object and its
// copies alike (they share the expression's match data); the fact test on any thread.
class EntryFilter {
public:
    EntryFilter() = default; // narrows nothing
    // Absent, with error in plain words, when the expression is not valid.
    static std::optional<EntryFilter> Make(const SearchFilters& filters, std::string& error);

    // A name of the excludes: neither listed nor, for a folder, entered.
    bool Excludes(std::string_view name) const;
    // The extension, glob and expression tests.
    bool SelectsName(std::string_view name) const;
    // Whether SelectsFacts says anything: else no entry needs a look at the file for it.
    bool NeedsFacts() const { return needsFacts_; }
    bool SelectsFacts(uint64_t size, std::optional<int64_t> modified) const;
    uint8_t Types() const { return filters_.types; }

private:
    struct Expression; // PCRE2's code and match data, in entry_filter.cpp

    bool HasExtension(std::string_view name) const;

    SearchFilters filters_;
    bool needsFacts_ = false;
    std::shared_ptr<Expression> expression_;
};

} // namespace sorvane
