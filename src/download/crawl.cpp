// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/crawl.h"

#include "download/download_one.h"

namespace sorvane {

void Crawl::Run(const std::string& address, const std::string& name) {
    pending_.push_back({Task::Kind::Download, address, name});
    while (!pending_.empty() && job_.running) {
        Task task = std::move(pending_.back());
        pending_.pop_back();
        switch (task.kind) {
        case Task::Kind::Download:
            Download(task);
            break;
        case Task::Kind::ScanList:
            Push(ScanLinkList(task.address));
            break;
        case Task::Kind::LocalRow:
            DownloadOne(job_, session_, task.address, task.name);
            break;
        }
    }
    pending_.clear();
}

void Crawl::Download(Task& task) {
    if (task.name.empty())
        return;
    if (task.address.find("://") == std::string::npos) {
        // Taken in reverse: the page's links first, then the list's, then the file's own row.
        const std::string path = task.address;
        pending_.push_back({Task::Kind::LocalRow, task.address, std::move(task.name)});
        pending_.push_back({Task::Kind::ScanList, path, {}});
        Push(ScanPageLinks(path, path, job_.filter));
        return;
    }
    const DownloadOneResult result = DownloadOne(job_, session_, task.address, task.name);
    if (job_.recurse && result.fetched)
        Push(ScanPageLinks(result.fetched->path, result.fetched->pageAddress, job_.filter));
}

void Crawl::Push(LinkScan scan) {
    if (scan.overLimit)
        WriteLog(job_.log, 1, "Over %i recursive links ... quit searching", kMaxLinksPerFile);
    for (auto link = scan.links.rbegin(); link != scan.links.rend(); ++link)
        pending_.push_back({Task::Kind::Download, std::move(link->address), std::move(link->name)});
}

} // namespace sorvane
