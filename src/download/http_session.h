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

namespace sorvane {

struct HttpOptions {
    std::string caFile; // certificates to trust instead of the system's store; empty: the store
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds stallLimit{60000}; // a transfer that receives no byte this long fails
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
    uint64_t bytes = 0;
    long httpCode = 0;        // of the last answer; 0 when none came
    std::string finalAddress; // after redirects
    // Why the body did not arrive whole, in plain words ("HTTP 404 Not Found", "No such
    // host"); empty when it was Complete or Declined.
    std::string reason;
};

// Where a response body goes. begin sees the length the server reported (-1: none) before the
// first byte, also for an empty body, and returns false to refuse the body; write returns
// false when the bytes could not be kept.
struct FetchSink {
    std::function<bool(int64_t length)> begin;
    std::function<bool(std::string_view bytes)> write;
};

// The job's connection to the web: one client whose connections stay open from one transfer
// to the next. Only http and https are requested, also after a redirect. A transfer ends soon
// after running turns false, wherever it stands.
class HttpSession {
public:
    HttpSession(const std::atomic<bool>& running, DownloadProgress& progress,
                const HttpOptions& options);
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;
    ~HttpSession();

    // One GET of address. progress shows the transfer while it runs and is 0 again after it.
    FetchResult Fetch(const std::string& address, const FetchSink& sink);

private:
    struct Transfer;
    struct Handles;
    std::unique_ptr<Handles> handles_;
    const std::atomic<bool>& running_;
    DownloadProgress& progress_;
    HttpOptions options_;
};

} // namespace sorvane
