// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/search_row.h"

#include "results/cell_text.h"
#include "results/row_outcome.h"

#include <cinttypes>
#include <cstdio>

namespace sorvane {

// Builds the rows a search lists, with or without size and date cells. SearchRowOf and FillFacts
// both get those cells from FactCellsOf, so a row listed by name and filled later shows the same
// texts as one filled at once. Date texts come from a table of slots in which a time replaces
// another that falls in its slot.
const DateCells::Texts& DateCells::For(std::optional<int64_t> time) {
    if (!time)
        return absent_;
    // Unsigned, so that times before 1970 stay in range: -1 falls in slot 63.
    Slot& slot = slots_[static_cast<uint64_t>(*time) % kSlots];
    if (!slot.filled || slot.time != *time)
        slot = {
            true, *time, {DateCellText(time, kDatePattern), DateCellText(time, kSortDatePattern)}};
    return slot.texts;
}

namespace {

// The cells of a file's size and dates, shown and as sort keys.
struct FactCells {
    std::string size;
    char sortSize[32];
    DateCells::Texts created; // a copy: the modified lookup may replace its slot
    // Refers into the DateCells, so it holds only until the next look-up there.
    const DateCells::Texts& modified;
};

FactCells FactCellsOf(const FileFacts& facts, DateCells& dates) {
    const int64_t kb = KbNumber(facts.size);
    FactCells cells{GroupThousands(std::to_string(kb)),
                    {},
                    dates.For(facts.created),
                    dates.For(facts.modified)};
    // Zero-padded so that text order is number order: 2 becomes "000000000000002".
    std::snprintf(cells.sortSize, sizeof cells.sortSize, "%.15" PRId64, kb);
    return cells;
}

} // namespace

Row SearchRowOf(std::string_view path, std::string_view name, const FileFacts& facts,
                DateCells& dates) {
    const FactCells cells = FactCellsOf(facts, dates);
    Row row = Row::FromCells({"", "", cells.size, cells.created.shown, cells.modified.shown, path,
                              name, cells.sortSize, cells.created.sortKey, cells.modified.sortKey});
    row.bytes = facts.size;
    return row;
}

Row NamedRowOf(std::string_view path, std::string_view name) {
    return Row::FromCells({"", "", "", "", "", path, name, "", "", ""});
}

Row RefusedRowOf(std::string_view path, std::string_view name, std::string_view problem) {
    Row row = Row::FromCells({path, "", "", "", "", path, name, "", "", ""});
    ApplyOutcome(row, {StatusLight::Red, RowStatus::Failed, std::string(problem)});
    return row;
}

// Every listed file has a sort size, "000000000000000" at least.
bool LacksFacts(const Row& row) {
    // Column 7 is the sort size.
    return row.Cell(7).empty();
}

void FillFacts(Row& row, const FileFacts& facts, DateCells& dates) {
    const FactCells cells = FactCellsOf(facts, dates);
    Row filled = Row::FromCells({row.Cell(0), row.Cell(1), cells.size, cells.created.shown,
                                 cells.modified.shown, row.Cell(5), row.Cell(6), cells.sortSize,
                                 cells.created.sortKey, cells.modified.sortKey});
    // What a row keeps outside its cells must be carried over by hand; row stays whole until the
    // final move because its cells are read above.
    filled.SetReason(row.Reason());
    filled.bytes = facts.size;
    filled.light = row.light;
    filled.status = row.status;
    filled.selected = row.selected;
    row = std::move(filled);
}

} // namespace sorvane
