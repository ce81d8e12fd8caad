// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/search_folder.h"

#include "platform/error_text.h"
#include "platform/file_name_pieces.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/translation.h"
#include "results/entry_filter.h"
#include "results/filter_words.h"
#include "results/search_batches.h"
#include "results/search_row.h"

#include <cerrno>

namespace sorvane {
namespace {

// Entries a batch holds: enough to keep a thread busy for a while, few enough that the first
// rows show soon.
constexpr size_t kBatchEntries = 256;

class Search {
public:
    explicit Search(const SearchJob& job)
        : job_(job), filter_(job.filter), entries_(EntriesOf(job.filters)),
          batches_([this](SearchBatch& batch, DateCells& dates) { Fill(batch, dates); },
                   [this](SearchBatch& batch) { Take(batch); }) {}

    void Run(const std::string& absolute) {
        if (entries_)
            Folder(absolute);
        batches_.Finish();
    }

    void RunChosen(const std::vector<std::string>& chosen) {
        for (const std::string& entry : chosen) {
            if (!job_.running.load())
                break;
            Chosen(AbsoluteFolderForm(entry));
        }
        Hand(chosen_);
        batches_.Finish();
    }

private:
    // absolute: the folder in absolute form, as the full paths of its entries begin.
    void Folder(const std::string& absolute) {
        auto opened = FolderListing::Open(absolute, buffer_);
        if (!opened)
            return;
        auto listing = std::make_shared<const FolderListing>(std::move(*opened));
        auto batch = NewBatch(listing, absolute);
        const bool listsFolders = (entries_->Types() & kListFolders) != 0;
        for (size_t index = 0; index < listing->Size() && job_.running.load(); ++index) {
            const std::string_view name = listing->Name(index);
            if ((job_.skipHidden && name.starts_with('.')) || entries_->Excludes(name))
                continue;
            const ListedType type = listing->Type(index);
            if (type == ListedType::Folder && !job_.includeSubfolders && !listsFolders)
                continue;
            if ((job_.includeSubfolders || listsFolders) && IsFolder(*listing, index)) {
                if (job_.includeSubfolders) {
                    // Depth first: the rows so far come before the subfolder's.
                    Hand(batch);
                    Folder(absolute + "/" + std::string(name));
                    batch = NewBatch(listing, absolute);
                }
                // A folder's row follows what it holds, so that a rename moves it last.
                if (listsFolders && Selects(name))
                    batch->entries.push_back(static_cast<uint32_t>(index));
            } else if (MayList(type) && Selects(name)) {
                batch->entries.push_back(static_cast<uint32_t>(index));
            }
            if (batch->entries.size() >= kBatchEntries) {
                Hand(batch);
                batch = NewBatch(listing, absolute);
            }
        }
        Hand(batch);
    }

    // Files picked by hand gather in one batch of finished rows, so that a long list costs a
    // batch per few hundred files; a folder hands them on first, keeping the list's order.
    void Chosen(const std::string& path) {
        const std::string_view name = LastPathName(path);
        FileFacts facts;
        int error = 0;
        const std::string probe = path.empty() ? "/" : path; // the root's absolute form is ""
        const EntryKind kind = InspectPath(probe, facts, error);
        if (kind == EntryKind::Folder && IsReadableFolder(probe)) {
            Hand(chosen_);
            if (entries_)
                Folder(path);
            return;
        }
        if (!chosen_)
            chosen_ = std::make_unique<SearchBatch>();
        std::string problem;
        if (kind == EntryKind::Other)
            problem = error != 0 ? ErrorText(error) : Translated("Neither a file nor a folder");
        else if (kind == EntryKind::Folder || !IsReadable(probe))
            problem = ErrorText(errno); // why the folder could not be opened or the file read
        if (!problem.empty()) {
            chosen_->rows.push_back(RefusedRowOf(path, name, problem));
        } else {
            Row row = SearchRowOf(path, name, facts, dates_);
            if (job_.shapeRow)
                job_.shapeRow(row);
            chosen_->rows.push_back(std::move(row));
        }
        if (chosen_->rows.size() == kBatchEntries)
            Hand(chosen_);
    }

    // Whether an entry of a type the listing tells may make a row; a folder is decided apart.
    bool MayList(ListedType type) const {
        const uint8_t types = entries_->Types();
        switch (type) {
        case ListedType::Other:
            return false;
        case ListedType::File:
            return types == 0 || (types & kListFiles) != 0;
        case ListedType::Link:
            return types == 0 || (types & kListLinks) != 0;
        default:
            return true;
        }
    }

    // The tests a name alone decides, the cheap ones first.
    bool Selects(std::string_view name) const {
        return filter_.Selects(name) && entries_->SelectsName(name);
    }

    static std::optional<EntryFilter> EntriesOf(const SearchFilters& filters) {
        std::string error;
        return EntryFilter::Make(filters, error);
    }

    // Only an entry whose type the listing does not tell needs a stat to decide; a search
    // that enters no subfolder leaves it to the stat threads, which pass over a folder.
    static bool IsFolder(const FolderListing& listing, size_t index) {
        FileFacts facts;
        const ListedType type = listing.Type(index);
        return type == ListedType::Folder ||
               (type == ListedType::Unknown && listing.Kind(index, facts) == EntryKind::Folder);
    }

    static std::unique_ptr<SearchBatch> NewBatch(std::shared_ptr<const FolderListing> listing,
                                                 const std::string& absolute) {
        auto batch = std::make_unique<SearchBatch>();
        batch->listing = std::move(listing);
        batch->folder = absolute + "/";
        return batch;
    }

    void Hand(std::unique_ptr<SearchBatch>& batch) {
        if (batch && (!batch->entries.empty() || !batch->rows.empty()))
            batches_.Add(std::move(batch));
        batch.reset();
    }

    void Fill(SearchBatch& batch, DateCells& dates) {
        batch.rows.reserve(batch.entries.size());
        for (const uint32_t index : batch.entries) {
            if (!job_.running.load())
                return;
            FileFacts facts;
            const std::optional<bool> byName = Inspect(*batch.listing, index, facts);
            if (!byName)
                continue;
            const std::string_view name = batch.listing->Name(index);
            const std::string path = batch.folder + std::string(name);
            Row row = *byName ? NamedRowOf(path, name) : SearchRowOf(path, name, facts, dates);
            if (job_.shapeRow)
                job_.shapeRow(row);
            batch.rows.push_back(std::move(row));
        }
    }

    // Whether an entry makes a row: absent when not, else true when its name is all the row
    // has (a plain file the job wants no facts of), false when facts holds what it shows.
    std::optional<bool> Inspect(const FolderListing& listing, uint32_t index,
                                FileFacts& facts) const {
        if (const uint8_t types = entries_->Types(); types != 0) {
            const ListedType own = listing.OwnType(index, facts);
            const bool wanted = (own == ListedType::File && (types & kListFiles)) ||
                                (own == ListedType::Folder && (types & kListFolders)) ||
                                (own == ListedType::Link && (types & kListLinks));
            if (!wanted || !entries_->SelectsFacts(facts.size, facts.modified))
                return std::nullopt;
            return false;
        }
        if (!job_.statFiles && !entries_->NeedsFacts() && listing.Type(index) == ListedType::File)
            return true;
        if (listing.Kind(index, facts) != EntryKind::File ||
            !entries_->SelectsFacts(facts.size, facts.modified))
            return std::nullopt;
        return false;
    }

    void Take(SearchBatch& batch) {
        for (Row& row : batch.rows) {
            if (!job_.running.load())
                return;
            const int added = job_.list.AppendRow(std::move(row));
            if (job_.rowStep)
                job_.rowStep(added);
        }
    }

    const SearchJob& job_;
    NameFilter filter_;
    std::optional<EntryFilter> entries_;  // absent: a bad expression, which lists nothing
    std::vector<char> buffer_;            // the listing's, reused from folder to folder
    std::unique_ptr<SearchBatch> chosen_; // rows of chosen files not yet handed on
    DateCells dates_;                     // for the rows of chosen files
    SearchBatches batches_;               // last: its threads use the members above
};

} // namespace

void SearchFolder(const SearchJob& job, const std::string& folderText) {
    Search(job).Run(AbsoluteFolderForm(folderText));
}

void SearchChosen(const SearchJob& job, const std::vector<std::string>& chosen) {
    Search(job).RunChosen(chosen);
}

} // namespace sorvane
