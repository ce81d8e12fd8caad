// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/sort_rows.h"

#include "platform/natural_order.h"

#include <algorithm>
#include <deque>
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

// A text of each row of a range, numbered as first met. Rows that follow each other mostly
// share their folder (the search lists each folder's files together) and, after a sort by
// name, their name: the text of the row before is looked at first.
class TextNumbers {
public:
    explicit TextNumbers(size_t rows) { ofRow_.reserve(rows); }

    void Add(std::string_view text) {
        if (ofRow_.empty() || text != previous_) {
            const auto found = known_.find(text);
            if (found != known_.end()) {
                number_ = found->second;
            } else {
                number_ = static_cast<uint32_t>(texts_.size());
                texts_.push_back(owned_.emplace_back(text));
                known_.emplace(texts_.back(), number_);
            }
        }
        previous_ = text;
        ofRow_.push_back(number_);
    }

    // Each row's text's place among the texts in natural order.
    std::vector<uint32_t> Ranks() const {
        const std::vector<uint32_t> rankOf = RanksInNaturalOrder(texts_);
        std::vector<uint32_t> ranks(ofRow_.size());
        for (size_t row = 0; row < ofRow_.size(); ++row)
            ranks[row] = rankOf[ofRow_[row]];
        return ranks;
    }

private:
    std::vector<uint32_t> ofRow_;
    // Copies of the texts: a look-up then compares with bytes near at hand, not with a row
    // anywhere in memory.
    std::deque<std::string> owned_;
    std::vector<std::string_view> texts_; // views into owned_
    std::unordered_map<std::string_view, uint32_t> known_;
    std::string_view previous_;
    uint32_t number_ = 0;
};

// What breaks ties between rows: their names and folders, numbered while the keys are made,
// when each row's text is at hand. A sort by name has no ties of names to break.
class TieTexts {
public:
    TieTexts(size_t rows, bool namesAreKeys)
        : names_(namesAreKeys ? 0 : rows), folders_(rows), namesAreKeys_(namesAreKeys) {}

    void Add(const Row& row) {
        const std::string_view path = row.Cell(5);
        const std::string_view name = row.Cell(kNameColumn);
        folders_.Add(path.substr(0, path.size() - std::min(name.size(), path.size())));
        if (!namesAreKeys_)
            names_.Add(name);
    }

    // For each row, its name's place in its upper half and its folder's in the lower.
    std::vector<uint64_t> Places() const {
        const std::vector<uint32_t> folders = folders_.Ranks();
        std::vector<uint64_t> places(folders.begin(), folders.end());
        if (!namesAreKeys_) {
            const std::vector<uint32_t> names = names_.Ranks();
            for (size_t row = 0; row < places.size(); ++row)
                places[row] |= uint64_t{names[row]} << 32;
        }
        return places;
    }

private:
    TextNumbers names_;
    TextNumbers folders_;
    bool namesAreKeys_;
};

// Orders rows whose keys are equal by name, then folder, in natural order whichever the
// direction, then as they were. The places of names and folders are ranked at the first tie.
class TieBreaker {
public:
    explicit TieBreaker(const TieTexts& texts) : texts_(texts) {}

    // Rows begin to end of keyed, which tie. They are most often in order already (rows of
    // one name, listed folder by folder).
    void Sort(std::vector<KeyedRow>& keyed, size_t begin, size_t end) {
        if (places_.empty())
            places_ = texts_.Places();
        const auto before = [&](const KeyedRow& a, const KeyedRow& b) {
            const uint64_t placeA = places_[a.index], placeB = places_[b.index];
            return placeA != placeB ? placeA < placeB : a.index < b.index;
        };
        const auto first = keyed.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = keyed.begin() + static_cast<std::ptrdiff_t>(end);
        if (!std::is_sorted(first, last, before))
            std::sort(first, last, before);
    }

private:
    const TieTexts& texts_;
    std::vector<uint64_t> places_; // each row's, from the first tie on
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
                   const TieTexts& texts, bool ascending, int low) {
    const auto before = [&](const KeyedRow& a, const KeyedRow& b) {
        if (const int order = keys.Compare(a.key, b.key))
            return ascending ? order < 0 : order > 0;
        return a.index < b.index;
    };
    // A list sorted already, or by a key all its rows share, costs one pass.
    if (!std::is_sorted(keyed.begin(), keyed.end(), before))
        std::sort(keyed.begin(), keyed.end(), before);
    TieBreaker ties(texts);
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
    // Big-endian, so that the key's bytes compare as the number does.
    const auto count = static_cast<uint64_t>(row.bytes);
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>((count >> shift) & 0xFF);
}

// Rows keep their text apart from the list; after a sort they lie anywhere in memory. Asking
// for a row's text some rows before it is read lets the reads overlap.
constexpr size_t kLookAhead = 16;

void FetchAhead(const Row& row) {
    __builtin_prefetch(row.Cell(5).data());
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
        TieTexts texts(keyed.capacity(), column == kNameColumn);
        for (int row = low; row <= high; ++row) {
            const Row& cells = table.rows[static_cast<size_t>(row)];
            if (static_cast<size_t>(high - row) >= kLookAhead)
                FetchAhead(table.rows[static_cast<size_t>(row) + kLookAhead]);
            keyed.push_back({keys.Add([&](std::string& bytes) { AppendKey(bytes, cells, column); }),
                             static_cast<uint32_t>(row - low)});
            texts.Add(cells);
        }
        SortTableRows(table, keys, std::move(keyed), texts, ascending, low);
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
        TieTexts texts(keys.size(), false);
        for (size_t row = 0; row < keys.size(); ++row) {
            if (row + kLookAhead < keys.size())
                FetchAhead(table.rows[row + kLookAhead]);
            keyed.push_back(
                {store.Add([&](std::string& bytes) { AppendNaturalSortKey(bytes, keys[row]); }),
                 static_cast<uint32_t>(row)});
            texts.Add(table.rows[row]);
        }
        SortTableRows(table, store, std::move(keyed), texts, ascending, 0);
        return true;
    });
}

} // namespace sorvane
