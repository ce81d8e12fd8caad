// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text.h"
#include "results/column_sets.h"
#include "results/sort_rows.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace sorvane {
namespace {

// Fills lists with made-up rows, sorts them by a column and reads the new order back through
// Cells. FileRow gives all files with a size the same text in column 7, so a sort by size can
// succeed only through the row's byte count. The tests cover ties, number-aware names, refused
// sorts and the selection. Nothing is read from disk.
Row FileRow(const std::string& folder, const std::string& name, uint64_t bytes,
            const std::string& modified) {
    Row row = Row::FromCells({name, "", "", "", "", folder + name, name,
                              bytes == 0 ? "" : "000000000000001", "", modified});
    row.bytes = bytes;
    return row;
}

std::vector<std::string> Cells(const ResultList& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.RowCount(); ++row)
        cells.push_back(list.Cell(row, column));
    return cells;
}

// Twenty files, half modified at one time and half at another, listed out of order: a sort
// by the time keeps each half in name order, whichever direction and however listed.
TEST(SortRows, EqualKeysAreOrderedByNameThenFolder) {
    std::vector<int> listed(20);
    std::iota(listed.begin(), listed.end(), 1);
    // The fixed seed gives the same disorder on each run with the same library.
    std::shuffle(listed.begin(), listed.end(), std::mt19937(7));
    for (const bool ascending : {true, false}) {
        ResultList list;
        list.InstallColumns(ColumnSetFor(JobMode::Rename));
        for (const int n : listed) {
            char name[8];
            std::snprintf(name, sizeof name, "f%02d", n);
            // Odd numbers get 12:00 and even ones 13:00, as text whose order is the order of time.
            list.AppendRow(
                FileRow("/d/", name, 1, n % 2 ? "2024 01 01 12 00 00" : "2024 01 01 13 00 00"));
        }
        ASSERT_TRUE(SortRows(list, 9, ascending));
        std::vector<std::string> odd, even;
        for (int n = 1; n <= 20; ++n)
            (n % 2 ? odd : even).push_back((n < 10 ? "f0" : "f") + std::to_string(n));
        // The direction swaps the two halves but not the names inside them: descending gives f02,
        // f04 up to f20, then f01, f03 up to f19.
        std::vector<std::string> expected = ascending ? odd : even;
        expected.insert(expected.end(), (ascending ? even : odd).begin(),
                        (ascending ? even : odd).end());
        EXPECT_EQ(Cells(list, 6), expected) << ascending;
    }
    ResultList list; // one name in two folders: the folder decides
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    for (const char* folder : {"/z/", "/a10/", "/a9/"})
        list.AppendRow(FileRow(folder, "same", 5, ""));
    // The names tie and the sort is descending, yet the folders come out ascending: the direction
    // does not apply to the tie. "/a9/" precedes "/a10/" because 9 is less than 10.
    ASSERT_TRUE(SortRows(list, 6, false));
    EXPECT_EQ(Cells(list, 5), (std::vector<std::string>{"/a9/same", "/a10/same", "/z/same"}));
}

TEST(SortRows, NamesCompareDigitRunsByValueAndIgnoreCase) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    // "2" and "02" have the same value, so the next character decides between "Track2.mp3" and
    // "track02b.mp3", and "." comes before "b". Compared as plain text, "track10" would precede
    // "track2".
    for (const char* name : {"track10.mp3", "Track2.mp3", "track1.mp3", "track02b.mp3", "a.txt"})
        list.AppendRow(FileRow("/m/", name, 1, ""));
    ASSERT_TRUE(SortRows(list, 6, true));
    EXPECT_EQ(Cells(list, 6), (std::vector<std::string>{"a.txt", "track1.mp3", "Track2.mp3",
                                                        "track02b.mp3", "track10.mp3"}));
}

TEST(SortRows, SizesSortByTheirBytes) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    // "big" and "small" have equal text in column 7, so only the bytes, 300 and 2, can put them in
    // order. The 5 << 40 of "huge" does not fit into 32 bits.
    list.AppendRow(FileRow("/s/", "big", 300, ""));
    list.AppendRow(FileRow("/s/", "none", 0, "")); // no size at all: first
    list.AppendRow(FileRow("/s/", "small", 2, ""));
    list.AppendRow(FileRow("/s/", "huge", uint64_t{5} << 40, ""));
    ASSERT_TRUE(SortRows(list, 7, true));
    EXPECT_EQ(Cells(list, 6), (std::vector<std::string>{"none", "small", "big", "huge"}));
    ASSERT_TRUE(SortRows(list, 7, false));
    EXPECT_EQ(Cells(list, 6)[0], "huge");
}

TEST(SortRows, RefusesTooFewRowsAndMissingColumns) {
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    EXPECT_FALSE(SortRows(list, 0, true));
    list.AppendRow(Row::FromCells({"b", "", "", "", "", "", "", "", "", ""}));
    // A single row leaves nothing to sort, and the caller is told so by false.
    EXPECT_FALSE(SortRows(list, 0, true));
    list.AppendRow(Row::FromCells({"a", "", "", "", "", "", "", "", "", ""}));
    // The columns are 0 to 9, so 10 is missing. A refused sort leaves the order as it was, with
    // "b" still first.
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
    // Selects "c" while it is row 0. After the sort it is row 2 and must carry the mark, and the
    // new row 0 must not inherit it.
    list.Modify([](ResultTable& table) { table.rows[0].selected = true; });
    ASSERT_TRUE(SortRows(list, 6, true));
    const auto rows = list.CopyRows(0, 3);
    EXPECT_EQ(rows[2].Cell(0), "c");
    EXPECT_TRUE(rows[2].selected);
    EXPECT_FALSE(rows[0].selected);
}

} // namespace
} // namespace sorvane
