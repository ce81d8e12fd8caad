// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/search_batches.h"

#include <algorithm>

namespace sorvane {
namespace {

// Batches out at once: the listing stays this far ahead of the rows, no further.
constexpr size_t kMostOut = 64;

unsigned StatThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

} // namespace

SearchBatches::SearchBatches(Fill fill, Take take)
    : fill_(std::move(fill)), take_(std::move(take)) {}

SearchBatches::~SearchBatches() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void SearchBatches::Add(std::unique_ptr<SearchBatch> batch) {
    bool second = false;
    {
        std::lock_guard lock(mutex_);
        slots_.push_back({std::move(batch), false});
        second = slots_.size() > 1;
    }
    // The second batch out starts the threads: a search of one small folder needs none.
    if (threads_.empty() && second)
        StartThreads();
    work_.notify_one();
    TakeFilled(false);
}

void SearchBatches::Finish() {
    TakeFilled(true);
}

void SearchBatches::StartThreads() {
    try {
        for (unsigned i = 0; i < StatThreads(); ++i)
            threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer threads, or none: the adding thread fills what is left.
    }
}

void SearchBatches::Work() {
    DateCells dates;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return quit_ || unclaimed_ < slots_.size(); });
        if (quit_)
            return;
        FillNext(lock, dates);
    }
}

bool SearchBatches::FillNext(std::unique_lock<std::mutex>& lock, DateCells& dates) {
    if (unclaimed_ >= slots_.size())
        return false;
    // The deque keeps the batch where it is while the lock is released: slots are only
    // added at the back and taken from the front once filled.
    Slot& slot = slots_[unclaimed_++];
    SearchBatch& batch = *slot.batch;
    lock.unlock();
    fill_(batch, dates);
    lock.lock();
    slot.filled = true;
    filled_.notify_all();
    return true;
}

void SearchBatches::TakeFilled(bool all) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (slots_.empty())
            return;
        if (!slots_.front().filled) {
            const bool mustWait = all || slots_.size() > kMostOut;
            if (!mustWait)
                return;
            if (!FillNext(lock, dates_))
                filled_.wait(lock, [this] { return slots_.front().filled; });
            continue;
        }
        std::unique_ptr<SearchBatch> batch = std::move(slots_.front().batch);
        slots_.pop_front();
        --unclaimed_;
        lock.unlock();
        take_(*batch);
        lock.lock();
    }
}

} // namespace sorvane
