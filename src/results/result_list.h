// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/row.h"
#include "results/row_outcome.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sorvane {

enum class Alignment { Left, Right, Center };

struct Column {
    std::string heading;
    Alignment alignment = Alignment::Left;
    int width = 0; // pixels; 0 hides the column
};

// What the list holds: its columns, its rows in display order and how many rows fit on a page.
struct ResultTable {
    std::vector<Column> columns;
    std::deque<Row> rows; // a deque grows without moving every row
    int rowsPerPage = 0;
};

// The table that every job fills and works through. Both threads use it; each operation
// takes the one lock and has finished its change when it returns.
class ResultList {
public:
    void InstallColumns(const std::vector<Column>& columns); // also removes every row
    int ColumnCount() const;
    Column ColumnAt(int column) const;
    void SetColumnWidth(int column, int width);

    int AppendRow(Row row); // the new row's index
    int RowCount() const;
    std::string Cell(int row, int column) const; // empty for a row or column out of range
    void SetCell(int row, int column, std::string_view text);
    StatusLight Light(int row) const;
    std::string Reason(int row) const; // empty for a row out of range
    void SetLight(int row, StatusLight light);
    // The light, status and reason of a row in one change, so that no reader sees one
    // without the others.
    void SetOutcome(int row, const RowOutcome& outcome);
    void RemoveRow(int row);
    void Clear();

    int RowsPerPage() const;
    void SetRowsPerPage(int rows);

    std::vector<Row> CopyRows(int first, int count) const;

    // Runs visit on the table under the lock, for reading many rows without copying them.
    template <typename Visit> auto Read(Visit&& visit) const {
        std::lock_guard lock(mutex_);
        return visit(static_cast<const ResultTable&>(table_));
    }

    // Run edit on the whole table under the lock, for changes that must not be seen half
    // done: Modify for edits that keep every row in its place, Rearrange for edits that may
    // move or remove rows.
    template <typename Edit> auto Modify(Edit&& edit) {
        std::lock_guard lock(mutex_);
        Touch(false);
        return edit(table_);
    }
    template <typename Edit> auto Rearrange(Edit&& edit) {
        std::lock_guard lock(mutex_);
        Touch(true);
        return edit(table_);
    }

    // Counters for a view: every change bumps the first; a change that may move or remove
    // rows (clear, removal, sort, new columns) bumps the second too.
    uint64_t ChangeCount() const { return changes_.load(); }
    uint64_t ResetCount() const { return resets_.load(); }

    // Called after every change, on the thread that made it and under the list's lock, so it
    // must only signal (a view coalesces the calls and catches up later). Empty: no call.
    void SetChangeNotifier(std::function<void()> notify);

private:
    void Touch(bool reset) {
        changes_.fetch_add(1);
        if (reset)
            resets_.fetch_add(1);
        if (notify_)
            notify_();
    }

    mutable std::mutex mutex_;
    ResultTable table_;
    std::atomic<uint64_t> changes_{0};
    std::atomic<uint64_t> resets_{0};
    std::function<void()> notify_;
};

} // namespace sorvane
