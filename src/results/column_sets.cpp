// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/column_sets.h"

#include "platform/translation.h"

#include <algorithm>
#include <array>

namespace sorvane {
namespace {

// Supplies the ten columns of each job mode and adapts their widths to the number of rows. Both
// tables are indexed by the value of JobMode, so their entries must stay in the enum's order, and
// a width changed in one usually has to change in the other. ColumnSetFor gives the starting
// layout; RefreshWidths later overwrites widths only, leaving headings and alignments alone.
constexpr Alignment L = Alignment::Left;
constexpr Alignment R = Alignment::Right;
constexpr Alignment C = Alignment::Center;

// The five hidden columns land at indexes 5 to 9 only when the caller passes exactly five; Row
// relies on the path being at 5 and the name at 6.
std::vector<Column> WithHiddenColumns(std::vector<Column> visible) {
    for (const char* heading :
         {"File Path", "File Name", "Sort Size", "Sort Created", "Sort Modified"})
        visible.push_back({heading, L, 0});
    return visible;
}

// How a mode's per-row step resets the column widths: column 0 narrows while the rows do not
// fit on one page (a scroll bar is shown); columns from zeroFrom on are hidden.
struct WidthRefresh {
    int narrow0;
    int wide0;
    std::array<int, 4> narrow; // columns 1 to 4; -1 leaves a column alone
    std::array<int, 4> wide;
    int zeroFrom; // kColumnCount: hide nothing
};

const WidthRefresh& WidthRefreshFor(JobMode mode) {
    // The shown widths add up to 649 in every mode, or 632 when narrow: Find has 459 + 70 + 60 +
    // 60 against 442 + 70 + 60 + 60. Rename splits the 17 pixels over two columns, 9 and 8.
    static const WidthRefresh refreshes[] = {
        {442, 459, {70, 60, 60, -1}, {70, 60, 60, -1}, 4},
        {221, 230, {221, 70, 60, 60}, {229, 70, 60, 60}, 5},
        {297, 314, {120, 145, 70, -1}, {120, 145, 70, -1}, 4},
        {562, 579, {-1, -1, -1, -1}, {-1, -1, -1, -1}, kColumnCount},
    };
    return refreshes[static_cast<int>(mode)];
}

} // namespace

const std::vector<Column>& ColumnSetFor(JobMode mode) {
    static const std::vector<Column> sets[] = {
        WithHiddenColumns({{ForTranslation("File Path"), L, 459},
                           {ForTranslation("Size (KB)"), R, 70},
                           {ForTranslation("Created"), C, 60},
                           {ForTranslation("Modified"), L, 60},
                           {"", L, 0}}),
        WithHiddenColumns({{ForTranslation("Original File Name"), L, 230},
                           {ForTranslation("New File Name"), L, 229},
                           {ForTranslation("Size (KB)"), R, 70},
                           {ForTranslation("Created"), C, 60},
                           {ForTranslation("Modified"), C, 60}}),
        WithHiddenColumns({{ForTranslation("File Name"), L, 314},
                           {ForTranslation("Size (KB)"), C, 120},
                           {ForTranslation("Dimension"), C, 145},
                           {ForTranslation("DPI"), C, 70},
                           {"", L, 0}}),
        WithHiddenColumns({{ForTranslation("File Name"), L, 579},
                           {ForTranslation("Size (KB)"), R, 70},
                           {"", L, 0},
                           {"", L, 0},
                           {"", L, 0}}),
    };
    return sets[static_cast<int>(mode)];
}

void RefreshWidths(ResultTable& table, JobMode mode) {
    const WidthRefresh& refresh = WidthRefreshFor(mode);
    // A negative page size counts as 0; cast directly, it would become a huge number and no list
    // would ever seem to scroll.
    const bool scrolls = table.rows.size() > static_cast<size_t>(std::max(table.rowsPerPage, 0));
    const int count = static_cast<int>(table.columns.size());
    const auto set = [&](int column, int width) {
        // Skips the -1 entries, and columns that the table does not have.
        if (column < count && width >= 0)
            table.columns[static_cast<size_t>(column)].width = width;
    };
    set(0, scrolls ? refresh.narrow0 : refresh.wide0);
    for (int column = 1; column <= 4; ++column)
        set(column, (scrolls ? refresh.narrow : refresh.wide)[static_cast<size_t>(column - 1)]);
    // For Download this starts at 10 and does nothing, so columns 1 to 9 keep the widths they
    // have.
    for (int column = refresh.zeroFrom; column < kColumnCount; ++column)
        set(column, 0);
}

} // namespace sorvane
