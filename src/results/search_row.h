// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_listing.h"
#include "results/row.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane {

// The cells of dates. Files of one tree mostly share a few timestamps; converting each second
// to local time once saves most of the cost of the date cells. One per thread.
class DateCells {
public:
    struct Texts {
        std::string shown;
        std::string sortKey;
    };
    const Texts& For(std::optional<int64_t> time);

private:
    static constexpr size_t kSlots = 64;
    struct Slot {
        bool filled = false;
        int64_t time = 0;
        Texts texts;
    };
    Slot slots_[kSlots];
    Texts absent_;
};

// The row the search adds for a file: empty columns 0 and 1, the size and dates shown, the
// full path and name, and the sort keys of size and dates.
Row SearchRowOf(std::string_view path, std::string_view name, const FileFacts& facts,
                DateCells& dates);

// The same row for a file the search listed by name alone: its size and date cells wait to
// be filled.
Row NamedRowOf(std::string_view path, std::string_view name);
bool LacksFacts(const Row& row);

// The row of a chosen entry that cannot be listed: red, with the path in column 0 and why.
Row RefusedRowOf(std::string_view path, std::string_view name, std::string_view problem);

// Fills the size and date cells of a row and its byte count, keeping the other cells.
void FillFacts(Row& row, const FileFacts& facts, DateCells& dates);

} // namespace sorvane
