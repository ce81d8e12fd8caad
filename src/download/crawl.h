// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/address_glob.h"
#include "download/crawl_scope.h"
#include "download/download_job.h"
#include "download/download_one.h"
#include "download/http_session.h"
#include "download/link_scan.h"
#include "download/robots_rules.h"

#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sorvane {

// The addresses of the series, with their links when the job recurses, fetched up to the
// job's parallel transfers at once. The rows come in the order a depth-first walk would add
// them, one after another: each link of a file right after the file, in the order it stands
// there. A row shows as soon as its transfer starts when all rows before it are finished;
// else it shows, in its place, once they are. An address that is a local file (no "://") is
// scanned for page links and then as a link list; it gets a row of its own, a failed one,
// only when neither scan finds a link.
class Crawl {
public:
    Crawl(const DownloadJob& job, HttpSession& session);
    ~Crawl();

    // Everything the series leads to; returns early once running is false.
    void Run();

private:
    using Clock = std::chrono::steady_clock;
    struct Node;
    using NodeList = std::list<Node>;
    using NodeRef = NodeList::iterator;
    struct Host;
    enum class Start { Started, Later, Done };

    void AddFromSeries();
    void StartReady();
    Start TryStart(NodeRef node);
    void Expand(NodeRef node);
    void RefuseLocalFile(NodeRef node);
    Start RobotsCheck(NodeRef node, Host& host);
    std::unique_ptr<FileDownload> NewFile(const Node& node);
    std::string ClaimName(const std::string& address, const std::string& subfolder,
                          const std::string& name);
    void OnFinished(HttpSession::Finished& finished);
    void ShowRows(bool over);
    void EndWaiting();
    // The links of a scan that the crawl takes, inserted after node in their order and noted
    // in fresh_.
    void InsertLinks(NodeRef node, LinkScan scan, bool fromLocalFile);
    NodeRef InsertAfter(NodeRef node, Node child);

    const DownloadJob& job_;
    HttpSession& session_;
    std::vector<AddressGlob> series_; // the job's address, then those it lists
    size_t seriesAt_ = 0;             // the one being walked
    uint64_t nextIndex_ = 0;          // the next address of that one
    NodeList order_;                  // every node that has no finished row yet, in row order
    std::list<NodeRef> waiting_;      // the nodes to start, roughly in row order
    std::vector<NodeRef> fresh_;      // nodes inserted and not yet waiting
    std::map<HttpSession::TransferId, NodeRef> running_;
    std::map<HttpSession::TransferId, std::string> robotsFetches_; // to the host they are of
    std::unordered_map<std::string, Host> hosts_;
    std::unordered_set<std::string> seen_;               // addresses taken into the crawl
    std::unordered_map<std::string, std::string> names_; // name taken -> by which address
    std::mt19937 random_;
    LinkSelector select_; // the links of a page that the crawl takes
};

} // namespace sorvane
