// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/download_one.h"

#include "download/address.h"
#include "download/content_disposition.h"
#include "download/file_digest.h"
#include "download/http_headers.h"
#include "platform/error_text.h"
#include "platform/file_times.h"
#include "platform/path_status.h"
#include "platform/subfolders.h"
#include "results/cell_text.h"
#include "results/column_sets.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace sorvane {
namespace {

// A name that the file system can hold as one entry of a folder; names of the job's own
// part files are refused too, so that a part cannot take the place of a file.
bool IsSaveableName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos &&
           !name.starts_with(kPartFilePrefix);
}

// Every folder of a subfolder ("a/b/") must be saveable: so nothing lands outside the save
// folder.
bool IsSaveableSubfolder(std::string_view path) {
    for (size_t slash; (slash = path.find('/')) != std::string_view::npos;) {
        if (!IsSaveableName(path.substr(0, slash)))
            return false;
        path.remove_prefix(slash + 1);
    }
    return path.empty();
}

std::string SortSizeText(int64_t kb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15" PRId64, kb);
    return text;
}

// Why the transfer's hidden files could not be opened or written, in plain words.
std::string HiddenFileError(int error) {
    if (error == ELOOP)
        return "A link or other special file stands where the transfer's hidden files go; "
               "nothing was written through it";
    return ErrorText(error);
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

} // namespace

FileDownload::FileDownload(const DownloadJob& job, std::string address, std::string subfolder,
                           std::string name, bool keep)
    : job_(job), address_(std::move(address)), subfolder_(std::move(subfolder)),
      name_(std::move(name)), target_(job.folder + subfolder_ + name_), keep_(keep) {}

std::optional<FetchRequest> FileDownload::Prepare() {
    if (decided_)
        return std::nullopt;
    if (tries_++ > 0)
        return Request();
    if (!IsSaveableName(name_) || !IsSaveableSubfolder(subfolder_)) {
        outcome_ = Failed("Not a name a file can have here");
        return std::nullopt;
    }
    if (auto refused = MakeSubfolders(job_.folder, subfolder_)) {
        outcome_ = Failed(std::move(*refused));
        return std::nullopt;
    }
    // A name the server gives is known only from its answer: the folder is looked at then.
    if (!NamedByServer()) {
        if (auto refused = LookAtTarget()) {
            outcome_ = std::move(*refused);
            return std::nullopt;
        }
    }
    if (!HttpAddress(address_)) {
        outcome_ = Failed("Not an http or https address");
        return std::nullopt;
    }
    const std::string folder = target_.substr(0, target_.rfind('/') + 1);
    if (auto part = PartFile::Open(folder, address_))
        part_.emplace(std::move(*part));
    if (!part_) {
        outcome_ = Failed(errno == EWOULDBLOCK
                              ? "Another transfer of this address into the folder is under way"
                              : HiddenFileError(errno));
        return std::nullopt;
    }
    return Request();
}

FetchRequest FileDownload::Request() const {
    FetchRequest request{address_, part_->Size(), part_->Validator()};
    if (existed_ && job_.choices.newerOnly)
        request.ifModifiedSince = existingModified_;
    return request;
}

FetchSink FileDownload::Sink() {
    return {[this](const ResponseHead& head) {
                if (NamedByServer()) {
                    TakeServerName(head.disposition);
                    if (auto refused = LookAtTarget()) {
                        declined_ = std::move(*refused);
                        return false;
                    }
                }
                if (!Replaces(head))
                    return false;
                serverTime_ = ParseHttpDate(head.lastModified);
                return part_->Begin(head.offset, head.validator);
            },
            [this](std::string_view bytes) { return part_->Write(bytes); }};
}

// A name the server offers that cannot be saved here leaves the address's name.
void FileDownload::TakeServerName(std::string_view disposition) {
    const std::string offered = ServerFileName(disposition);
    if (!IsSaveableName(offered))
        return;
    name_ = claim_ ? claim_(offered) : offered;
    target_ = job_.folder + subfolder_ + name_;
}

bool FileDownload::Replaces(const ResponseHead& head) {
    if (!existed_)
        return true;
    if (job_.choices.newerOnly) {
        // A server that ignores If-Modified-Since still names the time of its file.
        const auto changed = ParseHttpDate(head.lastModified);
        if (head.code != 304 && (!changed || *changed > existingModified_))
            return true;
        declined_ = {StatusLight::Green, RowStatus::Skipped, "Not changed on the server"};
        // Its links are those of the file in the folder.
        fetched_ = FetchedFile{target_, address_};
        bytes_ = existingSize_;
        return false;
    }
    // A file in the folder is replaced only by a larger one.
    if (head.length > 0 && static_cast<uint64_t>(head.length) > existingSize_)
        return true;
    declined_ = Skipped("Already in the folder (the server's file is not larger)");
    return false;
}

std::string FileDownload::ExpectedSha256() const {
    if (!expectedSha256_.empty())
        return expectedSha256_;
    return job_.checksums != nullptr ? job_.checksums->For(subfolder_ + name_) : std::string();
}

std::optional<RowOutcome> FileDownload::LookAtTarget() {
    // A file that is only read leaves whatever is under its name alone.
    const PathStatus existing = keep_ ? StatusOf(target_) : PathStatus{};
    existed_ = existing.exists;
    existingSize_ = existing.size;
    existingModified_ = existing.modified;
    if (existing.exists && !job_.overwrite && !job_.choices.newerOnly)
        return Skipped("Already in the folder (Overwrite is off)");
    if (existing.exists && !existing.regularFile)
        return Failed("Already in the folder, and not a file");
    return std::nullopt;
}

bool FileDownload::Finish(const FetchResult& result, int triesLeft) {
    if (result.outcome == FetchOutcome::Declined && part_->Error() == 0) {
        part_->Discard();
        outcome_ = declined_;
        return true;
    }
    // A failed write ends the transfer too; the disk's reason is the one that matters then.
    if (part_->Error() != 0) {
        outcome_ = Failed(HiddenFileError(part_->Error()));
        part_->Discard();
        return true;
    }
    if (result.outcome == FetchOutcome::Complete)
        return Place(result);
    lastReason_ = result.reason;
    if (result.restart)
        part_->Begin(0, {});
    if (result.passing && triesLeft > 0 && result.outcome != FetchOutcome::Stopped)
        return false;
    if (tries_ > 1)
        lastReason_ += " (" + std::to_string(tries_) + " tries)";
    outcome_ = Failed(lastReason_);
    // A cut-short transfer keeps its part for the next job when the rest can be asked for;
    // other failures leave nothing.
    const bool cutShort = result.passing || result.outcome == FetchOutcome::Stopped;
    if (!cutShort || !part_->Resumable())
        part_->Discard();
    return true;
}

bool FileDownload::Place(const FetchResult& result) {
    if (!part_->Close()) {
        outcome_ = Failed(ErrorText(part_->Error()));
        part_->Discard();
        return true;
    }
    bytes_ = part_->Size();
    fetched_ = FetchedFile{keep_ ? target_ : part_->Path(), result.finalAddress};
    if (!keep_) {
        outcome_ = {StatusLight::Green, RowStatus::Skipped, "Read for its links, not kept"};
        return true;
    }
    // A file that is not what the checksum says never takes its name, nor replaces a file.
    if (const std::string expected = ExpectedSha256(); !expected.empty()) {
        const auto actual = FileSha256(part_->Path());
        if (actual != expected) {
            outcome_ = Failed(actual ? "Its SHA-256 is not the one expected; it was removed"
                                     : "Its SHA-256 could not be computed: " + ErrorText(errno));
            fetched_.reset();
            part_->Discard();
            return true;
        }
    }
    if (existed_) {
        outcome_ = part_->ReplaceTo(target_) ? Saved() : Failed(ErrorText(errno));
    } else {
        switch (part_->MoveTo(target_)) {
        case MoveResult::Moved:
            outcome_ = Saved();
            break;
        case MoveResult::TargetExists:
            outcome_ = Failed("Another file took the name during the transfer");
            break;
        case MoveResult::Failed:
            outcome_ = Failed("The file could not be given its name");
            break;
        }
    }
    saved_ = outcome_.status == RowStatus::Done;
    if (saved_ && job_.choices.remoteTime && serverTime_)
        SetFileTime(target_, *serverTime_);
    part_->Discard(); // a part that could not take its name is of no further use
    return true;
}

void FileDownload::DropUnkept() {
    if (!keep_ && part_)
        part_->Discard();
}

void FileDownload::FillRow(ResultList& list, int row) const {
    const int64_t kb = KbNumber(bytes_);
    list.Modify([&](ResultTable& table) {
        Row& target = table.rows[static_cast<size_t>(row)];
        target.SetCell(0, name_); // the server may have named the file
        if (fetched_ && keep_) {
            if (saved_)
                target.SetCell(1, GroupThousands(std::to_string(kb)));
            target.SetPathAndName(target_, name_);
            target.SetCell(7, SortSizeText(kb));
            target.bytes = bytes_;
        }
        ApplyOutcome(target, outcome_);
        RefreshWidths(table, JobMode::Download);
    });
}

} // namespace sorvane
