// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_job.h"
#include "download/http_session.h"
#include "download/link_scan.h"

#include <string>
#include <vector>

namespace sorvane {

// DownloadOne together with the link scans: with Recurse on, every fetched file is scanned
// and its links are downloaded in turn, depth first in the order they stand in their files.
// An address that is a local file (no "://") is scanned for page links and then as a link
// list, and gets its own row after all of those. The pending work is kept on a stack of its
// own, not on the thread's, so a chain of any length cannot exhaust the stack.
class Crawl {
public:
    Crawl(const DownloadJob& job, HttpSession& session) : job_(job), session_(session) {}

    // Everything that the address leads to; returns early once running is false.
    void Run(const std::string& address, const std::string& name);

private:
    struct Task {
        enum class Kind { Download, ScanList, LocalRow } kind;
        std::string address;
        std::string name;
    };

    void Download(Task& task);
    // The scan's links, to be taken next and in their order.
    void Push(LinkScan scan);

    const DownloadJob& job_;
    HttpSession& session_;
    std::vector<Task> pending_; // the next task last
};

} // namespace sorvane
