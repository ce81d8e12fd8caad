// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/sort_rows.h"

#include "platform/natural_order.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace sorvane {
namespace {

constexpr int kNameColumn = 6;
constexpr int kSortSizeColumn = 7;

// The keys of many rows in one buffer. A key compares by its first eight bytes as one number
// first, which settles most comparisons without a look into the buffer.
class KeyStore {
public:
    struct Key {
        uint64_t head = 0; // the first eight bytes, big-endian, zero-padded
        size_t offset = 0;
        uint32_t length = 0;
    };

    explicit KeyStore(size_t keys = 0) { bytes_.reserve(keys * 8); }

    template <typename Append> Key Add(Append&& append) {
        const size_t offset = bytes_.size();
        append(bytes_);
        Key key{0, offset, static_cast<uint32_t>(bytes_.size() - offset)};
        for (size_t at = 0; at < 8; ++at) {
            const size_t byte = offset + at;
            key.head = (key.head << 8) |
                       (byte < bytes_.size() ? static_cast<unsigned char>(bytes_[byte]) : 0u);
        }
        return key;
    }

    int Compare(const Key& a, const Key& b) const {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        if (a.length <= 8 && b.length <= 8)
            return (a.length > b.length) - (a.length < b.length);
        return View(a).compare(View(b));
    }

private:
    std::string_view View(const Key& key) const {
        return std::string_view(bytes_).substr(key.offset, key.length);
    }

    std::string bytes_;
};

struct KeyedRow {
    KeyStore::Key key;
    uint32_t index; // from the first row of the range
};

// Each text's place among texts in natural order; equal keys get one place.
std::vector<uint32_t> RanksInNaturalOrder(const std::vector<std::string_view>& texts) {
    std::vector<std::pair<std::string, uint32_t>> order;
    order.reserve(texts.size());
    for (uint32_t number = 0; number < texts.size(); ++number)
        order.emplace_back(NaturalSortKey(texts[number]), number);
    std::sort(order.begin(), order.end());
    std::vector<uint32_t> rankOf(texts.size());
    uint32_t rank = 0;
    for (size_t at = 0; at < order.size(); ++at) {
        if (at > 0 && order[at].first != order[at - 1].first)
            ++rank;
        rankOf[order[at].second] = rank;
    }
    return rankOf;
}

// The folder of each row of a range, numbered as first met: the search lists each folder's
// files together, so a row mostly has the folder of the row before it.
class FolderNumbers {
public:
    explicit FolderNumbers(size_t rows) { ofRow_.reserve(rows); }

    void Add(const Row& row) {
        const std::string_view path = row.Cell(5);
        const std::string_view folder =
            path.substr(0, path.size() - std::min(row.Cell(kNameColumn).size(), path.size()));
        if (ofRow_.empty() || folder != previous_) {
            const auto [entry, added] =
                known_.try_emplace(folder, static_cast<uint32_t>(folders_.size()));
            if (added)
                folders_.push_back(folder);
            number_ = entry->second;
        }
        previous_ = folder;
        ofRow_.push_back(number_);
    }

    // Each row's folder's place among the folders in natural order.
    std::vector<uint32_t> Ranks() const {
        const std::vector<uint32_t> rankOf = RanksInNaturalOrder(folders_);
        std::vector<uint32_t> ranks(ofRow_.size());
        for (size_t row = 0; row < ofRow_.size(); ++row)
            ranks[row] = rankOf[ofRow_[row]];
        return ranks;
    }

private:
    std::vector<uint32_t> ofRow_;
    std::vector<std::string_view> folders_; // views into the rows, which stay put meanwhile
    std::unordered_map<std::string_view, uint32_t> known_;
    std::string_view previous_;
    uint32_t number_ = 0;
};

// Orders rows whose keys are equal by name, then folder, in natural order whichever the
// direction, then as they were. Only rows that tie pay for the names and the folders' ranks.
class TieBreaker {
public:
    // namesAreKeys: the rows are sorted by their names, so tied rows have equal names.
    TieBreaker(const ResultTable& table, int low, const FolderNumbers& folders, bool namesAreKeys)
        : table_(table), low_(static_cast<size_t>(low)), folders_(folders),
          namesAreKeys_(namesAreKeys) {}

    // Rows begin to end of keyed, which tie. They sort by two numbers, the ranks of their
    // names and folders, and are most often in that order already (rows of one name, listed
    // folder by folder).
    void Sort(std::vector<KeyedRow>& keyed, size_t begin, size_t end) {
        if (ranks_.empty())
            ranks_ = folders_.Ranks();
        const std::vector<uint32_t> names =
            namesAreKeys_ ? std::vector<uint32_t>(end - begin) : NameRanks(keyed, begin, end);
        std::vector<std::pair<uint64_t, uint32_t>> ties;
        ties.reserve(end - begin);
        for (size_t at = begin; at < end; ++at) {
            const uint32_t index = keyed[at].index;
            ties.emplace_back(uint64_t{names[at - begin]} << 32 | ranks_[index], index);
        }
        if (std::is_sorted(ties.begin(), ties.end()))
            return;
        std::sort(ties.begin(), ties.end());
        for (size_t at = begin; at < end; ++at)
            keyed[at].index = ties[at - begin].second;
    }

private:
    // The place of each tied row's name among theirs. Names repeat across folders: each
    // distinct one is keyed once.
    std::vector<uint32_t> NameRanks(const std::vector<KeyedRow>& keyed, size_t begin,
                                    size_t end) const {
        std::unordered_map<std::string_view, uint32_t> known;
        std::vector<std::string_view> names;
        std::vector<uint32_t> nameOf;
        nameOf.reserve(end - begin);
        for (size_t at = begin; at < end; ++at) {
            const std::string_view name = table_.rows[low_ + keyed[at].index].Cell(kNameColumn);
            const auto [entry, added] =
                known.try_emplace(name, static_cast<uint32_t>(names.size()));
            if (added)
                names.push_back(name);
            nameOf.push_back(entry->second);
        }
        const std::vector<uint32_t> rankOf = RanksInNaturalOrder(names);
        for (uint32_t& name : nameOf)
            name = rankOf[name];
        return nameOf;
    }

    const ResultTable& table_;
    size_t low_;
    const FolderNumbers& folders_;
    bool namesAreKeys_;
    std::vector<uint32_t> ranks_; // each row's folder's place, from the first tie on
};

// Gives place low + i the row keyed[i] names, following each cycle of the order: every row
// moves once, without a second list of them all.
void MoveRows(ResultTable& table, const std::vector<KeyedRow>& keyed, size_t low) {
    std::vector<bool> placed(keyed.size(), false);
    for (size_t start = 0; start < keyed.size(); ++start) {
        if (placed[start] || keyed[start].index == start)
            continue;
        Row first = std::move(table.rows[low + start]);
        size_t at = start;
        while (keyed[at].index != start) {
            table.rows[low + at] = std::move(table.rows[low + keyed[at].index]);
            placed[at] = true;
            at = keyed[at].index;
        }
        table.rows[low + at] = std::move(first);
        placed[at] = true;
    }
}

// Puts rows low.. of the table in the order of their keys, keyed[i] for row low + i.
void SortTableRows(ResultTable& table, const KeyStore& keys, std::vector<KeyedRow> keyed,
                   const FolderNumbers& folders, bool ascending, int low, bool namesAreKeys) {
    const auto before = [&](const KeyedRow& a, const KeyedRow& b) {
        if (const int order = keys.Compare(a.key, b.key))
            return ascending ? order < 0 : order > 0;
        return a.index < b.index;
    };
    // A list sorted already, or by a key all its rows share, costs one pass.
    if (!std::is_sorted(keyed.begin(), keyed.end(), before))
        std::sort(keyed.begin(), keyed.end(), before);
    TieBreaker ties(table, low, folders, namesAreKeys);
    for (size_t begin = 0; begin < keyed.size();) {
        size_t end = begin + 1;
        while (end < keyed.size() && keys.Compare(keyed[end].key, keyed[begin].key) == 0)
            ++end;
        if (end - begin > 1)
            ties.Sort(keyed, begin, end);
        begin = end;
    }
    MoveRows(table, keyed, static_cast<size_t>(low));
}

// The size key shows whole kilobytes; the sort goes by the bytes the row keeps beside it, so
// that 300 bytes come after 2. A row without a size stays before every file.
void AppendKey(std::string& bytes, const Row& row, int column) {
    if (column != kSortSizeColumn)
        return AppendNaturalSortKey(bytes, row.Cell(column));
    if (row.Cell(column).empty())
        return;
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(row.bytes));
    AppendNaturalSortKey(bytes, std::string_view(digits, static_cast<size_t>(end.ptr - digits)));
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
        KeyStore keys(static_cast<size_t>(high - low + 1));
        std::vector<KeyedRow> keyed;
        keyed.reserve(static_cast<size_t>(high - low + 1));
        FolderNumbers folders(keyed.capacity());
        for (int row = low; row <= high; ++row) {
            const Row& cells = table.rows[static_cast<size_t>(row)];
            keyed.push_back({keys.Add([&](std::string& bytes) { AppendKey(bytes, cells, column); }),
                             static_cast<uint32_t>(row - low)});
            folders.Add(cells);
        }
        SortTableRows(table, keys, std::move(keyed), folders, ascending, low,
                      column == kNameColumn);
        return true;
    });
}

bool SortRowsByKeys(ResultList& list, std::vector<std::string> keys, bool ascending) {
    return list.Rearrange([&](ResultTable& table) {
        if (keys.size() != table.rows.size() || keys.size() < 2)
            return false;
        KeyStore store(keys.size());
        std::vector<KeyedRow> keyed;
        keyed.reserve(keys.size());
        FolderNumbers folders(keys.size());
        for (size_t row = 0; row < keys.size(); ++row) {
            keyed.push_back(
                {store.Add([&](std::string& bytes) { AppendNaturalSortKey(bytes, keys[row]); }),
                 static_cast<uint32_t>(row)});
            folders.Add(table.rows[row]);
        }
        SortTableRows(table, store, std::move(keyed), folders, ascending, 0, false);
        return true;
    });
}

} // namespace sorvane
