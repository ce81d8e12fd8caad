// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_job.h"

#include "app/status_text.h"
#include "cli/batch_output.h"
#include "cli/chosen_list.h"
#include "cli/download_meter.h"
#include "cli/interrupt_watch.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/translation.h"
#include "results/column_sets.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace sorvane {
namespace {

// Waits for the job's end. On a terminal the progress text of the status line is kept up
// to date in place; JSON rows are printed as they are finished.
void WaitForJob(JobWorker& worker, AppState& app, const ResultList& list, JsonRowPrinter* json) {
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    const auto beat = std::chrono::milliseconds(json != nullptr ? 50 : 250);
    DownloadMeter meter;
    while (!worker.WaitUntilIdle(beat)) {
        if (json != nullptr)
            json->PrintFinished(list, false);
        if (!showProgress || !worker.Running())
            continue;
        if (app.jobState == JobState::Downloading) {
            const std::string line = meter.Line(app.downloadProgress, DownloadMeter::Clock::now());
            std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
        } else if (const auto text =
                       ProgressText(app.jobState, app.conversionTotals, app.downloadProgress)) {
            std::fprintf(stderr, "\r%s\x1b[K", text->c_str());
        }
    }
    if (showProgress)
        std::fputs("\r\x1b[K", stderr);
}

// The rows not printed yet, then the status text the window would show now and the counts
// per status. Returns the counts.
StatusCounts PrintResults(const ResultList& list, const AppState& app, JobMode mode,
                          JsonRowPrinter* json, PathOutput paths) {
    if (json != nullptr)
        json->PrintFinished(list, true);
    return list.Read([&](const ResultTable& table) {
        const StatusCounts counts = CountStatuses(table.rows);
        const std::string status =
            FinalStatusText(app.jobState, static_cast<int>(table.rows.size()), mode,
                            app.conversionTotals, FailedCount(counts));
        if (json != nullptr)
            PrintJsonStatus(stdout, status, counts);
        else if (paths != PathOutput::None)
            PrintPaths(stdout, stderr, table.rows, paths == PathOutput::Nul ? '\0' : '\n');
        else if (!table.rows.empty())
            PrintTable(stdout, table.columns, table.rows);
        std::fflush(stdout);
        if (json == nullptr)
            std::fprintf(stderr, "%s\n", status.c_str());
        std::fprintf(stderr, "%s\n", SummaryLine(counts).c_str());
        return counts;
    });
}

} // namespace

int UsageError(const std::string& message) {
    std::fprintf(stderr, "sorvane-batch: %s\n%s\n", message.c_str(),
                 Translated("Try 'sorvane-batch --help'."));
    return 2;
}

int RunBatchJob(const BatchOptions& options, const BatchJob& job) {
    if (!options.filterProblem.empty())
        return UsageError(options.filterProblem);
    InterruptWatch interrupts;
    AppState app;
    app.settings = options.settings;
    if (!options.logFile.empty() && !app.activityLog.Attach(options.logFile)) {
        std::fprintf(stderr, "sorvane-batch: cannot write the log file %s\n",
                     options.logFile.c_str());
        return 2;
    }
    app.settings.All_Subfolders = options.subfolders ? 1 : 0;
    app.testRun = options.apply ? 0 : 1;
    if (job.configure)
        job.configure(app);
    if (!options.filesFrom.empty()) {
        auto chosen = ReadChosenList(options.filesFrom, options.listSeparator);
        if (!chosen) {
            std::fprintf(stderr, "sorvane-batch: cannot read the list %s: %s\n",
                         options.filesFrom.c_str(), ErrorText(errno).c_str());
            return 1;
        }
        if (chosen->empty()) { // as xargs -r: an empty list is nothing to do, not a fault
            std::fprintf(stderr, "sorvane-batch: the list %s names no file\n",
                         options.filesFrom.c_str());
            return 0;
        }
        app.chosenFiles = std::move(*chosen);
    }
    // Chosen files are shown by their whole paths: they share no folder.
    const std::string folder = app.chosenFiles.empty() ? JobFolderText(options.folder) : "";
    // A download makes its folder; every other job needs one to read.
    if (!job.makesFolder && app.chosenFiles.empty() &&
        !IsReadableFolder(AbsoluteFolderForm(folder))) {
        std::fprintf(stderr, "sorvane-batch: cannot read the folder %s\n", folder.c_str());
        return 1;
    }

    ResultList list;
    list.InstallColumns(ColumnSetFor(job.mode));
    auto worker = std::make_unique<JobWorker>(app, list);
    interrupts.Watch([&] { worker->Stop(); });
    app.jobState = JobState::Searching;
    job.post(*worker, folder);
    if (interrupts.Interrupted()) // Ctrl-C came before the job was posted
        worker->Stop();
    std::optional<JsonRowPrinter> json;
    if (options.json)
        json.emplace(stdout, job.mode);
    WaitForJob(*worker, app, list, json ? &*json : nullptr);
    // A job that could not run at all has no rows to show, only its reason.
    if (const std::string failure = worker->JobFailure(); !failure.empty()) {
        interrupts.Unwatch(); // before worker goes, which the watch's Stop would use
        std::fprintf(stderr, "sorvane-batch: %s\n", failure.c_str());
        return 1;
    }

    const size_t failed =
        FailedCount(PrintResults(list, app, job.mode, json ? &*json : nullptr, options.paths));
    const bool interrupted = app.jobState == JobState::Interrupted;
    WriteLog(app.activityLog, 2, "Closed down by user");
    app.activityLog.Close();
    interrupts.Unwatch();
    worker.reset();
    if (interrupted)
        return 130;
    return failed == 0 ? 0 : 1;
}

} // namespace sorvane
