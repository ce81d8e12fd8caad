#include "results/search_row.h"

#include "results/cell_text.h"

#include <cinttypes>
#include <cstdio>

namespace sorvane {

const DateCells::Texts& DateCells::For(std::optional<int64_t> time) {
    if (!time)
        return absent_;
    Slot& slot = slots_[static_cast<uint64_t>(*time) % kSlots];
    if (!slot.filled || slot.time != *time)
        slot = {
            true, *time, {DateCellText(time, kDatePattern), DateCellText(time, kSortDatePattern)}};
    return slot.texts;
}

Row SearchRowOf(std::string_view path, std::string_view name, const FileFacts& facts,
                DateCells& dates) {
    const int64_t kb = KbNumber(facts.size);
    char sortSize[32];
    std::snprintf(sortSize, sizeof sortSize, "%.15" PRId64, kb);
    const std::string size = GroupThousands(std::to_string(kb));
    // A copy of the created texts: the modified lookup may replace their slot.
    const DateCells::Texts created = dates.For(facts.created);
    const DateCells::Texts& modified = dates.For(facts.modified);
    Row row = Row::FromCells({"", "", size, created.shown, modified.shown, path, name, sortSize,
                              created.sortKey, modified.sortKey});
    row.bytes = facts.size;
    return row;
}

} // namespace sorvane
