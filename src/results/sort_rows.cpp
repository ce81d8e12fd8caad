// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/sort_rows.h"

#include "platform/file_name_pieces.h"
#include "platform/natural_order.h"
#include "platform/text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <numeric>
#include <optional>

namespace sorvane {
namespace {

constexpr int kSortSizeColumn = 7;

// The rows' keys, computed once; a tie on the key is broken by the name, then the folder,
// then the order the rows had, so that equal keys always end in the same order. The names
// and folders are looked up only for rows that tie.
class RowOrder {
public:
    RowOrder(const ResultTable& table, int low, std::vector<std::string> keys, bool ascending)
        : table_(table), low_(low), keys_(std::move(keys)), names_(keys_.size()),
          ascending_(ascending) {}

    std::vector<size_t> Sorted() {
        std::vector<size_t> order(keys_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return Before(a, b); });
        return order;
    }

private:
    struct TieKeys {
        std::string name;
        std::string folder;
    };

    bool Before(size_t a, size_t b) {
        if (const int key = CompareNatural(keys_[a], keys_[b]))
            return ascending_ ? key < 0 : key > 0;
        const TieKeys& first = Ties(a);
        const TieKeys& second = Ties(b);
        if (const int name = CompareNatural(first.name, second.name))
            return name < 0;
        if (const int folder = CompareNatural(first.folder, second.folder))
            return folder < 0;
        return a < b;
    }

    const TieKeys& Ties(size_t index) {
        std::optional<TieKeys>& ties = names_[index];
        if (!ties) {
            const Row& row = table_.rows[static_cast<size_t>(low_) + index];
            ties = TieKeys{ToLowerUtf8(row.Cell(6)),
                           ToLowerUtf8(FolderPart(row.Cell(5), row.Cell(6)))};
        }
        return *ties;
    }

    const ResultTable& table_;
    int low_;
    std::vector<std::string> keys_;
    std::vector<std::optional<TieKeys>> names_;
    bool ascending_;
};

// Puts rows low.. of the table in the order of their keys, one key per row from low on.
void SortTableRows(ResultTable& table, std::vector<std::string> keys, bool ascending, int low) {
    const std::vector<size_t> order = RowOrder(table, low, std::move(keys), ascending).Sorted();
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (const size_t from : order)
        sorted.push_back(std::move(table.rows[static_cast<size_t>(low) + from]));
    std::move(sorted.begin(), sorted.end(), table.rows.begin() + low);
}

// The size key shows whole kilobytes; the sort goes by the bytes the row keeps beside it, so
// that 300 bytes come after 2. A row without a size stays before every file.
std::string KeyOf(const Row& row, int column) {
    if (column != kSortSizeColumn)
        return ToLowerUtf8(row.Cell(column));
    if (row.Cell(column).empty())
        return {};
    char bytes[24];
    std::snprintf(bytes, sizeof bytes, "%020" PRIu64, static_cast<uint64_t>(row.bytes));
    return bytes;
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
            keys.push_back(KeyOf(table.rows[static_cast<size_t>(row)], column));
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
