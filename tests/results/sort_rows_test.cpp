// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text.h"
#include "results/column_sets.h"
#include "results/sort_rows.h"

#include <gtest/gtest.h>
#include <random>

namespace sorvane {
namespace {

// The sort as a literal quicksort over the list: keys read at every comparison, rows swapped
// through the list. SortRows must leave exactly the same order.
void ReferenceSort(ResultList& list, int column, bool ascending, int low, int high) {
    const auto key = [&](int row) { return ToLowerUtf8(list.Cell(row, column)); };
    int i = low, j = high;
    if (high <= low)
        return;
    const std::string pivot = key((low + high) / 2);
    while (i <= j) {
        while (i < high && (ascending ? key(i) < pivot : key(i) > pivot))
            ++i;
        while (j > low && (ascending ? key(j) > pivot : key(j) < pivot))
            --j;
        if (i <= j) {
            if (key(i) != key(j)) {
                const Row a = list.CopyRows(i, 1)[0];
                const Row b = list.CopyRows(j, 1)[0];
                list.Modify([&](ResultTable& table) {
                    table.rows[static_cast<size_t>(i)] = b;
                    table.rows[static_cast<size_t>(j)] = a;
                });
            }
            ++i;
            --j;
        }
    }
    if (low < j)
        ReferenceSort(list, column, ascending, low, j);
    if (i < high)
        ReferenceSort(list, column, ascending, i, high);
}

void FillRandom(ResultList& list, unsigned seed, int rows) {
    std::mt19937 random(seed);
    const char* names[] = {"a", "B", "b", "c", "Ab", "ab", "\xC3\x84", "\xC3\xA4", "z", ""};
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    for (int row = 0; row < rows; ++row) {
        Row r = Row::FromCells(
            {std::to_string(row), names[random() % 10], "", "", "", "", "", "", "", ""});
        r.light = static_cast<StatusLight>(row % 4);
        list.AppendRow(std::move(r));
    }
}

std::vector<std::string> Cells(const ResultList& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.RowCount(); ++row)
        cells.push_back(list.Cell(row, column));
    return cells;
}

TEST(SortRows, GivesTheSameOrderAsTheQuicksortOverTheList) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (const bool ascending : {true, false}) {
            const int rows = static_cast<int>(seed * 7 % 61) + 2;
            ResultList sorted, expected;
            FillRandom(sorted, seed, rows);
            FillRandom(expected, seed, rows);
            ASSERT_TRUE(SortRows(sorted, 1, ascending, 0, -1));
            ReferenceSort(expected, 1, ascending, 0, rows - 1);
            // Column 0 numbers the rows, so it shows where equal keys ended.
            ASSERT_EQ(Cells(sorted, 0), Cells(expected, 0)) << seed << ascending;
            for (int row = 0; row < rows; ++row)
                ASSERT_EQ(sorted.Light(row),
                          static_cast<StatusLight>(std::stoi(sorted.Cell(row, 0)) % 4));
        }
    }
}

TEST(SortRows, SizesSortByTheirPaddedKeys) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    for (const char* key : {"000000000000010", "000000000000002", "000000000001000"})
        list.AppendRow(Row::FromCells({key, "", "", "", "", "", "", key, "", ""}));
    ASSERT_TRUE(SortRows(list, 7, true));
    EXPECT_EQ(Cells(list, 7),
              (std::vector<std::string>{"000000000000002", "000000000000010", "000000000001000"}));
    ASSERT_TRUE(SortRows(list, 7, false));
    EXPECT_EQ(Cells(list, 7)[0], "000000000001000");
}

TEST(SortRows, RefusesTooFewRowsAndMissingColumns) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    EXPECT_FALSE(SortRows(list, 0, true));
    list.AppendRow(Row::FromCells({"b", "", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(SortRows(list, 0, true));
    list.AppendRow(Row::FromCells({"a", "", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(SortRows(list, 10, true));
    EXPECT_EQ(list.Cell(0, 0), "b");
    EXPECT_TRUE(SortRows(list, 0, true));
    EXPECT_EQ(list.Cell(0, 0), "a");
}

TEST(SortRows, SelectionMovesWithItsRow) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Rename));
    for (const char* name : {"c", "a", "b"})
        list.AppendRow(Row::FromCells({name, "", "", "", "", "", name, "", "", ""}));
    list.Modify([](ResultTable& table) { table.rows[0].selected = true; });
    ASSERT_TRUE(SortRows(list, 6, true));
    const auto rows = list.CopyRows(0, 3);
    EXPECT_EQ(rows[2].Cell(0), "c");
    EXPECT_TRUE(rows[2].selected);
    EXPECT_FALSE(rows[0].selected);
}

} // namespace
} // namespace sorvane
