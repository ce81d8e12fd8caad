// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_job.h"
#include "download/http_session.h"
#include "download/part_file.h"
#include "results/row_outcome.h"

#include <functional>
#include <optional>
#include <string>

namespace sorvane {

// A file that was fetched and may hold further links.
struct FetchedFile {
    std::string path;        // where it was saved
    std::string pageAddress; // the address it came from, after redirects
};

// One address of the job on its way into the save folder, over one or more tries. The file
// is written to a part file that takes its name only once it is complete and as long as the
// server announced; a transfer cut short keeps its part for a later job to resume.
class FileDownload {
public:
    // The file goes into subfolder of the save folder (empty, or "a/b/" when the job keeps
    // the address's folders) under name; one that is not to be kept is read for its links
    // only and never takes the name.
    FileDownload(const DownloadJob& job, std::string address, std::string subfolder,
                 std::string name, bool keep = true);

    // Gives a name the server offers to the file in the job: the name itself, or another when
    // another address of the job has it.
    using NameClaim = std::function<std::string(const std::string& name)>;
    // With the job's contentDisposition, the name the server offers replaces the address's
    // once the answer's head is known; claim keeps it from colliding within the job.
    void ClaimNamesWith(NameClaim claim) { claim_ = std::move(claim); }
    // The SHA-256 (lowercase hex) the file must have, beside those of the job's checksum list.
    void ExpectSha256(std::string digest) { expectedSha256_ = std::move(digest); }

    // The request of the next try; absent when there is nothing to fetch, and then the
    // outcome is final.
    std::optional<FetchRequest> Prepare();
    // Where the body of the try goes; valid until the try's Finish.
    FetchSink Sink();
    // After a try. False when another try is worth it and allowed (triesLeft > 0); else the
    // outcome is final.
    bool Finish(const FetchResult& result, int triesLeft);
    // The final outcome of a file that was never tried.
    void Decide(RowOutcome outcome) {
        outcome_ = std::move(outcome);
        decided_ = true;
    }

    const std::string& Name() const { return name_; }
    const RowOutcome& Outcome() const { return outcome_; }
    int Tries() const { return tries_; }
    const std::string& LastReason() const { return lastReason_; }
    const std::optional<FetchedFile>& Fetched() const { return fetched_; }
    // A file read and not kept goes once its links are taken.
    void DropUnkept();
    // Writes the row's cells and outcome.
    void FillRow(ResultList& list, int row) const;

private:
    bool Place(const FetchResult& result);
    bool NamedByServer() const { return keep_ && job_.choices.contentDisposition; }
    void TakeServerName(std::string_view disposition);
    // Notes what stands under the target's name; the outcome when that ends the file's way.
    std::optional<RowOutcome> LookAtTarget();
    FetchRequest Request() const;
    // The digest the file must have; empty when none is named.
    std::string ExpectedSha256() const;
    // Whether an answer with this head is to replace the file in the folder.
    bool Replaces(const ResponseHead& head);

    const DownloadJob& job_;
    std::string address_;
    std::string subfolder_;
    std::string name_;
    std::string target_;
    bool keep_;
    NameClaim claim_;
    std::string expectedSha256_;
    RowOutcome declined_; // why the answer's body was refused
    bool existed_ = false;
    uint64_t existingSize_ = 0;
    int64_t existingModified_ = 0;
    std::optional<int64_t> serverTime_; // the answer's Last-Modified
    std::optional<PartFile> part_;
    bool decided_ = false;
    int tries_ = 0;
    std::string lastReason_;
    RowOutcome outcome_;
    uint64_t bytes_ = 0;
    bool saved_ = false;
    std::optional<FetchedFile> fetched_;
};

} // namespace sorvane
