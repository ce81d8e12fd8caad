// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/sort_rows.h"

#include "platform/text.h"

#include <numeric>
#include <utility>

namespace sorvane {
namespace {

// Partitions run over keys computed once, swapping keys and row positions together; the rows
// themselves move once at the end. The order is the one that comparing the rows' cells at
// every step would give.
class KeySort {
public:
    KeySort(std::vector<std::string> keys, bool ascending)
        : keys_(std::move(keys)), order_(keys_.size()), ascending_(ascending) {
        std::iota(order_.begin(), order_.end(), size_t{0});
    }

    void Run(int low, int high) {
        // An explicit stack keeps adversarial inputs from overflowing the thread's stack; the
        // two parts of a range are disjoint, so the order they are sorted in does not matter.
        std::vector<std::pair<int, int>> ranges{{low, high}};
        while (!ranges.empty()) {
            const auto [from, to] = ranges.back();
            ranges.pop_back();
            const auto [i, j] = Partition(from, to);
            if (from < j)
                ranges.emplace_back(from, j);
            if (i < to)
                ranges.emplace_back(i, to);
        }
    }

    const std::vector<size_t>& Order() const { return order_; }

private:
    bool Before(const std::string& a, const std::string& b) const {
        return ascending_ ? a < b : b < a;
    }

    std::pair<int, int> Partition(int low, int high) {
        int i = low;
        int j = high;
        const std::string pivot = keys_[static_cast<size_t>((low + high) / 2)];
        while (i <= j) {
            while (i < high && Before(Key(i), pivot))
                ++i;
            while (j > low && Before(pivot, Key(j)))
                --j;
            if (i <= j) {
                if (Key(i) != Key(j)) {
                    std::swap(keys_[static_cast<size_t>(i)], keys_[static_cast<size_t>(j)]);
                    std::swap(order_[static_cast<size_t>(i)], order_[static_cast<size_t>(j)]);
                }
                ++i;
                --j;
            }
        }
        return {i, j};
    }

    const std::string& Key(int index) const { return keys_[static_cast<size_t>(index)]; }

    std::vector<std::string> keys_;
    std::vector<size_t> order_;
    bool ascending_;
};

// Puts rows low.. of the table in the order of their keys, one key per row from low on.
void SortTableRows(ResultTable& table, std::vector<std::string> keys, bool ascending, int low) {
    const int count = static_cast<int>(keys.size());
    KeySort sort(std::move(keys), ascending);
    sort.Run(0, count - 1);
    std::vector<Row> sorted;
    sorted.reserve(sort.Order().size());
    for (const size_t from : sort.Order())
        sorted.push_back(std::move(table.rows[static_cast<size_t>(low) + from]));
    std::move(sorted.begin(), sorted.end(), table.rows.begin() + low);
}

} // namespace

bool SortRows(ResultList& list, int column, bool ascending, int low, int high) {
    return list.Rearrange([&](ResultTable& table) {
        const int count = static_cast<int>(table.rows.size());
        if (column < 0 || column >= static_cast<int>(table.columns.size()))
            return false;
        if (high == -1)
            high = count - 1;
        if (low < 0 || high >= count || high <= low)
            return false;
        std::vector<std::string> keys;
        keys.reserve(static_cast<size_t>(high - low + 1));
        for (int row = low; row <= high; ++row)
            keys.push_back(ToLowerUtf8(table.rows[static_cast<size_t>(row)].Cell(column)));
        SortTableRows(table, std::move(keys), ascending, low);
        return true;
    });
}

bool SortRowsByKeys(ResultList& list, std::vector<std::string> keys, bool ascending) {
    return list.Rearrange([&](ResultTable& table) {
        if (keys.size() != table.rows.size() || keys.size() < 2)
            return false;
        SortTableRows(table, std::move(keys), ascending, 0);
        return true;
    });
}

} // namespace sorvane
