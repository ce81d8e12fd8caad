#include "download/download_one.h"

#include "platform/path_status.h"
#include "platform/temp_file.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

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

void FinishRow(ResultList& list, int row, const std::string& folder, const std::string& name,
               int64_t kb, bool saved) {
    list.Modify([&](ResultTable& table) {
        Row& target = table.rows[static_cast<size_t>(row)];
        if (saved)
            target.SetCell(1, GroupThousands(std::to_string(kb)));
        target.SetCell(5, folder + name);
        target.SetCell(6, name);
        target.SetCell(7, SortSizeText(kb));
        target.light = saved ? StatusLight::Green : StatusLight::Red;
    });
}

// Everything after the row is added; absent when nothing was fetched. A fetched file fills
// the row's cells.
std::optional<FetchedFile> FetchIntoFolder(const DownloadJob& job, HttpSession& session,
                                           const std::string& address, const std::string& name,
                                           int row) {
    if (!IsSaveableName(name))
        return std::nullopt;
    const std::string target = job.folder + name;
    const PathStatus existing = StatusOf(target);
    if (existing.exists && (!job.overwrite || !existing.regularFile))
        return std::nullopt;
    auto part = TempFile::Create(job.folder, kPartFilePrefix);
    if (!part)
        return std::nullopt;
    const FetchSink sink{[&](int64_t length) {
                             return !existing.exists ||
                                    (length > 0 && static_cast<uint64_t>(length) > existing.size);
                         },
                         [&](std::string_view bytes) { return part->Write(bytes); }};
    const FetchResult fetched = session.Fetch(address, sink);
    if (fetched.outcome != FetchOutcome::Complete || !part->Close())
        return std::nullopt;
    const int64_t kb = KbNumber(part->Size());
    const bool saved =
        existing.exists ? part->ReplaceTo(target) : part->MoveTo(target) == MoveResult::Moved;
    FinishRow(job.list, row, job.folder, name, kb, saved);
    return FetchedFile{target, fetched.finalAddress};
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
    result.fetched = FetchIntoFolder(job, session, address, fileName, row);
    if (!result.fetched)
        job.list.SetLight(row, StatusLight::Red);
    job.list.Modify([](ResultTable& table) { RefreshWidths(table, JobMode::Download); });
    return result;
}

} // namespace sorvane
