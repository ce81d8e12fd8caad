// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_step.h"

#include <algorithm>
#include <deque>
#include <future>
#include <system_error>
#include <thread>

namespace sorvane {
namespace {

// How many files are drawn at once. Decoding a JPEG runs on one core, so a second image in
// flight keeps a second core busy; more only hold memory.
int FilesInFlight() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
}

std::future<PreparedConversion> PrepareAhead(const std::string& path,
                                             const ConvertSettings& settings) {
    const auto prepare = [path, settings] { return PrepareConversion(path, settings); };
    try {
        return std::async(std::launch::async, prepare);
    } catch (const std::system_error&) { // no thread to be had: prepare when it is needed
        return std::async(std::launch::deferred, prepare);
    }
}

bool RefusedBySearch(const ResultList& list, int row) {
    return list.Read([row](const ResultTable& table) {
        return table.rows[static_cast<size_t>(row)].status == RowStatus::Failed;
    });
}

} // namespace

void ConvertRows(ConvertJob& job, const std::atomic<bool>& running) {
    // Row index + i is prepared by ahead[i]. Rows are prepared ahead only once the dpi is
    // settled, so every file gets the settings the one-by-one pass would give it.
    std::deque<std::future<PreparedConversion>> ahead;
    const int inFlight = FilesInFlight();
    for (int index = 0; running && index < job.list.RowCount(); ++index) {
        while (job.settings.encode.dpi != 0 && static_cast<int>(ahead.size()) < inFlight &&
               index + static_cast<int>(ahead.size()) < job.list.RowCount())
            ahead.push_back(PrepareAhead(job.list.Cell(index + static_cast<int>(ahead.size()), 5),
                                         job.settings));
        PreparedConversion prepared;
        if (ahead.empty()) {
            prepared = PrepareConversion(job.list.Cell(index, 5), job.settings);
        } else {
            prepared = ahead.front().get();
            ahead.pop_front();
        }
        // A chosen entry the search could not list keeps the reason it gave.
        if (!RefusedBySearch(job.list, index))
            ShowConvertOutcome(job, index, FinishConversion(prepared, job.settings));
    }
    // Images prepared for rows after a stop are dropped unseen as ahead goes.
}

} // namespace sorvane
