// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/preview_images.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace sorvane {

// Draws an image before and after on a thread of its own, so that whoever asks never waits
// for the image library, and beside the job worker, so that a test run goes on meanwhile.
// Only the newest request counts: one that waits when another comes is dropped undrawn.
class PreviewWorker {
public:
    // Called on the worker's thread with the ticket Request gave and what was drawn.
    using Done = std::function<void(uint64_t ticket, const PreviewImages& images)>;

    explicit PreviewWorker(Done done);
    // Waits for the drawing under way, if any; no Done comes after.
    ~PreviewWorker();
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    // The ticket that the request's Done carries, counting up from 1.
    uint64_t Request(PreviewRequest request);

private:
    void Run();

    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<PreviewRequest> waiting_;
    uint64_t lastTicket_ = 0;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the members above are made
};

} // namespace sorvane
