#include "results/search_folder.h"

#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "results/cell_text.h"
#include "results/filter_words.h"

#include <cinttypes>
#include <cstdio>

namespace sorvane {
namespace {

// Files of one tree mostly share a few timestamps; converting each second to local time
// once saves most of the cost of the date cells.
class DateCells {
public:
    struct Texts {
        std::string shown;
        std::string sortKey;
    };

    const Texts& For(std::optional<int64_t> time) {
        if (!time)
            return absent_;
        Slot& slot = slots_[static_cast<uint64_t>(*time) % kSlots];
        if (!slot.filled || slot.time != *time)
            slot = {true,
                    *time,
                    {DateCellText(time, kDatePattern), DateCellText(time, kSortDatePattern)}};
        return slot.texts;
    }

private:
    static constexpr size_t kSlots = 64;
    struct Slot {
        bool filled = false;
        int64_t time = 0;
        Texts texts;
    };
    Slot slots_[kSlots];
    Texts absent_;
};

class Search {
public:
    explicit Search(const SearchJob& job) : job_(job), filter_(job.filter) {}

    // absolute: the folder in absolute form, as the full paths of its entries begin.
    void Folder(const std::string& absolute) {
        auto listing = FolderListing::Open(absolute);
        if (!listing)
            return;
        for (size_t index = 0; index < listing->Size() && job_.running.load(); ++index) {
            const std::string& name = listing->Name(index);
            FileFacts facts;
            switch (listing->Kind(index, facts)) {
            case EntryKind::Folder:
                if (job_.includeSubfolders)
                    Folder(absolute + "/" + name);
                break;
            case EntryKind::File:
                if (filter_.Selects(name))
                    AddRow(absolute + "/" + name, name, facts);
                break;
            case EntryKind::Other:
                break;
            }
        }
    }

private:
    void AddRow(const std::string& path, const std::string& name, const FileFacts& facts) {
        const int64_t kb = KbNumber(facts.size);
        char sortSize[32];
        std::snprintf(sortSize, sizeof sortSize, "%.15" PRId64, kb);
        const std::string size = GroupThousands(std::to_string(kb));
        const DateCells::Texts created = dates_.For(facts.created);
        const DateCells::Texts& modified = dates_.For(facts.modified);
        Row found = Row::FromCells({"", "", size, created.shown, modified.shown, path, name,
                                    sortSize, created.sortKey, modified.sortKey});
        found.bytes = facts.size;
        const int row = job_.list.AppendRow(std::move(found));
        if (job_.rowStep)
            job_.rowStep(row);
    }

    const SearchJob& job_;
    NameFilter filter_;
    DateCells dates_;
};

} // namespace

void SearchFolder(const SearchJob& job, const std::string& folderText) {
    Search(job).Folder(AbsoluteFolderForm(folderText));
}

} // namespace sorvane
