// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/preview_worker.h"

#include "app/imaging_loader.h"
#include "imaging/imaging_module.h"

namespace sorvane {

// Keeps one thread that takes the newest request from a single slot, draws it through the image
// module and hands the images, or the reason there are none, to the callback with the request's
// ticket.
PreviewWorker::PreviewWorker(Done done) : done_(std::move(done)), thread_([this] { Run(); }) {}

PreviewWorker::~PreviewWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

uint64_t PreviewWorker::Request(PreviewRequest request) {
    uint64_t ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(request);
        ticket = ++lastTicket_;
    }
    wake_.notify_one();
    return ticket;
}

void PreviewWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
        if (stopping_)
            return;
        const PreviewRequest request = std::move(*waiting_);
        waiting_.reset();
        // Slot and ticket change under one lock, so the last ticket belongs to the request just
        // taken. If 2 and 3 arrive while 1 is drawn, 3 comes next.
        const uint64_t ticket = lastTicket_;
        lock.unlock();
        std::string problem;
        const ImagingModule* module = LoadImagingModule(problem);
        PreviewImages images;
        if (module != nullptr)
            images = module->drawPreviews(request);
        else
            images.problem = problem;
        // Called without the lock, so the callback may itself call Request.
        done_(ticket, images);
        lock.lock();
    }
}

} // namespace sorvane
