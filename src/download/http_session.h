// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_progress.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The User-Agent requests carry unless the job names another.
inline constexpr const char* kDefaultUserAgent = "InetURL/1.0";

struct HttpOptions {
    std::string caFile; // certificates to trust instead of the system's store; empty: the store
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds stallLimit{60000}; // a transfer that receives no byte this long fails
    int parallel = 1;                            // transfers at once, also to one host
    int64_t limitRate = 0;                       // bytes per second for each transfer; 0: none
    std::string userAgent{};                     // empty: the client's own
    std::vector<std::string> headers{};          // "Name: value", sent with every request
    std::string referer{};
    std::string cookieFile{};                  // Netscape format; empty: no cookies are sent
    std::chrono::milliseconds retryBase{1000}; // the wait before the second try
};

// One GET as a transfer asks for it.
struct FetchRequest {
    std::string address;
    // With both set, only the bytes from resumeFrom on are asked for, and only while the file
    // still has the validator ifRange (an ETag or a Last-Modified date); else the whole file.
    uint64_t resumeFrom = 0;
    std::string ifRange{};
    // Above 0: the body is asked for only when the file changed after this time (seconds
    // since the epoch); else the answer is a 304 with none.
    int64_t ifModifiedSince = 0;
};

// What the server said about the body, known before its first byte.
struct ResponseHead {
    long code = 0;
    int64_t length = -1;      // of the whole file; -1: the server gave none
    uint64_t offset = 0;      // where the body stands in the file: resumeFrom when it is the rest
    std::string validator;    // ETag, or else Last-Modified; empty when neither came
    std::string disposition;  // the Content-Disposition value; empty when none came
    std::string lastModified; // the Last-Modified value; empty when none came
};

enum class FetchOutcome {
    Complete, // the whole body went to the sink
    Declined, // the sink's begin refused the body
    HttpError,
    Stopped, // running turned false
    Failed,  // no such address, no connection, a stall, a body cut short, a write error
};

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    long httpCode = 0;        // of the last answer; 0 when none came
    std::string finalAddress; // after redirects
    // Why the body did not arrive whole, in plain words ("HTTP 404 Not Found", "No such
    // host"); empty when it was Complete or Declined.
    std::string reason;
    bool passing = false; // the failure may well not happen again: worth another try
    bool restart = false; // the server refused the rest: the bytes kept so far are of no use
    std::chrono::seconds retryAfter{-1}; // the server's Retry-After; negative when none
};

// Where a response body goes. begin sees the head of a successful answer before the first
// byte, also for an empty body, and returns false to refuse the body; write returns false
// when the bytes could not be kept. The bodies of error answers never reach the sink.
struct FetchSink {
    std::function<bool(const ResponseHead& head)> begin;
    std::function<bool(std::string_view bytes)> write;
};

// The job's connection to the web: one client that runs up to HttpOptions::parallel
// transfers at once and keeps its connections open from one transfer to the next. Only http
// and https are requested, also after a redirect. Transfers end soon after running turns
// false, wherever they stand.
class HttpSession {
public:
    using TransferId = uint64_t;
    struct Finished {
        TransferId id;
        FetchResult result;
    };

    HttpSession(const std::atomic<bool>& running, DownloadProgress& progress,
                const HttpOptions& options);
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;
    ~HttpSession();

    // Begins a transfer; its result comes from a later Step. The sink is kept until then.
    TransferId Start(const FetchRequest& request, FetchSink sink);
    // Moves the transfers on, waiting at most wait for network activity, and returns those
    // that ended. Once running is false every transfer ends as Stopped here.
    std::vector<Finished> Step(std::chrono::milliseconds wait);
    size_t InFlight() const;

private:
    struct Transfer;
    struct Handles;
    // Hands transfer to libcurl; a transfer it cannot take ends with the next step.
    void SetUp(Transfer& transfer);
    void StartOver(Transfer& transfer);
    FetchResult Finish(Transfer& transfer, int curlCode);
    // Lets the transfers held to the rate limit go on once they keep to it again.
    void ReleaseHeld();
    // Lets libcurl move every transfer on, and notes those that ended.
    void Perform(std::vector<Finished>& ended);
    std::unique_ptr<Handles> handles_;
    const std::atomic<bool>& running_;
    DownloadProgress& progress_;
    HttpOptions options_;
};

} // namespace sorvane
