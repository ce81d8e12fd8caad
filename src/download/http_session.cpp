// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_session.h"

#include "download/address.h"
#include "download/curl_library.h"
#include "download/http_failure.h"
#include "download/http_headers.h"
#include "download/http_status_text.h"
#include "platform/text.h"
#include "results/cell_text.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace sorvane {
namespace {

using Clock = std::chrono::steady_clock;

// How long a step waits for network activity at most; it bounds how late a Stop and the
// stall rule take effect.
constexpr long kPollMilliseconds = 20;
constexpr long kReceiveBuffer = 256 * 1024;
constexpr long kSmallestReceiveBuffer = 1024; // libcurl takes no smaller one

// A transfer held to a rate reads in smaller pieces, so that it keeps to the rate in small
// steps rather than by a burst and a long pause.
long ReceiveBufferFor(int64_t limitRate) {
    if (limitRate <= 0)
        return kReceiveBuffer;
    return static_cast<long>(
        std::clamp<int64_t>(limitRate / 4, kSmallestReceiveBuffer, kReceiveBuffer));
}

// Header names are compared without regard to letter case.
bool SameName(std::string_view a, std::string_view b) {
    return ToLowerAscii(a) == ToLowerAscii(b);
}

} // namespace

struct HttpSession::Handles {
    const CurlLibrary* curl = nullptr;
    std::string missing; // why there is no libcurl
    CURLM* multi = nullptr;
    bool netrc = true; // ~/.netrc may hold logins: libcurl is to look there
    TransferId lastId = 0;
    std::map<TransferId, std::unique_ptr<Transfer>> transfers;
};

// One transfer and what its callbacks share.
struct HttpSession::Transfer {
    HttpSession& session;
    TransferId id;
    FetchRequest request;
    FetchSink sink;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Clock::time_point lastByte = Clock::now();
    Clock::time_point bodyStart{}; // the rate limit counts from here
    bool held = false;             // paused to keep to the rate limit, until heldUntil
    Clock::time_point heldUntil{};
    ResponseHead head;
    uint64_t bytes = 0;
    int64_t countedExpected = 0; // what this transfer added to the job's progress
    // The headers of the latest answer; a redirect or a 100 Continue begins a new one.
    long statusCode = 0;
    std::string etag, lastModified, disposition;
    std::optional<ContentRange> range;
    std::chrono::seconds retryAfter{-1};
    bool begun = false;
    bool declined = false;
    bool httpError = false;
    bool wrongRange = false;
    bool changed = false; // a 206 of another version of the file than the part is of
    bool stopped = false;
    bool stalled = false;

    Transfer(HttpSession& owner, TransferId number, FetchRequest fetch, FetchSink receiver)
        : session(owner), id(number), request(std::move(fetch)), sink(std::move(receiver)) {}

    ~Transfer() {
        const CurlLibrary& curl = *session.handles_->curl;
        if (easy != nullptr)
            curl.easy_cleanup(easy);
        if (headers != nullptr)
            curl.slist_free_all(headers);
    }

    void TakeHeader(std::string_view line) {
        if (const auto code = StatusLineCode(line)) {
            statusCode = *code;
            etag.clear(), lastModified.clear(), disposition.clear(), range.reset();
            retryAfter = std::chrono::seconds(-1);
            return;
        }
        const auto field = SplitHeaderLine(line);
        if (!field)
            return;
        const auto [name, value] = *field;
        if (SameName(name, "ETag"))
            etag = value;
        else if (SameName(name, "Last-Modified"))
            lastModified = value;
        else if (SameName(name, "Content-Disposition"))
            disposition = value;
        else if (SameName(name, "Content-Range"))
            range = ParseContentRange(value);
        else if (SameName(name, "Retry-After"))
            retryAfter = ParseRetryAfter(value, std::time(nullptr)).value_or(retryAfter);
    }

    // The answer's head once its body begins; false ends the transfer.
    bool Begin() {
        begun = true;
        bodyStart = Clock::now();
        if (statusCode >= 400) {
            httpError = true;
            return false;
        }
        head.code = statusCode;
        head.validator = !etag.empty() ? etag : lastModified;
        head.disposition = disposition;
        head.lastModified = lastModified;
        curl_off_t reported = -1;
        session.handles_->curl->easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reported);
        head.length = reported;
        if (statusCode == 206) {
            if (!range || range->first != request.resumeFrom) {
                wrongRange = true;
                return false;
            }
            if (!OfTheVersionAskedFor()) {
                changed = true;
                return false;
            }
            head.offset = range->first;
            head.length = range->total;
        }
        countedExpected = head.length > 0 ? head.length : 0;
        session.progress_.expected += countedExpected;
        session.progress_.received += static_cast<int64_t>(head.offset);
        declined = !sink.begin(head);
        return !declined;
    }

    // A server that ignores If-Range may send the rest of another version of the file: the
    // answer must name the version the part was fetched under, by the kind of validator sent.
    bool OfTheVersionAskedFor() const {
        const std::string& sent = request.ifRange;
        if (sent.empty())
            return true;
        const bool sentETag = sent.starts_with('"') || sent.starts_with("W/");
        return (sentETag ? etag : lastModified) == sent;
    }

    // Whether the body so far is ahead of the rate limit, an average over the whole body as
    // curl's --limit-rate keeps it; then heldUntil is when it no longer is. libcurl's own
    // limit lets a fast server's bytes through in bursts of many megabytes, so it is kept here.
    bool AheadOfRate() {
        const int64_t rate = session.options_.limitRate;
        if (rate <= 0 || bytes == 0)
            return false;
        const auto due =
            bodyStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            static_cast<double>(bytes) / static_cast<double>(rate)));
        if (Clock::now() >= due)
            return false;
        heldUntil = due;
        return true;
    }

    bool ShouldAbort() {
        if (!session.running_)
            stopped = true;
        else if (!held && Clock::now() - lastByte > session.options_.stallLimit)
            stalled = true;
        return stopped || stalled;
    }

    bool WholeFile() const {
        return head.length < 0 || static_cast<uint64_t>(head.length) == head.offset + bytes;
    }

    std::string CutShortText() const {
        const std::string received = GroupThousands(std::to_string(head.offset + bytes));
        if (head.length < 0)
            return "Cut short after " + received + " bytes";
        return "Cut short: " + received + " of " + GroupThousands(std::to_string(head.length)) +
               " bytes";
    }

    static size_t OnBody(char* data, size_t, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.lastByte = Clock::now();
        if (!transfer.begun && !transfer.Begin())
            return 0;
        if (transfer.AheadOfRate()) {
            transfer.held = true; // libcurl keeps these bytes and hands them over again
            return CURL_WRITEFUNC_PAUSE;
        }
        if (!transfer.sink.write({data, count}))
            return 0;
        transfer.bytes += count;
        transfer.session.progress_.received += static_cast<int64_t>(count);
        transfer.session.progress_.receivedInJob += static_cast<int64_t>(count);
        return count;
    }

    static size_t OnHeader(char* data, size_t, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.lastByte = Clock::now();
        transfer.TakeHeader({data, count});
        return count;
    }

    // libcurl calls this often while a transfer is under way, also while nothing arrives;
    // a non-zero result aborts the transfer at once.
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->ShouldAbort() ? 1 : 0;
    }
};

HttpSession::HttpSession(const std::atomic<bool>& running, DownloadProgress& progress,
                         const HttpOptions& options)
    : handles_(std::make_unique<Handles>()), running_(running), progress_(progress),
      options_(options) {
    handles_->curl = LoadCurlLibrary(&handles_->missing);
    if (handles_->curl == nullptr)
        return;
    // Looked for once, not by every transfer of a long series.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        handles_->netrc = access((std::string(home) + "/.netrc").c_str(), F_OK) == 0;
    const CurlLibrary& curl = *handles_->curl;
    CURLM* multi = handles_->multi = curl.multi_init();
    if (multi == nullptr)
        return;
    const long parallel = std::max(1, options_.parallel);
    curl.multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, parallel);
    curl.multi_setopt(multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
}

HttpSession::~HttpSession() {
    if (handles_->curl == nullptr)
        return;
    for (auto& [id, transfer] : handles_->transfers)
        handles_->curl->multi_remove_handle(handles_->multi, transfer->easy);
    handles_->transfers.clear();
    if (handles_->multi != nullptr)
        handles_->curl->multi_cleanup(handles_->multi);
}

size_t HttpSession::InFlight() const {
    return handles_->transfers.size();
}

HttpSession::TransferId HttpSession::Start(const FetchRequest& request, FetchSink sink) {
    const TransferId id = ++handles_->lastId;
    auto transfer = std::make_unique<Transfer>(*this, id, request, std::move(sink));
    SetUp(*transfer);
    handles_->transfers.emplace(id, std::move(transfer));
    return id;
}

void HttpSession::SetUp(Transfer& t) {
    if (handles_->curl == nullptr || handles_->multi == nullptr)
        return; // ends with the next step
    const CurlLibrary& curl = *handles_->curl;
    const FetchRequest& request = t.request;
    const auto url = HttpAddress(request.address);
    if (!url || (t.easy = curl.easy_init()) == nullptr)
        return;
    CURL* easy = t.easy;
    curl.easy_setopt(easy, CURLOPT_URL, url->c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easy_setopt(easy, CURLOPT_USERAGENT,
                     options_.userAgent.empty() ? kDefaultUserAgent : options_.userAgent.c_str());
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl.easy_setopt(easy, CURLOPT_BUFFERSIZE, ReceiveBufferFor(options_.limitRate));
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (handles_->netrc)
        curl.easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    if (!options_.caFile.empty())
        curl.easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    if (!options_.referer.empty())
        curl.easy_setopt(easy, CURLOPT_REFERER, options_.referer.c_str());
    if (!options_.cookieFile.empty())
        curl.easy_setopt(easy, CURLOPT_COOKIEFILE, options_.cookieFile.c_str());
    for (const std::string& header : options_.headers)
        t.headers = curl.slist_append(t.headers, header.c_str());
    if (request.resumeFrom > 0 && !request.ifRange.empty()) {
        const std::string from = std::to_string(request.resumeFrom) + "-";
        curl.easy_setopt(easy, CURLOPT_RANGE, from.c_str());
        t.headers = curl.slist_append(t.headers, ("If-Range: " + request.ifRange).c_str());
    }
    if (request.ifModifiedSince > 0)
        t.headers = curl.slist_append(
            t.headers, ("If-Modified-Since: " + HttpDate(request.ifModifiedSince)).c_str());
    if (t.headers != nullptr)
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    if (curl.multi_add_handle(handles_->multi, easy) != CURLM_OK) {
        curl.easy_cleanup(easy);
        t.easy = nullptr;
    }
}

// The whole file, asked for afresh in place of a rest that turned out to be of another
// version; the sink has seen nothing of that answer.
void HttpSession::StartOver(Transfer& transfer) {
    FetchRequest whole = transfer.request;
    whole.resumeFrom = 0;
    whole.ifRange.clear();
    const TransferId id = transfer.id;
    auto fresh = std::make_unique<Transfer>(*this, id, std::move(whole), std::move(transfer.sink));
    SetUp(*fresh);
    handles_->transfers[id] = std::move(fresh); // the old transfer goes, with its handle
}

std::vector<HttpSession::Finished> HttpSession::Step(std::chrono::milliseconds wait) {
    std::vector<Finished> ended;
    auto& transfers = handles_->transfers;
    const CurlLibrary* curl = handles_->curl;
    // Transfers that never reached libcurl end at once.
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (it->second->easy != nullptr) {
            ++it;
            continue;
        }
        ended.push_back({it->first, Finish(*it->second, CURLE_FAILED_INIT)});
        it = transfers.erase(it);
    }
    if (curl == nullptr || transfers.empty())
        return ended;
    ReleaseHeld();
    // New transfers are set going before the wait, so that the wait sees their sockets.
    Perform(ended);
    if (ended.empty()) {
        const long waitMs = std::min<long>(kPollMilliseconds, static_cast<long>(wait.count()));
        curl->multi_poll(handles_->multi, nullptr, 0, std::max(0L, waitMs), nullptr);
        Perform(ended);
    }
    // Transfers that see no callback while nothing arrives still stop and stall here.
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (!it->second->ShouldAbort()) {
            ++it;
            continue;
        }
        curl->multi_remove_handle(handles_->multi, it->second->easy);
        ended.push_back({it->first, Finish(*it->second, CURLE_ABORTED_BY_CALLBACK)});
        it = transfers.erase(it);
    }
    return ended;
}

void HttpSession::ReleaseHeld() {
    const auto now = Clock::now();
    for (auto& [id, transfer] : handles_->transfers) {
        if (!transfer->held || now < transfer->heldUntil)
            continue;
        transfer->held = false;
        transfer->lastByte = now; // the wait was ours, not the server's
        handles_->curl->easy_pause(transfer->easy, CURLPAUSE_CONT);
    }
}

void HttpSession::Perform(std::vector<Finished>& ended) {
    const CurlLibrary& curl = *handles_->curl;
    int active = 0;
    curl.multi_perform(handles_->multi, &active);
    int queued = 0;
    while (const CURLMsg* message = curl.multi_info_read(handles_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        curl.multi_remove_handle(handles_->multi, transfer->easy);
        if (transfer->changed && running_) {
            StartOver(*transfer);
            continue;
        }
        ended.push_back({transfer->id, Finish(*transfer, code)});
        handles_->transfers.erase(transfer->id);
    }
}

FetchResult HttpSession::Finish(Transfer& transfer, int curlCode) {
    const CURLcode code = static_cast<CURLcode>(curlCode);
    FetchResult result;
    if (handles_->curl == nullptr) {
        result.reason = handles_->missing;
        return result;
    }
    const CurlLibrary& curl = *handles_->curl;
    if (transfer.easy == nullptr) {
        result.reason = HttpAddress(transfer.request.address) ? "The transfer could not be set up"
                                                              : "Not an http or https address";
        return result;
    }
    if (code == CURLE_OK && !transfer.begun)
        transfer.Begin(); // an empty body: the sink still decides
    result.httpCode = transfer.statusCode;
    if (const char* final = nullptr;
        curl.easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK &&
        final != nullptr)
        result.finalAddress = final;
    progress_.received -= static_cast<int64_t>(transfer.head.offset + transfer.bytes);
    progress_.expected -= transfer.countedExpected;
    result.retryAfter = transfer.retryAfter;
    if (transfer.declined) {
        result.outcome = FetchOutcome::Declined;
    } else if (transfer.stopped) {
        result.outcome = FetchOutcome::Stopped;
        result.reason = "Stopped before the transfer ended";
    } else if (transfer.httpError) {
        result.outcome = FetchOutcome::HttpError;
        result.reason = HttpStatusText(transfer.statusCode);
        // 416: the part kept from an earlier transfer does not fit the file any more.
        const bool rangeRefused = transfer.statusCode == 416 && transfer.request.resumeFrom > 0;
        result.passing = IsPassingHttpCode(transfer.statusCode) || rangeRefused;
        result.restart = rangeRefused;
    } else if (transfer.wrongRange || transfer.changed) {
        result.reason = transfer.changed
                            ? "The server sent the rest of another version of the file"
                            : "The server sent another part of the file than asked for";
        result.passing = result.restart = true;
    } else if (transfer.stalled) {
        result.reason = "The server sent nothing for " + DurationText(options_.stallLimit);
        result.passing = true;
    } else if (code == CURLE_OK && transfer.WholeFile()) {
        result.outcome = FetchOutcome::Complete;
    } else if (code == CURLE_OK || code == CURLE_PARTIAL_FILE) {
        result.reason = transfer.CutShortText();
        result.passing = true;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        // With no limit on a whole transfer, only the connection can take too long.
        result.reason =
            "Could not connect to the server within " + DurationText(options_.connectTimeout);
        result.passing = true;
    } else {
        result.reason = CurlErrorText(curl, code);
        result.passing = IsPassingCurlError(code);
    }
    return result;
}

} // namespace sorvane
