// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/planned_file_looks.h"

#include "platform/folder_listing.h"
#include "platform/move_file.h"

#include <algorithm>
#include <fcntl.h>
#include <thread>

namespace sorvane {
namespace {

// Fewer rows than this are looked at on the job's thread alone: a thread would cost more.
constexpr size_t kRowsWorthAThread = 256;

// One thread's share: its own open folder and date cells.
class Looker {
public:
    Looker(RenameJob& job, bool journalled) : job_(job), journalled_(journalled) {}

    void Look(PlannedRename& plan) {
        const bool lacksFacts = job_.list.Read([&](const ResultTable& table) {
            return LacksFacts(table.rows[static_cast<size_t>(plan.row)]);
        });
        if (!lacksFacts && !journalled_)
            return;
        // In the open folder, the kernel looks up one name instead of a whole path.
        const std::string& folderText = FolderOf(job_, plan);
        const int folder = folders_.Folder(folderText);
        const int at = folder >= 0 ? folder : AT_FDCWD;
        const std::string prefix = folder >= 0 ? std::string() : folderText;
        FileFacts facts;
        const EntryKind kind =
            InspectEntry(at, (prefix + plan.oldName).c_str(), facts, &plan.identity);
        if (kind == EntryKind::File && lacksFacts)
            job_.list.Modify([&](ResultTable& table) {
                FillFacts(table.rows[static_cast<size_t>(plan.row)], facts, dates_);
            });
    }

private:
    RenameJob& job_;
    bool journalled_;
    FolderMoves folders_;
    DateCells dates_;
};

void LookAtRange(RenameJob& job, const std::vector<PlannedRename*>& batch, size_t begin, size_t end,
                 bool journalled) {
    Looker looker(job, journalled);
    for (size_t i = begin; i < end; ++i)
        looker.Look(*batch[i]);
}

} // namespace

void LookAtPlannedFiles(RenameJob& job, const std::vector<PlannedRename*>& batch, bool journalled,
                        size_t mostThreads) {
    const size_t cores = mostThreads > 0 ? mostThreads : std::thread::hardware_concurrency();
    const size_t threads =
        std::clamp<size_t>(cores, 1, std::max<size_t>(batch.size() / kRowsWorthAThread, 1));
    std::vector<std::thread> helpers;
    const size_t share = (batch.size() + threads - 1) / threads;
    for (size_t t = 1; t < threads; ++t) {
        const size_t begin = std::min(batch.size(), t * share);
        const size_t end = std::min(batch.size(), begin + share);
        try {
            helpers.emplace_back([&job, &batch, begin, end, journalled] {
                LookAtRange(job, batch, begin, end, journalled);
            });
        } catch (const std::system_error&) {
            LookAtRange(job, batch, begin, end, journalled); // no thread: this one does it
        }
    }
    LookAtRange(job, batch, 0, std::min(batch.size(), share), journalled);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace sorvane
