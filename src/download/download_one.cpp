// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_one.h"

#include "platform/error_text.h"
#include "platform/path_status.h"
#include "platform/temp_file.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace sorvane {
namespace {

std::string WithoutQuestionMarks(const std::string& name) {
    std::string result;
    for (const char c : name) {
        if (c != '?')
            result += c;
    }
    return result;
}

// A name that stays inside the save folder and that the file system can hold; names of the
// job's own temporary files are refused too, so that a later clean-up cannot remove one.
bool IsSaveableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos &&
           !name.starts_with(kPartFilePrefix);
}

std::string SortSizeText(int64_t kb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15" PRId64, kb);
    return text;
}

RowOutcome Saved() {
    return {StatusLight::Green, RowStatus::Done, {}};
}

RowOutcome Failed(std::string reason) {
    return {StatusLight::Red, RowStatus::Failed, std::move(reason)};
}

// A file already in the folder stays; its row keeps the red light it has always had.
RowOutcome Skipped(std::string reason) {
    return {StatusLight::Red, RowStatus::Skipped, std::move(reason)};
}

// The row's outcome and, when a file was fetched, what it was.
struct Attempt {
    RowOutcome outcome;
    std::optional<FetchedFile> fetched{};
};

void FillCells(ResultList& list, int row, const std::string& folder, const std::string& name,
               uint64_t bytes, bool saved) {
    const int64_t kb = KbNumber(bytes);
    list.Modify([&](ResultTable& table) {
        Row& target = table.rows[static_cast<size_t>(row)];
        if (saved)
            target.SetCell(1, GroupThousands(std::to_string(kb)));
        target.SetPathAndName(folder + name, name);
        target.SetCell(7, SortSizeText(kb));
        target.bytes = bytes;
    });
}

// Why what stands under the name already keeps the transfer from going ahead; absent when
// nothing does or the job may replace it.
std::optional<RowOutcome> Refused(const DownloadJob& job, const PathStatus& existing) {
    if (existing.exists && !job.overwrite)
        return Skipped("Already in the folder (Overwrite is off)");
    if (existing.exists && !existing.regularFile)
        return Failed("Already in the folder, and not a file");
    return std::nullopt;
}

// Gives the complete temporary file the name, replacing the file there only when one was.
RowOutcome PlaceFile(TempFile& part, const std::string& target, bool replace) {
    if (replace)
        return part.ReplaceTo(target) ? Saved() : Failed(ErrorText(errno));
    switch (part.MoveTo(target)) {
    case MoveResult::Moved:
        return Saved();
    case MoveResult::TargetExists:
        return Failed("Another file took the name during the transfer");
    case MoveResult::Failed:
        break;
    }
    return Failed("The file could not be given its name");
}

// Everything after the row is added. A fetched file fills the row's cells.
Attempt FetchIntoFolder(const DownloadJob& job, HttpSession& session, const std::string& address,
                        const std::string& name, int row) {
    if (!IsSaveableName(name))
        return {Failed("Not a name a file can have here")};
    const std::string target = job.folder + name;
    const PathStatus existing = StatusOf(target);
    if (auto refused = Refused(job, existing))
        return {std::move(*refused)};
    auto part = TempFile::Create(job.folder, kPartFilePrefix);
    if (!part)
        return {Failed(ErrorText(errno))};
    const FetchSink sink{[&](int64_t length) {
                             return !existing.exists ||
                                    (length > 0 && static_cast<uint64_t>(length) > existing.size);
                         },
                         [&](std::string_view bytes) { return part->Write(bytes); }};
    const FetchResult fetched = session.Fetch(address, sink);
    if (fetched.outcome == FetchOutcome::Declined)
        return {Skipped("Already in the folder (the server's file is not larger)")};
    // A failed write ends the transfer too; the disk's reason is the one that matters then.
    if (fetched.outcome != FetchOutcome::Complete || !part->Close())
        return {Failed(part->Error() != 0 ? ErrorText(part->Error()) : fetched.reason)};
    const uint64_t bytes = part->Size();
    RowOutcome placed = PlaceFile(*part, target, existing.exists);
    FillCells(job.list, row, job.folder, name, bytes, placed.status == RowStatus::Done);
    return {std::move(placed), FetchedFile{target, fetched.finalAddress}};
}

} // namespace

DownloadOneResult DownloadOne(const DownloadJob& job, HttpSession& session,
                              const std::string& address, const std::string& name) {
    DownloadOneResult result;
    if (!job.running || name.empty())
        return result;
    const std::string fileName = WithoutQuestionMarks(name);
    const int row =
        job.list.AppendRow(Row::FromCells({fileName, "", "", "", "", "", "", "", "", ""}));
    result.rowAdded = true;
    Attempt attempt = FetchIntoFolder(job, session, address, fileName, row);
    result.fetched = std::move(attempt.fetched);
    job.list.Modify([&](ResultTable& table) {
        ApplyOutcome(table.rows[static_cast<size_t>(row)], attempt.outcome);
        RefreshWidths(table, JobMode::Download);
    });
    return result;
}

} // namespace sorvane
