// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/result_list.h"

#include <algorithm>

namespace sorvane {
namespace {

// Guards one shared table with one lock, which each method holds for its whole run. Readers return
// copies, since a reference into the table could be invalidated once the lock is released. Changes
// to rows or columns end in Touch, which bumps the counters and calls the notifier while the lock
// is still held. The mutex is not recursive, so neither a notifier nor a callback given to Read,
// Modify or Rearrange may call back into the list.
bool ValidRow(const ResultTable& table, int row) {
    return row >= 0 && static_cast<size_t>(row) < table.rows.size();
}

} // namespace

void ResultList::InstallColumns(const std::vector<Column>& columns) {
    std::lock_guard lock(mutex_);
    table_.rows.clear();
    table_.columns = columns;
    Touch(true);
}

int ResultList::ColumnCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(table_.columns.size());
}

Column ResultList::ColumnAt(int column) const {
    std::lock_guard lock(mutex_);
    // A column out of range comes back as a default one: no heading, width 0.
    if (column < 0 || static_cast<size_t>(column) >= table_.columns.size())
        return {};
    return table_.columns[static_cast<size_t>(column)];
}

void ResultList::SetColumnWidth(int column, int width) {
    std::lock_guard lock(mutex_);
    if (column >= 0 && static_cast<size_t>(column) < table_.columns.size())
        table_.columns[static_cast<size_t>(column)].width = width;
    Touch(false);
}

int ResultList::AppendRow(Row row) {
    std::lock_guard lock(mutex_);
    table_.rows.push_back(std::move(row));
    Touch(false);
    // Read under the same lock as the append, so it is this row's index even when another thread
    // appends too; a later removal or sort can make it stale.
    return static_cast<int>(table_.rows.size()) - 1;
}

int ResultList::RowCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(table_.rows.size());
}

std::string ResultList::Cell(int row, int column) const {
    std::lock_guard lock(mutex_);
    return ValidRow(table_, row) ? std::string(table_.rows[static_cast<size_t>(row)].Cell(column))
                                 : std::string();
}

void ResultList::SetCell(int row, int column, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (ValidRow(table_, row))
        table_.rows[static_cast<size_t>(row)].SetCell(column, text);
    // Reached for a row out of range too: nothing is altered, yet the change is counted and
    // signalled.
    Touch(false);
}

StatusLight ResultList::Light(int row) const {
    std::lock_guard lock(mutex_);
    return ValidRow(table_, row) ? table_.rows[static_cast<size_t>(row)].light : StatusLight::Empty;
}

std::string ResultList::Reason(int row) const {
    std::lock_guard lock(mutex_);
    return ValidRow(table_, row) ? std::string(table_.rows[static_cast<size_t>(row)].Reason())
                                 : std::string();
}

void ResultList::SetLight(int row, StatusLight light) {
    std::lock_guard lock(mutex_);
    if (ValidRow(table_, row))
        table_.rows[static_cast<size_t>(row)].light = light;
    Touch(false);
}

void ResultList::SetOutcome(int row, const RowOutcome& outcome) {
    std::lock_guard lock(mutex_);
    if (ValidRow(table_, row))
        ApplyOutcome(table_.rows[static_cast<size_t>(row)], outcome);
    Touch(false);
}

void ResultList::RemoveRow(int row) {
    std::lock_guard lock(mutex_);
    // Later rows move down by one: after removing row 3, the former row 4 is row 3.
    if (ValidRow(table_, row))
        table_.rows.erase(table_.rows.begin() + row);
    Touch(true);
}

void ResultList::Clear() {
    std::lock_guard lock(mutex_);
    table_.rows.clear();
    Touch(true);
}

void ResultList::SetChangeNotifier(std::function<void()> notify) {
    // Notifiers run under this lock, so no call to the old one is still running once this returns.
    std::lock_guard lock(mutex_);
    notify_ = std::move(notify);
}

int ResultList::RowsPerPage() const {
    std::lock_guard lock(mutex_);
    return table_.rowsPerPage;
}

void ResultList::SetRowsPerPage(int rows) {
    std::lock_guard lock(mutex_);
    // Not counted or signalled as a change; RefreshWidths uses the new value the next time it
    // runs.
    table_.rowsPerPage = rows;
}

std::vector<Row> ResultList::CopyRows(int first, int count) const {
    std::lock_guard lock(mutex_);
    const int size = static_cast<int>(table_.rows.size());
    const int begin = std::clamp(first, 0, size);
    // With 10 rows, first 8 and count 5 give rows 8 and 9; first -2 and count 5 give rows 0 to 2,
    // as the end is reckoned from the unclamped first. A negative count gives none.
    const int end = std::clamp(first + std::max(count, 0), begin, size);
    return {table_.rows.begin() + begin, table_.rows.begin() + end};
}

} // namespace sorvane
