// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_job.h"
#include "download/http_session.h"

#include <optional>
#include <string>

namespace sorvane {

// A file that was fetched and may hold further links.
struct FetchedFile {
    std::string path;        // where it was to be saved
    std::string pageAddress; // the address it came from, after redirects
};

struct DownloadOneResult {
    bool rowAdded = false;
    std::optional<FetchedFile> fetched; // absent when nothing was fetched
};

// Fetches address into the job's folder under name (with every "?" removed) and reports it as
// one row. An existing file stays unless the job overwrites and the server reports a larger
// size; then the new file replaces it only once it is complete. A body that fails in any way
// leaves nothing under the name. No row when running is false or name is empty.
DownloadOneResult DownloadOne(const DownloadJob& job, HttpSession& session,
                              const std::string& address, const std::string& name);

} // namespace sorvane
