// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorvane {

// The kinds of entry a search lists, as bits. None given lists what the search always has:
// files, and links that lead to files (with the facts of the file).
enum EntryTypeBits : uint8_t {
    kListFiles = 1,   // plain files, not links
    kListFolders = 2, // each listed where the search meets it, before what it holds
    kListLinks = 4,   // symbolic links themselves, whatever they lead to
};

// What narrows a search beyond its filter words. Every member left empty narrows nothing.
// The name tests (extensions, glob, expression) decide without looking at the file; sizes
// and dates need its facts.
struct SearchFilters {
    std::vector<std::string> extensions; // without the dot, matched in any letter case
    std::string glob;                    // the whole name, as the shell matches it
    std::string nameRegex;               // PCRE2, found anywhere in the name
    std::optional<uint64_t> smallest;    // bytes, both bounds included
    std::optional<uint64_t> largest;
    std::optional<int64_t> modifiedFrom;   // seconds since the epoch, included
    std::optional<int64_t> modifiedBefore; // excluded
    uint8_t types = 0;                     // EntryTypeBits; 0: the search's own rule
    // Names that are neither listed nor, for a folder, entered (".git", "node_modules").
    std::vector<std::string> excludes;

    bool operator==(const SearchFilters&) const = default;
};

} // namespace sorvane
