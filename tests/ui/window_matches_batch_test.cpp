// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "window_fixture.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Builds a small file tree, runs the same filtered subfolder search through the window and through
// the batch front end, and compares the two listings. No expected names are written down: the
// batch output is the yardstick for the window's rows, lights and status text. The tree mixes
// letter case, depth and a folder whose own name matches the filter.
TEST_F(WindowTest, FindListsWhatTheBatchFrontEndLists) {
    TempTree tree{{{"b.jpg", 5000},
                   {"a.txt", 1},
                   {"sub/c.JPG", 1},
                   {"sub/d/e.jpg", 1 << 20},
                   {"jpg/readme", 10}}};
    Check(kSubfolders)->setChecked(true);
    Edit(kFilter)->setText("jpg");
    dialog->StatusTick();
    RunFind(tree.Root());

    const auto batch =
        testing::RunBatch({"find", "--json", "--subfolders", "--filter", "jpg", tree.Root()});
    ASSERT_EQ(batch.exitCode, 0);
    std::istringstream lines(batch.out);
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(nlohmann::json::parse(line));
    // The batch prints one JSON line per row and then a status line, so three rows mean four
    // lines. Stopping here on a mismatch keeps back() and the indexing below within range.
    ASSERT_EQ(rows.size(), static_cast<size_t>(list.RowCount()) + 1);
    EXPECT_EQ(rows.back()["status"], Status().toStdString());
    for (int row = 0; row < list.RowCount(); ++row) {
        EXPECT_EQ(rows[static_cast<size_t>(row)]["light"], static_cast<int>(list.Light(row)));
        for (int column = 0; column < kColumnCount; ++column)
            EXPECT_EQ(rows[static_cast<size_t>(row)]["cells"][static_cast<size_t>(column)],
                      list.Cell(row, column));
    }
}

} // namespace
} // namespace sorvane::ui
