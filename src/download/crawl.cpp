// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/crawl.h"

#include "download/address.h"
#include "download/address_without_password.h"
#include "download/job_address.h"
#include "download/retry_delay.h"
#include "numbering/range_pattern.h"
#include "platform/file_name_pieces.h"
#include "platform/text.h"

#include <cmath>
#include <thread>

namespace sorvane {
namespace {

constexpr size_t kLongestRobotsFile = 512 * 1024;
// How many waiting nodes one look for a free transfer goes through; those behind them wait
// for the next look.
constexpr size_t kLookAhead = 256;

// An address with a field that cannot be read is fetched as it stands: the front ends
// refuse such an address before the job starts.
AddressGlob GlobOf(std::string_view addressPattern, const RangePattern& range) {
    GlobReading reading = ReadJobAddressGlob(addressPattern, range);
    if (!reading.problem.empty())
        return AddressGlob{.literals = {std::string(addressPattern)}};
    return std::move(reading.glob);
}

std::vector<AddressGlob> SeriesOf(const DownloadJob& job) {
    std::vector<AddressGlob> series;
    if (!job.addressPattern.empty() && job.rangeBegin <= job.rangeEnd) {
        RangePattern range;
        range.rangeText = job.rangeText;
        range.rangeBegin = job.rangeBegin;
        range.rangeEnd = job.rangeEnd;
        range.padWidth = job.padWidth;
        series.push_back(GlobOf(job.addressPattern, range));
    }
    for (const std::string& typed : job.choices.listedAddresses) {
        const JobAddress address = NormaliseAddress(typed);
        series.push_back(GlobOf(address.addressPattern, address.range));
    }
    return series;
}

bool IsLocal(const std::string& address) {
    return address.find("://") == std::string::npos;
}

// The folders of the address's path as folders under the save folder ("a/b/" for
// "http://h/a/b/c.jpg"), each percent-decoded; absent when one of them cannot be a folder's
// name there.
std::optional<std::string> MirrorFolder(const std::string& address) {
    const std::string pathAndQuery = PathAndQueryOf(address);
    std::string_view path = pathAndQuery;
    path = path.substr(0, path.find('?'));
    path = path.substr(0, path.rfind('/') + 1);
    std::string folder;
    for (size_t slash; (slash = path.find('/')) != std::string_view::npos;) {
        const std::string_view segment = path.substr(0, slash);
        path.remove_prefix(slash + 1);
        if (segment.empty())
            continue;
        const std::string name = LinkFileName(segment);
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
            return std::nullopt;
        folder += name + "/";
    }
    return folder;
}

// With --accept or --reject, the files they accept and every page, read for its links; else
// the filter's choice, and pages too when they are to be followed.
LinkSelector SelectorOf(const DownloadJob& job) {
    const KeepRules& rules = job.choices.keep;
    if (rules.Active())
        return [rules](std::string_view text) {
            const std::string name = LinkFileName(text);
            return IsPageName(name) || rules.Accepts(name);
        };
    LinkSelector chosen = FilterSelector(job.filter);
    if (!rules.followPages)
        return chosen;
    return
        [chosen](std::string_view text) { return chosen(text) || IsPageName(LinkFileName(text)); };
}

} // namespace

struct Crawl::Node {
    enum class Kind { Download, ScanList } kind;
    std::string address;
    std::string name;
    int depth = 0; // links away from the address of the series it came from
    std::shared_ptr<const CrawlScope> scope;
    bool started = false; // it was tried, or its outcome is known
    bool done = false;
    int row = -1;
    std::unique_ptr<FileDownload> file{};
    Clock::time_point notBefore{};
    size_t linksFound = 0; // ScanList: the links its file gave so far
};

struct Crawl::Host {
    enum class Robots { Unknown, Fetching, Known } robots = Robots::Unknown;
    RobotsRules rules;
    std::string robotsText;
    Clock::time_point nextStart{};
    std::chrono::milliseconds wait{};
};

Crawl::Crawl(const DownloadJob& job, HttpSession& session)
    : job_(job), session_(session), series_(SeriesOf(job)), random_(std::random_device{}()),
      select_(SelectorOf(job)) {}

Crawl::~Crawl() = default;

void Crawl::Run() {
    for (;;) {
        AddFromSeries();
        StartReady();
        ShowRows(false);
        if (order_.empty() && seriesAt_ == series_.size())
            return;
        if (!job_.running)
            break;
        if (session_.InFlight() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (HttpSession::Finished& finished : session_.Step(std::chrono::milliseconds(20)))
            OnFinished(finished);
    }
    // Stopped: the transfers in flight end as stopped, and what waits for another try fails.
    while (session_.InFlight() > 0) {
        for (HttpSession::Finished& finished : session_.Step(std::chrono::milliseconds(0)))
            OnFinished(finished);
    }
    EndWaiting();
    ShowRows(true);
}

// The series is taken a few addresses ahead of the transfers, so that a long range costs
// no memory.
void Crawl::AddFromSeries() {
    const size_t ahead = static_cast<size_t>(std::max(1, job_.choices.parallel)) * 2 + 2;
    while (waiting_.size() < ahead && seriesAt_ < series_.size() && job_.running) {
        const AddressGlob& glob = series_[seriesAt_];
        const std::vector<std::string> values = glob.ValuesAt(nextIndex_);
        if (++nextIndex_ == glob.Count()) {
            ++seriesAt_;
            nextIndex_ = 0;
        }
        std::string address = glob.Join(values);
        std::string name = job_.choices.namePattern.empty()
                               ? SeriesFileName(address)
                               : NameFromFields(job_.choices.namePattern, values);
        if (name.empty() || !seen_.insert(address).second)
            continue;
        auto scope = std::make_shared<const CrawlScope>(job_.choices, address);
        fresh_.push_back(InsertAfter(order_.end(), {Node::Kind::Download, std::move(address),
                                                    std::move(name), 0, std::move(scope)}));
    }
    waiting_.insert(waiting_.end(), fresh_.begin(), fresh_.end());
    fresh_.clear();
}

void Crawl::StartReady() {
    const size_t parallel = static_cast<size_t>(std::max(1, job_.choices.parallel));
    size_t looked = 0;
    for (auto it = waiting_.begin(); it != waiting_.end() && looked < kLookAhead; ++looked) {
        if (session_.InFlight() >= parallel || !job_.running)
            break;
        const Start start = TryStart(*it);
        waiting_.insert(std::next(it), fresh_.begin(), fresh_.end());
        fresh_.clear();
        it = start == Start::Later ? std::next(it) : waiting_.erase(it);
    }
}

Crawl::Start Crawl::TryStart(NodeRef node) {
    if (node->kind == Node::Kind::ScanList) {
        LinkScan scan = ScanLinkList(node->address);
        node->linksFound += scan.links.size();
        InsertLinks(node, std::move(scan), true);
        if (node->linksFound == 0)
            RefuseLocalFile(node);
        node->started = node->done = true;
        return Start::Done;
    }
    if (node->kind == Node::Kind::Download && IsLocal(node->address)) {
        Expand(node);
        return Start::Done;
    }
    const auto now = Clock::now();
    if (now < node->notBefore)
        return Start::Later;
    Host& host = hosts_[HostOf(node->address)];
    if (node->depth > 0 && job_.choices.obeyRobots) {
        if (const Start robots = RobotsCheck(node, host); robots != Start::Started)
            return robots;
    }
    if (now < host.nextStart)
        return Start::Later;
    if (!node->file)
        node->file = NewFile(*node);
    node->started = true;
    const auto request = node->file->Prepare();
    if (!request) {
        node->done = true;
        ++job_.progress.filesDone;
        return Start::Done;
    }
    running_[session_.Start(*request, node->file->Sink())] = node;
    // The job's own wait, or the longer one the host's robots.txt asks for.
    const auto wait = std::chrono::milliseconds(
        static_cast<int64_t>(std::llround(job_.choices.waitSeconds * 1000)));
    host.nextStart = now + std::max(host.wait, wait);
    return Start::Started;
}

// The local file's page links, then its list's links, all before what follows it. The file
// itself is no transfer: it counts among the files only when it gets a row after all.
void Crawl::Expand(NodeRef node) {
    node->started = node->done = true;
    --job_.progress.filesKnown;
    LinkScan scan = ScanPageLinks(node->address, node->address, select_);
    const size_t found = scan.links.size();
    InsertLinks(node, std::move(scan), true);
    NodeRef at = fresh_.empty() ? node : fresh_.back();
    at = InsertAfter(at, {Node::Kind::ScanList, node->address, node->name, 0, node->scope});
    at->linksFound = found;
    fresh_.push_back(at);
}

// A local file that gave no link was most likely meant as an address: its row says so.
void Crawl::RefuseLocalFile(NodeRef node) {
    node->file = std::make_unique<FileDownload>(job_, node->address, "", node->name);
    node->file->Decide({StatusLight::Red, RowStatus::Failed,
                        "Not an http or https address, nor a file that lists links"});
    ++job_.progress.filesKnown;
    ++job_.progress.filesDone;
}

// Started when robots.txt allows the node's address; Later while it is not known yet; Done
// when it forbids the address.
Crawl::Start Crawl::RobotsCheck(NodeRef node, Host& host) {
    if (host.robots == Host::Robots::Known) {
        if (host.rules.Allows(PathAndQueryOf(node->address)))
            return Start::Started;
        node->file = NewFile(*node);
        node->file->Decide({StatusLight::Red, RowStatus::Skipped,
                            "Not fetched: the host's robots.txt does not allow it"});
        node->started = node->done = true;
        ++job_.progress.filesDone;
        return Start::Done;
    }
    if (host.robots == Host::Robots::Unknown) {
        host.robots = Host::Robots::Fetching;
        const std::string& address = node->address;
        const std::string hostName = HostOf(address);
        const std::string robots =
            address.substr(0, address.find("://") + 3) + hostName + "/robots.txt";
        FetchSink sink{[](const ResponseHead&) { return true; },
                       [&host](std::string_view bytes) {
                           if (host.robotsText.size() < kLongestRobotsFile)
                               host.robotsText.append(
                                   bytes.substr(0, kLongestRobotsFile - host.robotsText.size()));
                           return true;
                       }};
        robotsFetches_[session_.Start({robots}, std::move(sink))] = hostName;
    }
    return Start::Later;
}

std::unique_ptr<FileDownload> Crawl::NewFile(const Node& node) {
    std::optional<std::string> subfolder =
        job_.choices.mirror && !IsLocal(node.address) ? MirrorFolder(node.address) : "";
    if (!subfolder) {
        auto file = std::make_unique<FileDownload>(job_, node.address, "", node.name);
        file->Decide({StatusLight::Red, RowStatus::Failed, "Not a name a file can have here"});
        return file;
    }
    const KeepRules& rules = job_.choices.keep;
    auto file = std::make_unique<FileDownload>(job_, node.address, *subfolder,
                                               ClaimName(node.address, *subfolder, node.name),
                                               !rules.Active() || rules.Keeps(node.name));
    file->ClaimNamesWith(
        [this, address = node.address, subfolder = *subfolder](const std::string& name) {
            return ClaimName(address, subfolder, name);
        });
    // The job's own checksum is of the address typed, not of the links it leads to.
    if (node.depth == 0)
        file->ExpectSha256(job_.choices.sha256);
    return file;
}

// Two addresses that would give one name: the later one gets " (2)" before the extension,
// or the next number that is free in this job.
std::string Crawl::ClaimName(const std::string& address, const std::string& subfolder,
                             const std::string& name) {
    std::string candidate = name;
    for (int number = 2;; ++number) {
        const auto [taken, fresh] = names_.try_emplace(subfolder + candidate, address);
        if (fresh || taken->second == address)
            return candidate;
        candidate = NumberedName(name, number);
    }
}

void Crawl::OnFinished(HttpSession::Finished& finished) {
    if (const auto robots = robotsFetches_.find(finished.id); robots != robotsFetches_.end()) {
        Host& host = hosts_[robots->second];
        robotsFetches_.erase(robots);
        const std::string& agent = job_.choices.userAgent;
        // Without a robots.txt, or one that cannot be read, nothing is forbidden.
        if (finished.result.outcome == FetchOutcome::Complete)
            host.rules =
                RobotsRules::Parse(host.robotsText, agent.empty() ? kDefaultUserAgent : agent);
        host.robotsText.clear();
        host.robots = Host::Robots::Known;
        host.wait = std::max(host.wait, std::chrono::milliseconds(
                                            static_cast<int64_t>(host.rules.CrawlDelay() * 1000)));
        return;
    }
    const auto found = running_.find(finished.id);
    if (found == running_.end())
        return;
    const NodeRef node = found->second;
    running_.erase(found);
    FileDownload& file = *node->file;
    const int triesLeft = job_.running ? job_.choices.retries - (file.Tries() - 1) : 0;
    if (!file.Finish(finished.result, triesLeft)) {
        std::uniform_real_distribution<double> jitter(0.0, 1.0);
        node->notBefore = Clock::now() + RetryDelay(file.Tries(), job_.http.retryBase,
                                                    finished.result.retryAfter, jitter(random_));
        waiting_.push_front(node);
        return;
    }
    node->done = true;
    ++job_.progress.filesDone;
    if (job_.recurse && file.Fetched()) {
        const FetchedFile& fetched = *file.Fetched();
        InsertLinks(node, ScanPageLinks(fetched.path, fetched.pageAddress, select_), false);
        waiting_.insert(waiting_.begin(), fresh_.begin(), fresh_.end());
        fresh_.clear();
    }
    file.DropUnkept();
}

// The rows at the front that have begun, each finished before the next is shown. When the
// job is over, the nodes that never began are passed over.
void Crawl::ShowRows(bool over) {
    while (!order_.empty()) {
        Node& node = order_.front();
        if (!node.started) {
            if (!over)
                return;
            order_.pop_front();
            continue;
        }
        if (node.file && node.row < 0) {
            Row row = Row::FromCells({node.file->Name(), "", "", "", "", "", "", "", "", ""});
            // The row is printed and logged: a password in the address stays out of it.
            row.SetSource(AddressWithoutPassword(node.address));
            node.row = job_.list.AppendRow(std::move(row));
        }
        if (!node.done)
            return;
        if (node.file)
            node.file->FillRow(job_.list, node.row);
        order_.pop_front();
    }
}

// After a Stop: a file that waits for another try fails with the reason of its last one.
void Crawl::EndWaiting() {
    for (const NodeRef& node : waiting_) {
        if (!node->file || node->file->Tries() == 0 || node->done)
            continue;
        node->file->Decide({StatusLight::Red, RowStatus::Failed,
                            node->file->LastReason() + " (stopped before another try)"});
        node->done = true;
    }
    waiting_.clear();
}

void Crawl::InsertLinks(NodeRef node, LinkScan scan, bool fromLocalFile) {
    if (scan.overLimit)
        WriteLog(job_.log, 1, "Over %i recursive links ... quit searching", kMaxLinksPerFile);
    NodeRef at = node;
    for (Link& link : scan.links) {
        // The addresses a local file lists count as the user's own, like the series.
        const int depth = fromLocalFile ? 0 : node->depth + 1;
        if (!fromLocalFile && !node->scope->Admits(link.address, depth))
            continue;
        if (!seen_.insert(link.address).second)
            continue;
        auto scope = fromLocalFile ? std::make_shared<const CrawlScope>(job_.choices, link.address)
                                   : node->scope;
        at = InsertAfter(at, {Node::Kind::Download, std::move(link.address), std::move(link.name),
                              depth, std::move(scope)});
        fresh_.push_back(at);
    }
}

Crawl::NodeRef Crawl::InsertAfter(NodeRef node, Node child) {
    if (child.kind != Node::Kind::ScanList)
        ++job_.progress.filesKnown;
    return order_.insert(node == order_.end() ? node : std::next(node), std::move(child));
}

} // namespace sorvane
