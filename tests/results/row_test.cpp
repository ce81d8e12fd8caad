// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/row.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Writes rows through their setters and reads them back, checking that a change touches its own
// part and nothing else. CellsOf copies the cells in column order with the reason last, so one
// comparison covers them all and a disturbed neighbour shows up. The source is not in that list
// and is checked by itself. The tests also hand a row views into its own text and fill a row up to
// its limit.
std::vector<std::string> CellsOf(const Row& row) {
    std::vector<std::string> cells;
    for (int column = 0; column < kColumnCount; ++column)
        cells.emplace_back(row.Cell(column));
    cells.emplace_back(row.Reason());
    return cells;
}

TEST(RowTest, CellsChangeOneAtATimeAlsoFromTheRowsOwnText) {
    Row row = Row::FromCells({"a", "", "ccc", "", "", "/f/name.jpg", "name.jpg", "", "", ""});
    row.SetCell(1, row.Cell(6)); // a view into the buffer that the change replaces
    row.SetCell(6, "");
    row.SetReason("taken");
    row.SetCell(0, "longer first cell");
    row.SetCell(5, "/g/name.jpg"); // the same length: changed in place
    row.SetCell(2, row.Cell(2));
    EXPECT_EQ(CellsOf(row), (std::vector<std::string>{"longer first cell", "name.jpg", "ccc", "",
                                                      "", "/g/name.jpg", "", "", "", "", "taken"}));
    // A column outside 0 to kColumnCount - 1 reads as empty text.
    EXPECT_EQ(row.Cell(-1), "");
    EXPECT_EQ(row.Cell(kColumnCount), "");

    // A copy holds its own text: a later change to the original must not reach it.
    Row copy = row;
    row.SetCell(2, "changed");
    EXPECT_EQ(copy.Cell(2), "ccc");
    copy = Row();
    EXPECT_EQ(CellsOf(copy), std::vector<std::string>(kColumnCount + 1));
}

TEST(RowTest, TheNameStaysItsOwnWhenThePathOrTheNameChanges) {
    Row row = Row::FromCells({"", "", "", "", "", "/f/IMG.JPG", "IMG.JPG", "", "", ""});
    EXPECT_EQ(row.Cell(6), "IMG.JPG");
    row.SetCell(5, "/f/img.jpg"); // the name is not changed with the path
    EXPECT_EQ(row.Cell(6), "IMG.JPG");
    row.SetCell(6, "img.jpg");
    const Row copy = row;
    EXPECT_EQ(CellsOf(copy), (std::vector<std::string>{"", "", "", "", "", "/f/img.jpg", "img.jpg",
                                                       "", "", "", ""}));
    Row other = Row::FromCells({"", "", "", "", "", "/f/a.jpg", "b.jpg", "", "", ""});
    // The new path ends in the name that the row already holds; the name cell must read the same
    // before and after.
    other.SetCell(5, "/g/b.jpg");
    EXPECT_EQ(other.Cell(6), "b.jpg");
    // The path ends with the characters of the name, but its last part is "xa.jpg"; the name must
    // still come back as given.
    EXPECT_EQ(Row::FromCells({"", "", "", "", "", "/f/xa.jpg", "a.jpg", "", "", ""}).Cell(6),
              "a.jpg");
    for (const auto& [path, name] : {std::pair{"/h/new.jpg", "new.jpg"}, {"/h/x.jpg", "y.jpg"}}) {
        other.SetPathAndName(path, name);
        EXPECT_EQ(other.Cell(5), path);
        EXPECT_EQ(other.Cell(6), name);
    }
}

TEST(RowTest, TheSourceAndTheReasonChangeApart) {
    Row row = Row::FromCells({"a.jpg", "", "", "", "", "", "", "", "", ""});
    row.SetSource("http://h/a.jpg");
    EXPECT_EQ(row.Reason(), "");
    row.SetReason("HTTP 404 Not Found");
    row.SetReason(row.Reason()); // a view into the text that the change replaces
    EXPECT_EQ(row.Source(), "http://h/a.jpg");
    row.SetSource(row.Source().substr(7));
    row.SetReason("");
    EXPECT_EQ(row.Source(), "h/a.jpg");
    const Row copy = row;
    EXPECT_EQ(CellsOf(copy),
              (std::vector<std::string>{"a.jpg", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(copy.Source(), "h/a.jpg");
    EXPECT_EQ(Row().Source(), "");
}

TEST(RowTest, TextBeyondTheLimitIsCutNotWrapped) {
    // The five characters of "start" and these kRowTextLimit - 10 leave room for five more, so
    // "end of row" is kept as "end o".
    const std::string huge(Row::kRowTextLimit - 10, 'x');
    Row row = Row::FromCells({"start", huge, "", "", "", "", "", "", "", "end of row"});
    EXPECT_EQ(row.Cell(0), "start");
    EXPECT_EQ(row.Cell(1).size(), huge.size());
    EXPECT_EQ(row.Cell(9), "end o");
    // The row is full, so the reason comes out empty. It fits once cell 1 is shortened, but the
    // cut end of cell 9 does not come back.
    row.SetReason("a reason that no longer fits");
    EXPECT_EQ(row.Reason(), "");
    row.SetCell(1, "short");
    row.SetReason("fits now");
    EXPECT_EQ(row.Reason(), "fits now");
    EXPECT_EQ(row.Cell(9), "end o");
}

} // namespace
} // namespace sorvane
