// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_session.h"

#include "download/address.h"
#include "download/curl_library.h"
#include "download/http_status_text.h"
#include "results/cell_text.h"

namespace sorvane {
namespace {

using Clock = std::chrono::steady_clock;

// How long the transfer loop waits for network activity before it looks at running and the
// stall rule again; it bounds how late a Stop takes effect.
constexpr long kPollMilliseconds = 20;
constexpr long kMaxRedirects = 10;
constexpr long kReceiveBuffer = 256 * 1024;

// "60 seconds", "1 second"; a limit that is no whole number of seconds (only tests set one)
// in milliseconds.
std::string DurationText(std::chrono::milliseconds span) {
    const auto ms = span.count();
    if (ms % 1000 != 0)
        return std::to_string(ms) + " milliseconds";
    return ms == 1000 ? "1 second" : std::to_string(ms / 1000) + " seconds";
}

// The libcurl errors a user can meet, in the words of a row's reason; libcurl's own text for
// the rare rest.
std::string CurlErrorText(const CurlLibrary& curl, CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "No such host";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "No such proxy host";
    case CURLE_COULDNT_CONNECT:
        return "Could not connect to the server";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return "The server's certificate is not trusted";
    case CURLE_SSL_CACERT_BADFILE:
        return "The certificates to trust could not be read";
    case CURLE_SSL_CONNECT_ERROR:
        return "A secure connection to the server could not be made";
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only a redirect can lead here: the first address is checked before the request.
        return "Redirected to an address that is not http or https";
    case CURLE_TOO_MANY_REDIRECTS:
        return "Redirected more than " + std::to_string(kMaxRedirects) + " times";
    case CURLE_GOT_NOTHING:
        return "The server closed the connection without an answer";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return "The connection to the server broke off";
    case CURLE_WRITE_ERROR:
        return "The file could not be written";
    default:
        return curl.easy_strerror(code);
    }
}

} // namespace

struct HttpSession::Handles {
    const CurlLibrary* curl = nullptr;
    std::string missing; // why there is no libcurl
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
};

// What the callbacks of one transfer share.
struct HttpSession::Transfer {
    HttpSession& session;
    CURL* easy;
    const FetchSink& sink;
    Clock::time_point lastByte = Clock::now();
    uint64_t bytes = 0;
    int64_t length = -1;
    bool begun = false;
    bool declined = false;
    bool stopped = false;
    bool stalled = false;

    bool Begin() {
        begun = true;
        curl_off_t reported = -1;
        session.handles_->curl->easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reported);
        length = reported;
        session.progress_.expected = length > 0 ? length : 0;
        declined = !sink.begin(length);
        return !declined;
    }

    bool ShouldAbort() {
        if (!session.running_) {
            stopped = true;
        } else if (Clock::now() - lastByte > session.options_.stallLimit) {
            stalled = true;
        }
        return stopped || stalled;
    }

    FetchOutcome Outcome(CURLcode code) const {
        if (declined)
            return FetchOutcome::Declined;
        if (stopped)
            return FetchOutcome::Stopped;
        if (code == CURLE_HTTP_RETURNED_ERROR)
            return FetchOutcome::HttpError;
        if (code == CURLE_OK && (length < 0 || static_cast<uint64_t>(length) == bytes))
            return FetchOutcome::Complete;
        return FetchOutcome::Failed;
    }

    // Why a transfer that was neither complete nor declined ended.
    std::string FailureText(CURLcode code, long httpCode) const {
        if (stopped)
            return "Stopped before the transfer ended";
        if (stalled)
            return "The server sent nothing for " + DurationText(session.options_.stallLimit);
        if (code == CURLE_HTTP_RETURNED_ERROR)
            return HttpStatusText(httpCode);
        // With no limit on a whole transfer, only the connection can take too long.
        if (code == CURLE_OPERATION_TIMEDOUT)
            return "Could not connect to the server within " +
                   DurationText(session.options_.connectTimeout);
        if (code == CURLE_OK || code == CURLE_PARTIAL_FILE)
            return CutShortText();
        return CurlErrorText(*session.handles_->curl, code);
    }

    std::string CutShortText() const {
        const std::string received = GroupThousands(std::to_string(bytes));
        if (length < 0)
            return "Cut short after " + received + " bytes";
        return "Cut short: " + received + " of " + GroupThousands(std::to_string(length)) +
               " bytes";
    }

    static size_t OnBody(char* data, size_t, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.lastByte = Clock::now();
        if (!transfer.begun && !transfer.Begin())
            return 0;
        if (!transfer.sink.write({data, count}))
            return 0;
        transfer.bytes += count;
        transfer.session.progress_.received = static_cast<int64_t>(transfer.bytes);
        return count;
    }

    static size_t OnHeader(char*, size_t, size_t count, void* self) {
        static_cast<Transfer*>(self)->lastByte = Clock::now();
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
    const CurlLibrary& curl = *handles_->curl;
    CURL* easy = handles_->easy = curl.easy_init();
    handles_->multi = curl.multi_init();
    if (easy == nullptr)
        return;
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "InetURL/1.0");
    curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl.easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    if (!options_.caFile.empty())
        curl.easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
}

HttpSession::~HttpSession() {
    if (handles_->curl == nullptr)
        return;
    const CurlLibrary& curl = *handles_->curl;
    if (handles_->multi != nullptr)
        curl.multi_cleanup(handles_->multi);
    if (handles_->easy != nullptr)
        curl.easy_cleanup(handles_->easy);
}

FetchResult HttpSession::Fetch(const std::string& address, const FetchSink& sink) {
    FetchResult result;
    if (handles_->curl == nullptr) {
        result.reason = handles_->missing;
        return result;
    }
    const CurlLibrary& curl = *handles_->curl;
    const auto url = HttpAddress(address);
    CURL* easy = handles_->easy;
    CURLM* multi = handles_->multi;
    if (!url || easy == nullptr || multi == nullptr) {
        result.reason = url ? "The transfer could not be set up" : "Not an http or https address";
        return result;
    }
    Transfer transfer{*this, easy, sink};
    curl.easy_setopt(easy, CURLOPT_URL, url->c_str());
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);

    // The multi interface rather than curl_easy_perform: its loop wakes every few
    // milliseconds, so running and the stall rule are seen quickly even in the phases where
    // libcurl does not call the progress function.
    CURLcode code = CURLE_FAILED_INIT;
    if (curl.multi_add_handle(multi, easy) == CURLM_OK) {
        for (bool done = false; !done;) {
            int active = 0;
            if (curl.multi_perform(multi, &active) != CURLM_OK)
                break;
            int queued = 0;
            while (const CURLMsg* message = curl.multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    code = message->data.result;
                    done = true;
                }
            }
            if (!done && transfer.ShouldAbort()) {
                code = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (!done)
                curl.multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        curl.multi_remove_handle(multi, easy);
    }

    if (code == CURLE_OK && !transfer.begun)
        transfer.Begin(); // an empty body: the sink still decides
    result.bytes = transfer.bytes;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.httpCode);
    if (const char* final = nullptr;
        curl.easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK && final != nullptr)
        result.finalAddress = final;
    result.outcome = transfer.Outcome(code);
    if (result.outcome != FetchOutcome::Complete && result.outcome != FetchOutcome::Declined)
        result.reason = transfer.FailureText(code, result.httpCode);
    progress_.received = 0;
    progress_.expected = 0;
    return result;
}

} // namespace sorvane
