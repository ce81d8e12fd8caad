// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_listing.h"
#include "results/row.h"
#include "results/search_row.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sorvane {

// A run of one folder's entries that the search hands out to be inspected, and the rows made
// of them, in the order of the entries.
struct SearchBatch {
    std::shared_ptr<const FolderListing> listing;
    std::string folder; // the start of every path: the folder in absolute form, with "/"
    std::vector<uint32_t> entries;
    std::vector<Row> rows;
};

// Stats the entries of the batches the search adds on every core and gives the rows back in
// the order the batches were added, on the adding thread. A small search, one batch, runs
// on that thread alone.
class SearchBatches {
public:
    // fill: makes a batch's rows, on any thread; take: receives a filled batch, on the
    // adding thread, in order.
    using Fill = std::function<void(SearchBatch&, DateCells&)>;
    using Take = std::function<void(SearchBatch&)>;

    SearchBatches(Fill fill, Take take);
    SearchBatches(const SearchBatches&) = delete;
    SearchBatches& operator=(const SearchBatches&) = delete;
    ~SearchBatches();

    // Takes the batches that are filled by now; waits, helping, while too many are out.
    void Add(std::unique_ptr<SearchBatch> batch);
    // Takes every batch still out, helping to fill them.
    void Finish();

private:
    struct Slot {
        std::unique_ptr<SearchBatch> batch;
        bool filled = false;
    };
    void StartThreads();
    void Work();
    // Fills the first batch no thread has claimed; false when there is none. Called and
    // returns with the lock held.
    bool FillNext(std::unique_lock<std::mutex>& lock, DateCells& dates);
    void TakeFilled(bool all);

    Fill fill_;
    Take take_;
    DateCells dates_; // the adding thread's, for the batches it fills itself
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable filled_;
    std::deque<Slot> slots_; // added and not yet taken, in order
    size_t unclaimed_ = 0;   // index in slots_ of the first batch no thread has claimed
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

} // namespace sorvane
